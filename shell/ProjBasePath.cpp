/*
 * Lets the user choose the base folder through a tree and a text box that show one path. The
 * caller's folder arrives in Path, FormShow puts it into both controls, and a change in the tree
 * rewrites the text. OK works from the text alone: ButtonOkClick expands and checks it and writes
 * Path only when nothing refused it, so ChooseProjectBasePath leaves its caller's string unchanged
 * after a cancel.
 */
#include "shell/ProjBasePath.h"

#include "data/BusyCursor.h"
#include "foundation/FolderView.h"
#include "foundation/HelperUtils.h"
#include "foundation/HelperUtilsForms.h"
#include "platform/widgets/MessageBox.h"
#include "shell/ProjectDialogRun.h"
#include "shell/ShellConsts.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/core/FileNames.h"
#include "vcl/core/FileRoutines.h"
#include "vcl/widgets/Button.h"
#include "vcl/widgets/Edit.h"

VCL_PUBLISH(TFormProjectBasePath, "ProjBasePath") {
    VCL_FIELD(FolderView1);
    VCL_FIELD(Edit1);
    VCL_FIELD(ButtonOk);
    VCL_FIELD(ButtonCancel);
    VCL_METHOD(FormShow);
    VCL_METHOD(FolderView1Change);
    VCL_METHOD(Edit1Change);
    VCL_METHOD(ButtonOkClick);
}

namespace {

/** Paths here are absolute folder paths: anything else would depend on where the process
 *  happens to be. */
bool isUsableFolderText(const String& Text) {
    // The empty test has to come first because Text[0] is read next. A relative name such as games
    // fails even when the current directory holds that folder.
    return !Text.empty() && Text[0] == '/' && DirectoryExists(Text);
}

} // namespace

void TFormProjectBasePath::FormShow(TObject* /*Sender*/) {
    TEditorHourglass hourglass;
    Edit1->SetText(Path);
    // Lowered while it opens the branches down to the path, so that the selected folder
    // scrolls into the part of the tree that shows.
    const int height = FolderView1->Height();
    FolderView1->SetHeight(height - 24);
    FolderView1->SetPath(ExcludeTrailingPathDelimiter(Path));
    FolderView1->SetHeight(height);
    // Called directly so that OK matches the starting text even if setting it fired no change
    // event.
    Edit1Change(Edit1);
}

void TFormProjectBasePath::FolderView1Change(TObject* /*Sender*/, TTreeNode* /*Node*/) {
    String path = Edit1->Text();
    FolderView1->GetPath(path);
    Edit1->SetText(path);
}

void TFormProjectBasePath::Edit1Change(TObject* /*Sender*/) {
    ButtonOk->SetEnabled(isUsableFolderText(Edit1->Text()));
}

void TFormProjectBasePath::ButtonOkClick(TObject* /*Sender*/) {
    // The delimiter goes on after expanding: /srv/games becomes /srv/games/, the form Path has
    // after mrOk.
    const String path = AddPathDelimiter(ExpandFileName(Edit1->Text()));
    if (IsFloppyDrive(path)) {
        ShowErrorBox(ansiFromUtf8(SCannotSetPath), Handle());
        return;
    }
    if (!IsDriveReady(path)) {
        ShowErrorBox(ansiFromUtf8(SDriveNotReady), Handle());
        return;
    }
    if (!DirectoryExists(path)) {
        if (AskYesNo(ansiFromUtf8(SAskCreateFolder), Handle()) == platform::IDNO) {
            return;
        }
        {
            TEditorHourglass hourglass;
            ForceDirectories(path);
        }
        // Looks for the folder itself, so a failed creation shows here whatever ForceDirectories
        // answered.
        if (!DirectoryExists(path)) {
            ShowErrorBox(ansiFromUtf8(SCannotCreateFolder), Handle());
            return;
        }
    }
    Path = path;
    SetModalResult(mrOk);
}

bool ChooseProjectBasePath(TCustomForm* Owner, String& Path) {
    return RunProjectDialog<TFormProjectBasePath>(
               Owner, [&](TFormProjectBasePath* Dialog) { Dialog->Path = Path; },
               [&](TFormProjectBasePath* Dialog) { Path = Dialog->Path; }) == mrOk;
}
