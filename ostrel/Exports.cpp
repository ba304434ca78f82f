// The library's exports: thin entries into the units that do the work. Nothing else leaves
// the library (Ostrel.map).

#include "RawResources_ostrel.h"
#include "ostrel/ClassEngine.h"
#include "ostrel/ExpertSettings.h"
#include "ostrel/ExtensionInterface.h"
#include "ostrel/HelpViewer.h"
#include "ostrel/ModuleState.h"
#include "ostrel/ProjectFolderServices.h"
#include "ostrel/ProjectHooks.h"
#include "ostrel/StartupSequence.h"
#include "ostrel/WorkFolder.h"
#include "platform/SharedLibrary.h"

#include <unistd.h>

#define OSTREL_EXPORT extern "C" __attribute__((visibility("default")))

using namespace ostrel;

namespace {

// Attaching the library: note its module and the editor's main thread, and make its
// resources known. Nothing else runs before MerelInitialize.
__attribute__((constructor)) void attachLibrary() {
    ModuleState& state = State();
    state.ModuleInstance = platform::moduleOfAddress(reinterpret_cast<const void*>(&attachLibrary));
    state.AttachThreadID = static_cast<uint32_t>(gettid());
    registerRawResources_ostrel();
}

void noText(void* Text) {
    if (HasHost() && Text != nullptr) {
        Host().AssignString(Text, nullptr);
    }
}

} // namespace

OSTREL_EXPORT uint8_t MerelInitialize(int32_t Mode, const void* Script) {
    return RunMerelInitialize(Mode, Script);
}

OSTREL_EXPORT int32_t Hook_WinHelpA(EditorObject, const char* HelpFile, uint32_t Command,
                                    uintptr_t Data) {
    return ShowWinHelp(HelpFile != nullptr ? HelpFile : "", Command, Data);
}

OSTREL_EXPORT uint32_t Hook_GetTempPathA(uint32_t BufferLength, char* Buffer) {
    return CopyWorkFolder(BufferLength, Buffer);
}

OSTREL_EXPORT void HandleShutdown() {
    DeleteWorkFolder();
}

OSTREL_EXPORT ModuleHandle FindClassHInstanceEx(EditorClass Class) {
    return FindClassModuleOf(Class);
}

OSTREL_EXPORT void MaterialBaseGetRealFolderName(void* Text) {
    CutFolderCaption(Text);
}

OSTREL_EXPORT uint8_t ShowScriptPasteWarning() {
    return AskScriptPaste() ? 1 : 0;
}

OSTREL_EXPORT void ShowInExplorer() {
    ShowProjectFolder();
}

// Command texts pass as the editor's converter makes them and are drawn as the system
// draws them: no command text carries colour markup yet.

OSTREL_EXPORT void HOOK_GETEVENTCOMMANDSTRING(EditorObject Converter, const void* Line,
                                              void* Text) {
    if (HasHost()) {
        Host().GetCommandText(Converter, Line, Text);
    }
}

OSTREL_EXPORT void Hook_GetEventCommandString(EditorObject Converter, const void* Line,
                                              void* Text) {
    HOOK_GETEVENTCOMMANDSTRING(Converter, Line, Text);
}

OSTREL_EXPORT int32_t Hook_ExtTextOutA(const platform::TextOutRequest* Request) {
    return HasHost() && Request != nullptr && Host().DefaultTextOut(Request) ? 1 : 0;
}

OSTREL_EXPORT uint32_t GetScriptListBGColor(int32_t, uint32_t Color) {
    return Color;
}

OSTREL_EXPORT void Hook_OnCreateProject(EditorObject MainForm, EditorObject Manager,
                                        const char* GameTitle, bool* Accept) {
    ostrel::OnCreateProject(MainForm, Manager, GameTitle, Accept, ThisEditorInstall());
}

OSTREL_EXPORT void Hook_OnLoadProject(EditorObject MainForm, EditorObject Manager, bool* Accept) {
    ostrel::OnLoadProject(MainForm, Manager, Accept, ThisEditorInstall());
}

OSTREL_EXPORT void Hook_OnFreeProject(EditorObject MainForm, EditorObject Manager) {
    ostrel::OnFreeProject(MainForm, Manager);
}

OSTREL_EXPORT void OnRenameProject(const char* ProjectFolder, const char* GameTitle) {
    ostrel::OnRenameProject(std::string(ProjectFolder != nullptr ? ProjectFolder : ""), GameTitle,
                            ThisEditorInstall());
}

OSTREL_EXPORT int32_t TFormEDSystem2_ButtonExpertClick(EditorObject Page) {
    return ConfirmExpertSettings(Page);
}

// Hooks of editor places that do not call them yet: until they do, they leave everything as
// the editor has it (no dialog shown, no text given).

OSTREL_EXPORT void TFormMerelSpritesheet_AnimationAreaPaint(EditorObject) {}

OSTREL_EXPORT void GetSpritesheetDashBoxText(EditorObject, void* Text) {
    noText(Text);
}

OSTREL_EXPORT void ShowPicMagicNameHandler(EditorObject) {}

OSTREL_EXPORT void GetPicEventText(const void*, void* Text) {
    noText(Text);
}

OSTREL_EXPORT void OnCustomFormUpdateShowing(EditorObject) {}

OSTREL_EXPORT void OnCustomFormDoShow(EditorObject) {}

OSTREL_EXPORT void OnControlResize(EditorObject) {}
