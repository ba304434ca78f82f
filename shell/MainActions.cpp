// The main window's actions: their enable rules and what each does.

#include "data/BusyCursor.h"
#include "foundation/HelperUtilsForms.h"
#include "mapeditor/ChipSelector.h"
#include "mapeditor/MapTreeView.h"
#include "mapeditor/MapEditor.h"
#include "platform/SystemEntries.h"
#include "platform/widgets/MessageBox.h"
#include "shell/AboutBox.h"
#include "shell/MainUnit.h"
#include "shell/ShellConsts.h"
#include "vcl/core/AnsiText.h"
#include "vcl/widgets/ActionList.h"
#include "vcl/widgets/Application.h"
#include "vcl/widgets/StatusBar.h"

namespace {

// Several actions share one handler below; the sender tells which of them was executed.
TAction* executedAction(TObject* Sender) {
    return as<TAction>(Sender);
}

} // namespace

// Gives the editor's mode, 0 to 2 as set by Action_MapModeExecute, or 3 when no project is open or
// there is no editor.
int TFormVekMain::MapEditMode() const {
    return IsProjectOpen() && MapEditor != nullptr ? MapEditor->EditMode : 3;
}

// Derives the scale from the checked action, with the same values that Action_MapScaleExecute
// passes to the editor; 0 when none is checked.
int TFormVekMain::MapScale() const {
    if (Action_MapScale1->Checked()) {
        return 32;
    }
    if (Action_MapScale2->Checked()) {
        return 16;
    }
    if (Action_MapScale3->Checked()) {
        return 8;
    }
    return Action_MapScale4->Checked() ? 4 : 0;
}

// Recomputes the enabled state of the actions from the current state. Handlers below use MapEditor
// without a null check, so these rules matter to them.
void TFormVekMain::UpdateActions() {
    TFormVekBase::UpdateActions();
    const bool open = IsProjectOpen();
    // New and Open are the reverse of the rest: the open project has to be closed first.
    Action_ProjectNew->SetEnabled(!open);
    Action_ProjectOpen->SetEnabled(!open);
    for (TAction* action :
         {Action_ProjectClose, Action_ProjectPack, Action_ShowInExplorer, Action_MapModeLayer1,
          Action_MapModeLayer2, Action_MapModeEvent, Action_MapScale1, Action_MapScale2,
          Action_MapScale3, Action_MapScale4, Action_ToolDataBase, Action_ToolMaterial,
          Action_ToolSelectMusic, Action_ToolFind, Action_GameTestPlay, Action_GameFullScreen,
          Action_GameShowTitle}) {
        action->SetEnabled(open);
    }
    // MapsModified is asked only while a project is open.
    const bool modified = open && MapsModified();
    Action_MapSave->SetEnabled(modified);
    Action_MapRevert->SetEnabled(modified);
    Action_HelpContents->SetEnabled(true);
    Action_HelpAbout->SetEnabled(true);
    Action_MapToolUndo->SetEnabled(open && MapEditor != nullptr &&
                                   MapEditor->UndoManager->Count > 0);
    const bool chipMode = open && MapEditor != nullptr && MapEditor->IsChipMode();
    for (TAction* action : {Action_MapToolSelect, Action_MapToolZoom, Action_MapToolPen,
                            Action_MapToolRect, Action_MapToolEllipse, Action_MapToolSeedFill}) {
        action->SetEnabled(chipMode);
    }
}

// Makes Action the only checked one of Group. The clearing must come first, because Action is
// normally a member and would lose its own mark.
void TFormVekMain::checkOneOf(TAction* Action, std::initializer_list<TAction*> Group) {
    for (TAction* member : Group) {
        member->SetChecked(false);
    }
    Action->SetChecked(true);
}

void TFormVekMain::Action_ProjectNewExecute(TObject* /*Sender*/) {
    ProjectManager->NewProjectDialog();
}

void TFormVekMain::Action_ProjectOpenExecute(TObject* /*Sender*/) {
    ProjectManager->OpenProjectDialog();
}

void TFormVekMain::Action_ProjectCloseExecute(TObject* /*Sender*/) {
    // The query can refuse, and then the project stays open.
    if (CloseProjectQuery()) {
        ProjectManager->CloseProject();
    }
}

void TFormVekMain::Action_ExitExecute(TObject* /*Sender*/) {
    Close();
}

