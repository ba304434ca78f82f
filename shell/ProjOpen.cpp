/*
 * Lists the projects under the base folder and lets the user open, rename or delete one.
 * RefreshList rebuilds the list from disk, and runs when the dialog shows and after a change of
 * base folder, a rename or a delete. Each row keeps the folder name as its caption and the game
 * title as its first subitem, and the button handlers work from the selected row. Opening itself
 * is left to the caller, which reads ChosenName after mrOk.
 */
#include "shell/ProjOpen.h"

#include "basekit/editor/EditorPictures.h"
#include "data/BusyCursor.h"
#include "foundation/DashBox.h"
#include "foundation/HelperUtils.h"
#include "foundation/HelperUtilsForms.h"
#include "foundation/Routines.h"
#include "foundation/RuntimeData.h"
#include "platform/widgets/MessageBox.h"
#include "shell/ProjBasePath.h"
#include "shell/ProjManager.h"
#include "shell/ProjRename.h"
#include "shell/ProjectDialogRun.h"
#include "shell/ShellConsts.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/core/FileRoutines.h"
#include "vcl/core/FindFiles.h"
#include "vcl/core/Format.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/ImageList.h"
#include "vcl/graphics/Picture.h"
#include "vcl/widgets/Button.h"
#include "vcl/widgets/GroupBox.h"
#include "vcl/widgets/ListView.h"
#include "vcl/widgets/PaintBox.h"
#include "vcl/widgets/SystemMetrics.h"

VCL_PUBLISH(TFormProjectOpen, "ProjOpen") {
    VCL_FIELD(GroupBox1);
    VCL_FIELD(ListView1);
    VCL_FIELD(GroupBox2);
    VCL_FIELD(DashBox1);
    VCL_FIELD(ButtonOk);
    VCL_FIELD(ButtonCancel);
    VCL_FIELD(ButtonRename);
    VCL_FIELD(ButtonDelete);
    VCL_FIELD(Image1);
    VCL_FIELD(ImageList1);
    VCL_METHOD(FormCreate);
    VCL_METHOD(FormShow);
    VCL_METHOD(ListView1DblClick);
    VCL_METHOD(ButtonOkClick);
    VCL_METHOD(DashBox1Click);
    VCL_METHOD(ButtonRenameClick);
    VCL_METHOD(ButtonDeleteClick);
}

namespace {

/** The runtime player a project folder holds (any case: projects come from other disks). */
constexpr const char* RuntimePlayerName = "Vorn_RT.exe";

bool holdsRuntimePlayer(const String& Folder) {
    TSearchRec found;
    // FindFirst answers 0 for a match. The result is kept first so that the search is closed
    // whether or not the player was found.
    const bool holds = FindFirst(Folder + "/" + RuntimePlayerName, 0, found) == 0;
    FindClose(found);
    return holds;
}

} // namespace

void TFormProjectOpen::FormCreate(TObject* /*Sender*/) {
    // The list's picture: the editor's open-project image, kept in the hidden picture.
    TBitmap strip;
    strip.LoadFromResourceName(editor_pictures::actionImages);
    TBitmap* picture = Image1->Picture()->Bitmap();
    const int size = editor_pictures::imageSize;
    picture->SetWidth(size);
    picture->SetHeight(size);
    // The images in the strip lie one below the other, each size pixels high. With a size of 16
    // and an index of 3, say, the copied part runs from 48 to 64.
    const int top = editor_pictures::imgProjectOpen * size;
    picture->Canvas()->CopyRect(Rect(0, 0, size, size), strip.Canvas(),
                                Rect(0, top, size, top + size));
    // RefreshList gives its items image index 0, which is this picture as long as the image list
    // starts out empty.
    ImageList1->AddMasked(picture, clDefault);
}

void TFormProjectOpen::FormShow(TObject* /*Sender*/) {
    DashBox1->SetText(ProjectBaseFolder());
    RefreshList();
}

