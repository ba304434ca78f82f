/*
 * Collects a folder name, a title and a base folder for a new project and makes its empty folder.
 * FormShow proposes values, and ButtonOkClick makes the folder under the base folder as the
 * setting stands at that moment. The dialog goes no further than that: TProjectManager reads both
 * names after mrOk and fills and opens the project.
 */
#include "shell/ProjNew.h"

#include "foundation/DashBox.h"
#include "foundation/DialEdits.h"
#include "foundation/HelperUtilsForms.h"
#include "foundation/RuntimeData.h"
#include "shell/ProjBasePath.h"
#include "shell/ProjManager.h"
#include "shell/ShellConsts.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/core/FileRoutines.h"
#include "vcl/core/Format.h"
#include "vcl/widgets/Button.h"
#include "vcl/widgets/GroupBox.h"

VCL_PUBLISH(TFormProjectNew, "ProjNew") {
    VCL_FIELD(GroupBox1);
    VCL_FIELD(OverEdit1);
    VCL_FIELD(GroupBox2);
    VCL_FIELD(OverEdit2);
    VCL_FIELD(GroupBox3);
    VCL_FIELD(DashBox1);
    VCL_FIELD(ButtonOk);
    VCL_FIELD(ButtonCancel);
    VCL_METHOD(FormShow);
    VCL_METHOD(DashBox1Click);
    VCL_METHOD(ButtonOkClick);
}

String FreeProjectFolderName(const String& Base) {
    for (int n = 1;; ++n) {
        const String name = Format("Project%d", {n});
        // Base needs its trailing delimiter, as the name is simply appended. Plain files count as
        // taken too: with a folder Project1 and a file Project2 the answer is Project3.
        if (!FileExists(Base + name) && !DirectoryExists(Base + name)) {
            return name;
        }
    }
}

String TFormProjectNew::FolderName() const {
    return OverEdit1->Text();
}

String TFormProjectNew::GameTitle() const {
    return OverEdit2->Text();
}

void TFormProjectNew::FormShow(TObject* /*Sender*/) {
    const String base = ProjectBaseFolder();
    OverEdit1->SetText(FreeProjectFolderName(base));
    OverEdit2->SetText(ansiFromUtf8(SDefaultProjectTitle));
    DashBox1->SetText(base);
}

void TFormProjectNew::DashBox1Click(TObject* /*Sender*/) {
    String path = DashBox1->Text();
    if (ChooseProjectBasePath(this, path)) {
        // Stored at once, so the new base folder stays even if this dialog is then cancelled.
        SetProjectBasePath(path);
        DashBox1->SetText(ProjectBaseFolder());
    }
}

void TFormProjectNew::ButtonOkClick(TObject* /*Sender*/) {
    const String name = OverEdit1->Text();
    if (ProjectFolderNameHasInvalidCharacters(name)) {
        ShowErrorBox(ansiFromUtf8(SInvalidFolderName), Handle());
        return;
    }
    // An empty name, "." and ".." name folders that are there: they fail here.
    if (!ProjectFolderNameIsValid(name) || !CreateDir(ProjectBaseFolder() + name)) {
        ShowErrorBox(ansiFromUtf8(SCannotCreateProjectFolder), Handle());
        return;
    }
    String base;
    GetProjectBasePath(base);
    SetProjectBasePath(base);
    SetModalResult(mrOk);
}