void TFormVekMain::Action_MapSaveExecute(TObject* /*Sender*/) {
    TEditorHourglass hourglass;
    MapTreePanel->SaveAll();
    // A zero count also disables Undo at the next UpdateActions.
    MapEditor->UndoManager->Count = 0;
}

void TFormVekMain::Action_MapRevertExecute(TObject* /*Sender*/) {
    // Any answer but Yes keeps the changes.
    if (AskYesNo(ansiFromUtf8(SAskRevertMaps), Handle()) != platform::IDYES) {
        return;
    }
    // The selection is dropped before the maps are reloaded. The undo steps belong to the
    // discarded edits, so their count is cleared before MapOpened runs on the reloaded state.
    MapEditor->ClearSelection();
    MapEditor->UpdateCanvas();
    MapTreePanel->LoadMapTree();
    MapEditor->UndoManager->Count = 0;
    MapEditor->MapOpened();
}

// Shared by the three mode actions, whose tags 1 to 3 stand for edit modes 0 to 2. Tag 2, for
// example, sets mode 1 and shows SModeUpperLayer in the status bar.
void TFormVekMain::Action_MapModeExecute(TObject* Sender) {
    TEditorHourglass hourglass;
    TAction* action = executedAction(Sender);
    static const char* const modeNames[] = {SModeLowerLayer, SModeUpperLayer, SModeEvents};
    const NativeInt tag = action->Tag();
    if (tag >= 1 && tag <= 3) {
        MapEditor->SetEditMode(Byte(tag - 1));
        // Reads the mode back from the editor, so it has to follow SetEditMode.
        ChipSelector->SetMode(MapEditor->EditMode);
        setStatusText(1, ansiFromUtf8(modeNames[tag - 1]));
        // Entering the event mode drops the undo steps; switching between the two layers keeps
        // them.
        if (tag == 3) {
            MapEditor->UndoManager->Count = 0;
        }
    }
    // Runs for any tag, so an action with a tag outside the range changes only the check marks.
    checkOneOf(action, {Action_MapModeLayer1, Action_MapModeLayer2, Action_MapModeEvent});
}

void TFormVekMain::Action_MapScaleExecute(TObject* Sender) {
    TEditorHourglass hourglass;
    TAction* action = executedAction(Sender);
    const NativeInt tag = action->Tag();
    if (tag >= 1 && tag <= 4) {
        // Each tag halves the scale: 1 gives 32, 2 gives 16, 3 gives 8 and 4 gives 4. MapScale
        // must agree with this.
        MapEditor->SetScale(Integer(32 >> (tag - 1)));
    }
    checkOneOf(action, {Action_MapScale1, Action_MapScale2, Action_MapScale3, Action_MapScale4});
}

void TFormVekMain::Action_MapToolExecute(TObject* Sender) {
    const NativeInt tag = executedAction(Sender)->Tag();
    if (tag >= 1 && tag <= 6) {
        // Tags 1 to 6 become tools 0 to 5; another tag leaves the tool as it is.
        MapEditor->SetTool(Byte(tag - 1));
    }
    checkOneOf(executedAction(Sender),
               {Action_MapToolSelect, Action_MapToolZoom, Action_MapToolPen, Action_MapToolRect,
                Action_MapToolEllipse, Action_MapToolSeedFill});
}

void TFormVekMain::Action_MapToolUndoExecute(TObject* /*Sender*/) {
    // Relies on UpdateActions, which enables the action only with an editor present and at least
    // one undo step.
    MapEditor->Undo();
}

void TFormVekMain::Action_GameFullScreenExecute(TObject* Sender) {
    // The option is the source of truth; the check mark is set from it afterwards, so the two
    // cannot drift apart here.
    FullScreenOption = !FullScreenOption;
    executedAction(Sender)->SetChecked(FullScreenOption);
}

void TFormVekMain::Action_GameShowTitleExecute(TObject* Sender) {
    ShowTitleOption = !ShowTitleOption;
    executedAction(Sender)->SetChecked(ShowTitleOption);
}

void TFormVekMain::Action_HelpContentsExecute(TObject* /*Sender*/) {
    Application->HelpCommand(platform::HelpFinder, 0);
}

void TFormVekMain::Action_HelpAboutExecute(TObject* /*Sender*/) {
    // The box is released on both paths, after it closes and when centring or showing it throws;
    // the exception then goes on to the caller.
    TFormAboutBox* box = TFormAboutBox::Create(this);
    try {
        CenterFormOnOwner(box);
        box->ShowModal();
    } catch (...) {
        box->Release();
        throw;
    }
    box->Release();
}
