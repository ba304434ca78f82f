#pragma once

#include "ostrel/ExtensionInterface.h"

#include <cstdint>
#include <type_traits>

/**
 * The editor's bindings of its extension library's exports, written once by the start-up
 * loader and read by every place that calls the library. The start-up mode stands before
 * the first slot.
 */
struct ExtensionSlotTable {
    int32_t StartupMode = ostrel::StartupModeEditor;
    ostrel::MerelInitializeEntry MerelInitialize = nullptr;
    ostrel::HookWinHelpEntry Hook_WinHelpA = nullptr;
    ostrel::HookGetEventCommandStringEntry Hook_GetEventCommandString = nullptr;
    ostrel::HookExtTextOutEntry Hook_ExtTextOutA = nullptr;
    ostrel::MaterialBaseGetRealFolderNameEntry MaterialBaseGetRealFolderName = nullptr;
    ostrel::GetScriptListBGColorEntry GetScriptListBGColor = nullptr;
    ostrel::HookOnCreateProjectEntry Hook_OnCreateProject = nullptr;
    ostrel::HookOnLoadProjectEntry Hook_OnLoadProject = nullptr;
    ostrel::HookOnFreeProjectEntry Hook_OnFreeProject = nullptr;
    ostrel::OnRenameProjectEntry OnRenameProject = nullptr;
    ostrel::HookGetTempPathEntry Hook_GetTempPathA = nullptr;
    ostrel::ShowScriptPasteWarningEntry ShowScriptPasteWarning = nullptr;
    ostrel::ShowInExplorerEntry ShowInExplorer = nullptr;
    ostrel::FindClassHInstanceExEntry FindClassHInstanceEx = nullptr;
    ostrel::SpritesheetAnimationAreaPaintEntry TFormMerelSpritesheet_AnimationAreaPaint = nullptr;
    ostrel::GetSpritesheetDashBoxTextEntry GetSpritesheetDashBoxText = nullptr;
    ostrel::ShowPicMagicNameHandlerEntry ShowPicMagicNameHandler = nullptr;
    ostrel::GetPicEventTextEntry GetPicEventText = nullptr;
    ostrel::HandleShutdownEntry HandleShutdown = nullptr;
    ostrel::OnCustomFormUpdateShowingEntry OnCustomFormUpdateShowing = nullptr;
    ostrel::OnCustomFormDoShowEntry OnCustomFormDoShow = nullptr;
    ostrel::OnControlResizeEntry OnControlResize = nullptr;
    ostrel::ButtonExpertClickEntry TFormEDSystem2_ButtonExpertClick = nullptr;
};

/** The one table of the editor. */
extern ExtensionSlotTable ExtensionSlots;

/** A slot by its export's name: how the loader stores an address into it. */
struct ExtensionSlotName {
    const char* Name;
    void (*Bind)(ExtensionSlotTable& Table, void* Address);
};

template <auto Slot>
void bindExtensionSlot(ExtensionSlotTable& Table, void* Address) {
    using Entry = std::remove_reference_t<decltype(Table.*Slot)>;
    Table.*Slot = reinterpret_cast<Entry>(Address);
}

/** The slots in table order; an entry with an empty name ends the table. */
extern const ExtensionSlotName ExtensionSlotNames[];
