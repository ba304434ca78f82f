/*
 * Changes a project's folder name and game title in one step. The caller fills FolderName and
 * GameTitle before the dialog shows, FormShow copies them into the edits, and ButtonOkClick writes
 * them back once the folder has its new name. The title then goes to the bound entry or, without
 * one, to WriteGameTitle.
 */
#include "shell/ProjRename.h"

#include "foundation/DialEdits.h"
#include "foundation/HelperUtilsForms.h"
#include "foundation/Routines.h"
#include "shell/ProjManager.h"
#include "shell/ShellConsts.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/core/FileRoutines.h"
#include "vcl/widgets/Button.h"
#include "vcl/widgets/GroupBox.h"

VCL_PUBLISH(TFormProjectRename, "ProjRename") {
    VCL_FIELD(GroupBox1);
    VCL_FIELD(OverEdit1);
    VCL_FIELD(GroupBox2);
    VCL_FIELD(OverEdit2);
    VCL_FIELD(ButtonOk);
    VCL_FIELD(ButtonCancel);
    VCL_METHOD(FormShow);
    VCL_METHOD(ButtonOkClick);
}

namespace {

// One entry for the whole process; while it is null, ButtonOkClick writes the title itself.
TRenameProjectEntry renameProjectEntry = nullptr;

} // namespace

void SetRenameProjectEntry(TRenameProjectEntry Entry) {
    renameProjectEntry = Entry;
}

void TFormProjectRename::FormShow(TObject* /*Sender*/) {
    OverEdit1->SetText(FolderName);
    OverEdit2->SetText(GameTitle);
}

void TFormProjectRename::ButtonOkClick(TObject* /*Sender*/) {
    const String name = OverEdit1->Text();
    if (ProjectFolderNameHasInvalidCharacters(name)) {
        ShowErrorBox(ansiFromUtf8(SInvalidFolderName), Handle());
        return;
    }
    const String base = ProjectBaseFolder();
    // With the name unchanged only the title is written. Otherwise RenameFile runs only after both
    // names pass, and a failure leaves the title unwritten too.
    if (name != FolderName) {
        // A folder of the new name that is there already is never replaced.
        if (!ProjectFolderNameIsValid(name) || !NamesFolderInBase(FolderName) ||
            !RenameFile(base + FolderName, base + name)) {
            ShowErrorBox(ansiFromUtf8(SCannotRenameProject), Handle());
            return;
        }
    }
    FolderName = name;
    GameTitle = OverEdit2->Text();
    // Built after FolderName took the new name, since the old path is gone once the folder is
    // renamed.
    const String folder = base + FolderName;
    if (renameProjectEntry != nullptr) {
        renameProjectEntry(folder, GameTitle);
    } else {
        WriteGameTitle(folder, GameTitle);
    }
    SetModalResult(mrOk);
}