void TFormProjectOpen::RefreshList() {
    const String base = ProjectBaseFolder();
    TListItems* items = ListView1->Items();
    items->BeginUpdate();
    items->Clear();
    TSearchRec found;
    // The attributes add folders and hidden entries to the search without shutting out plain
    // files, hence the faDirectory test in the loop.
    for (Integer error = FindFirst(base + "*", faDirectory | faHidden, found); error == 0;
         error = FindNext(found)) {
        const String& name = found.Name;
        // The leading dot rules out "." and ".." as well as dot folders. The search for the player
        // comes last, so it runs only for folders that passed the cheaper tests.
        if ((found.Attr & faDirectory) == 0 || name.empty() || name[0] == '.' ||
            !holdsRuntimePlayer(base + name)) {
            continue;
        }
        TListItem* item = items->Add();
        item->SetCaption(name);
        item->SetImageIndex(0);
        // Declared inside the loop so that no title carries over from the project before.
        String title;
        ReadGameTitle(base + name, title);
        item->SubItems()->Add(title);
    }
    FindClose(found);
    items->EndUpdate();
    if (items->Count() > 0) {
        ListView1->SetSelected(items->Item(0));
        items->Item(0)->MakeVisible(false);
    }
    // The title column takes what the name column leaves: 400 wide with a name column of 150 gives
    // 250, or 233 when the rows overflow and a scroll bar takes 17.
    int width = ListView1->ClientWidth() - ListView1->Column(0)->Width();
    if (items->Count() > ListView1->VisibleRowCount()) {
        width -= GetSystemMetrics(SM_CXVSCROLL);
    }
    ListView1->Column(1)->SetWidth(width);
}

void TFormProjectOpen::selectProject(const String& Name) {
    TListItems* items = ListView1->Items();
    for (int i = 0; i < items->Count(); ++i) {
        // The match is exact, case included. Without one, the first row stays selected as
        // RefreshList left it.
        if (items->Item(i)->Caption() == Name) {
            ListView1->SetSelected(items->Item(i));
            items->Item(i)->MakeVisible(false);
            return;
        }
    }
}

void TFormProjectOpen::ListView1DblClick(TObject* /*Sender*/) {
    // Goes through the OK button, whose handler does nothing when no row is selected.
    ButtonOk->Click();
}

void TFormProjectOpen::ButtonOkClick(TObject* /*Sender*/) {
    TListItem* item = ListView1->Selected();
    if (item == nullptr) {
        return;
    }
    String base;
    GetProjectBasePath(base);
    SetProjectBasePath(base);
    chosenName_ = item->Caption();
    SetModalResult(mrOk);
}

void TFormProjectOpen::DashBox1Click(TObject* /*Sender*/) {
    String path = ProjectBaseFolder();
    // Both sides end in a delimiter, so choosing the same folder again compares equal and the list
    // keeps its selection.
    if (ChooseProjectBasePath(this, path) && path != ProjectBaseFolder()) {
        SetProjectBasePath(path);
        DashBox1->SetText(ProjectBaseFolder());
        RefreshList();
    }
}

void TFormProjectOpen::ButtonRenameClick(TObject* /*Sender*/) {
    TListItem* item = ListView1->Selected();
    if (item == nullptr) {
        return;
    }
    String newName;
    const int result = RunProjectDialog<TFormProjectRename>(
        this,
        [&](TFormProjectRename* Dialog) {
            Dialog->FolderName = item->Caption();
            Dialog->GameTitle = item->SubItems()->Strings(0);
        },
        [&](TFormProjectRename* Dialog) { newName = Dialog->FolderName; });
    if (result == mrOk) {
        // This clears the rows, so item must not be used from here on. It also selects the first
        // row, so selectProject has to come after it.
        RefreshList();
        selectProject(newName);
    }
}

void TFormProjectOpen::ButtonDeleteClick(TObject* /*Sender*/) {
    TListItem* item = ListView1->Selected();
    if (item == nullptr) {
        return;
    }
    // A copy of the caption, which the deletion and the question share. Any answer but Yes leaves
    // the project alone.
    chosenName_ = item->Caption();
    if (ShowMessageBox(Format(ansiFromUtf8(SAskDeleteProject), {chosenName_}),
                       platform::MB_YESNO | platform::MB_ICONEXCLAMATION,
                       Handle()) != platform::IDYES) {
        return;
    }
    {
        TEditorHourglass hourglass;
        const String base = ProjectBaseFolder();
        // Moves the process out of the project folder, in case it was working there, before the
        // tree is deleted.
        SetCurrentDir(base);
        // By full path: never a folder of that name wherever the process happens to be.
        if (NamesFolderInBase(chosenName_)) {
            DeleteFolderTree(base + chosenName_);
        }
    }
    RefreshList();
}
