/*
 * Defines the one table of library entry points and the list that pairs each export name with a
 * function storing its address.
 */
#include "hookbridge/ExtensionSlots.h"

ExtensionSlotTable ExtensionSlots;

// Takes the name and the member from the same token, so the text looked up in the library and the
// slot filled cannot drift apart.
#define SLOT(Name)                                                                                 \
    { #Name, &bindExtensionSlot < &ExtensionSlotTable::Name> }

// The closing entry has no Bind function, so a walk must stop before calling it. StartupMode is
// absent because it is no export.
const ExtensionSlotName ExtensionSlotNames[] = {
    SLOT(MerelInitialize),
    SLOT(Hook_WinHelpA),
    SLOT(Hook_GetEventCommandString),
    SLOT(Hook_ExtTextOutA),
    SLOT(MaterialBaseGetRealFolderName),
    SLOT(GetScriptListBGColor),
    SLOT(Hook_OnCreateProject),
    SLOT(Hook_OnLoadProject),
    SLOT(Hook_OnFreeProject),
    SLOT(OnRenameProject),
    SLOT(Hook_GetTempPathA),
    SLOT(ShowScriptPasteWarning),
    SLOT(ShowInExplorer),
    SLOT(FindClassHInstanceEx),
    SLOT(TFormMerelSpritesheet_AnimationAreaPaint),
    SLOT(GetSpritesheetDashBoxText),
    SLOT(ShowPicMagicNameHandler),
    SLOT(GetPicEventText),
    SLOT(HandleShutdown),
    SLOT(OnCustomFormUpdateShowing),
    SLOT(OnCustomFormDoShow),
    SLOT(OnControlResize),
    SLOT(TFormEDSystem2_ButtonExpertClick),
    {"", nullptr},
};
