// Libraries named Ostrel.dll that the editor must not start with: all built from this file,
// they export the names the editor binds (the last one only without BROKEN_OSTREL_LACKS_LAST)
// and refuse to start.

#include <cstdint>

#define ENTRY extern "C" __attribute__((visibility("default")))

ENTRY uint8_t MerelInitialize(int32_t, const void*) {
    return 0;
}

ENTRY void Hook_WinHelpA() {}
ENTRY void Hook_GetEventCommandString() {}
ENTRY void Hook_ExtTextOutA() {}
ENTRY void MaterialBaseGetRealFolderName() {}
ENTRY void GetScriptListBGColor() {}
ENTRY void Hook_OnCreateProject() {}
ENTRY void Hook_OnLoadProject() {}
ENTRY void Hook_OnFreeProject() {}
ENTRY void OnRenameProject() {}
ENTRY void Hook_GetTempPathA() {}
ENTRY void ShowScriptPasteWarning() {}
ENTRY void ShowInExplorer() {}
ENTRY void FindClassHInstanceEx() {}
ENTRY void TFormMerelSpritesheet_AnimationAreaPaint() {}
ENTRY void GetSpritesheetDashBoxText() {}
ENTRY void ShowPicMagicNameHandler() {}
ENTRY void GetPicEventText() {}
ENTRY void HandleShutdown() {}
ENTRY void OnCustomFormUpdateShowing() {}
ENTRY void OnCustomFormDoShow() {}
ENTRY void OnControlResize() {}
#ifndef BROKEN_OSTREL_LACKS_LAST
ENTRY void TFormEDSystem2_ButtonExpertClick() {}
#endif
