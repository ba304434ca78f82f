/*
 * Runs the file dialogs against a scratch folder, with scripted clicks and keys in place of a
 * user, and checks the hooks, the chosen names and the message boxes. Execute blocks until its
 * dialog closes, so each test first hands its steps to whileOpen, which runs them on the open
 * dialog, and then calls Execute and looks at the properties left behind. The FileDialogs fixture
 * builds the folder anew for each test and puts the process's current folder back.
 * TLoggedOpenDialog and TTemplateDialog observe a run from inside by overriding the hooks. The
 * last tests need no open dialog: they cover form resources, filter parsing and the fitting of
 * pictures.
 */
#include "vcl/widgets/Dialogs.h"

#include "FileDialogInput.h"
#include "OwnedObject.h"
#include "ScratchFolder.h"
#include "WidgetInput.h"
#include "platform/SystemEntries.h"
#include "platform/widgets/MessageBox.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/core/FileNames.h"
#include "vcl/core/FileRoutines.h"
#include "vcl/core/FormText.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/Picture.h"
#include "vcl/widgets/Button.h"
#include "vcl/widgets/CheckBox.h"
#include "vcl/widgets/ComboBox.h"
#include "vcl/widgets/Edit.h"
#include "vcl/widgets/ExtDlgs.h"
#include "vcl/widgets/FileDialogForm.h"
#include "vcl/widgets/FileFilters.h"
#include "vcl/widgets/FormReader.h"
#include "vcl/widgets/Label.h"
#include "vcl/widgets/ListView.h"
#include "vcl/widgets/PaintBox.h"
#include "vcl/widgets/Panel.h"
#include "vcl/widgets/Screenshot.h"

#include <QImage>

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// A dialog that logs its hooks (each one's event), so a test compares the whole sequence.
class TLoggedOpenDialog : public TOpenDialog {
    VCL_CLASS(TLoggedOpenDialog, TOpenDialog)
public:
    using TOpenDialog::TOpenDialog;
    std::vector<std::string> log;
    // Must end in a path delimiter, as the fixture's root does, for the shortened paths in the log
    // to come out as names relative to it.
    String root;
    // Asked once for each attempt to close with a choice, so a test can count attempts or refuse
    // some of them.
    std::function<bool()> allowClose = [] { return true; };
    std::function<void()> onShow;

protected:
    std::string shown(const String& path) const {
        // Cuts the root off the front so that the log does not depend on where the scratch folder
        // lies. With the root "/r/", "/r/Sub/" becomes "Sub/" and "/r/" itself becomes empty,
        // which is why entries like "folder " end in a space. Other paths are logged whole.
        return path.compare(0, root.size(), root) == 0 ? path.substr(root.size()) : path;
    }
    void DoShow() override {
        // Each hook logs before it calls the inherited one, so anything the inherited code sets
        // off is logged after its cause.
        log.push_back("show");
        if (onShow) {
            onShow();
        }
        TOpenDialog::DoShow();
    }
    void DoFolderChange() override {
        // The window exists just while the dialog runs, and it has to be there when this hook is
        // called.
        const auto* form = static_cast<TFileDialogForm*>(DialogWindow());
        log.push_back("folder " + shown(form->folder()));
        TOpenDialog::DoFolderChange();
    }
    void DoSelectionChange() override {
        log.push_back("select " + shown(FileName()));
        TOpenDialog::DoSelectionChange();
    }
    void DoTypeChange() override {
        log.push_back("type " + std::to_string(FilterIndex()));
        TOpenDialog::DoTypeChange();
    }
    bool DoCanClose() override {
        // The answer is fetched first so that a refusal can be noted in the same entry. A refusal
        // also skips the inherited hook.
        const bool allowed = allowClose();
        log.push_back("canclose " + shown(FileName()) + (allowed ? "" : " refused"));
        return allowed && TOpenDialog::DoCanClose();
    }
    void DoClose() override {
        log.push_back("close");
        TOpenDialog::DoClose();
    }
};

VCL_PUBLISH(TLoggedOpenDialog, "DialogsTest") {}

namespace {

using namespace file_dialog_input;
using Names = std::vector<std::string>;

/** What the list shows: folders with a trailing '/'. */
Names listed(TFileDialogForm* form) {
    Names names;
    // Captions are taken in the order of the list, so comparing the result checks the sorting as
    // well as the filtering.
    TListItems* items = form->ListViewFiles->Items();
    for (int i = 0; i < items->Count(); ++i) {
        names.push_back(items->Item(i)->Caption() +
                        (TFileDialogForm::isFolderItem(items->Item(i)) ? "/" : ""));
    }
    return names;
}

void writeText(const String& path, const std::string& text) {
    // Dialog paths are ANSI strings while the file helper takes UTF-8, hence the conversion. The
    // text is written byte for byte, without a line end.
    testing_support::writeFileBytes(utf8FromAnsi(path),
                                    std::vector<std::uint8_t>(text.begin(), text.end()));
}

class FileDialogs : public testing::Test {
protected:
    void SetUp() override {
        // A dialog without ofNoChangeDir moves the current folder of the whole process, so it is
        // noted here for TearDown.
        savedDir_ = GetCurrentDir();
        // The trailing delimiter lets the tests write root + name, and makes root equal to what
        // the dialog reports as its folder.
        root = IncludeTrailingPathDelimiter(ansiFromUtf8(folder_.path()));
        // Each entry serves a rule: mixed case for matching and sorting, a bitmap that does not
        // load, a read-only file, a hidden one, a name without an extension, and a subfolder with
        // a picture of another type.
        writeBitmap(root + "Hero.BMP", 16, 8, clRed);
        writeText(root + "broken.bmp", "not a picture");
        writeText(root + "map.lmu", "map");
        writeText(root + "notes.txt", "notes");
        writeText(root + "locked.txt", "locked");
        FileSetAttr(root + "locked.txt", faReadOnly);
        writeText(root + ".hidden.bmp", "hidden");
        writeText(root + "README", "readme");
        CreateDir(root + "Sub");
        writeText(root + "Sub/inner.png", "png");
    }
    // Runs before the members are destroyed, so the process has left the scratch folder by the
    // time folder_ goes.
    void TearDown() override { SetCurrentDir(savedDir_); }

    testing_support::ScratchFolder folder_;
    // A message box nobody expects fails the test instead of waiting for a user.
    platform::ScriptedMessageBoxes unexpectedBoxes_;
    String savedDir_;
    String root;
};

TEST_F(FileDialogs, OpenRunsTheHooksInOrderAsTheUserChoosesAFolderAFileAndAType) {
    Owned<TLoggedOpenDialog> dialog(TLoggedOpenDialog::Create(nullptr));
    dialog->root = root;
    dialog->SetTitle("选择图片"_ansi);
    dialog->SetFilter("图片 (*.bmp;*.png)|*.bmp; *.png|全部|*.*"_ansi);
    dialog->SetInitialDir(root);
    dialog->SetFileName("kept");
    // Nothing happens to the dialog yet. The steps run inside Execute below, and since they
    // capture by reference, what they use has to live until it returns.
    whileOpen(*dialog, [&](TFileDialogForm* form) {
        EXPECT_EQ(form->Caption(), "选择图片"_ansi);
        EXPECT_EQ(form->ButtonOpen->Caption(), "&Open");
        EXPECT_EQ(form->ComboBoxFileType->Text(), "图片 (*.bmp;*.png)"_ansi);
        EXPECT_FALSE(form->CheckBoxReadOnly->Visible());
        // Folders first; the patterns match ignoring case; hidden files stay hidden.
        EXPECT_EQ(listed(form), (Names{"Sub/", "broken.bmp", "Hero.BMP"}));
        // While the dialog runs, FileName is what it shows.
        EXPECT_EQ(dialog->FileName(), root + "kept");
        doubleClickItem(form, "Sub");
        EXPECT_EQ(listed(form), (Names{"inner.png"}));
        EXPECT_EQ(form->ComboBoxLookIn->Text(), ExcludeTrailingPathDelimiter(root + "Sub"));
        clickItem(form, "inner.png");
        EXPECT_EQ(form->EditFileName->Text(), "inner.png");
        input::click(form->ButtonUp, 5, 5);
        // Lets the change of folder finish, so that the next click finds the refilled list.
        processEvents();
        clickItem(form, "Hero.BMP");
        chooseNextType(form);
        EXPECT_EQ(dialog->FilterIndex(), 2);
        // The pattern *.* also takes README, which has no dot at all. Files are sorted without
        // regard to case, so "Hero.BMP" stands between "broken.bmp" and "locked.txt".
        EXPECT_EQ(listed(form), (Names{"Sub/", "broken.bmp", "Hero.BMP", "locked.txt", "map.lmu",
                                       "notes.txt", "README"}));
        input::click(form->ButtonOpen, 5, 5);
    });
    EXPECT_TRUE(dialog->Execute());
    // The folder's selection leaves the name in the edit, so FileName stays "kept".
    EXPECT_EQ(dialog->log,
              (Names{"show", "folder ", "select kept", "folder Sub/", "select Sub/inner.png",
                     "folder ", "select Hero.BMP", "type 2", "canclose Hero.BMP", "close"}));
    EXPECT_EQ(dialog->FileName(), root + "Hero.BMP");
    ASSERT_EQ(dialog->Files()->Count(), 1);
    EXPECT_EQ(dialog->Files()->Strings(0), root + "Hero.BMP");
    EXPECT_EQ(dialog->FilterIndex(), 2);
    // The window is gone once Execute has returned, so code that needs it has to run from one of
    // the hooks.
    EXPECT_EQ(dialog->DialogWindow(), nullptr);
    EXPECT_EQ(dialog->Handle(), HWND{});
    // Without ofNoChangeDir the current folder follows the choice.
    EXPECT_EQ(IncludeTrailingPathDelimiter(GetCurrentDir()), root);
}

TEST_F(FileDialogs, TypedFoldersAndPatternsChangeWhatIsListedAndCancelKeepsTheProperties) {
    Owned<TLoggedOpenDialog> dialog(TLoggedOpenDialog::Create(nullptr));
    dialog->root = root;
    dialog->SetFilter("Maps|*.lmu|Pictures|*.bmp"_ansi);
    // Entries are counted from 1, so 2 is "Pictures" and the list opens on the bitmaps.
    dialog->SetFilterIndex(2);
    // A file name with a folder opens in that folder, with the file selected.
    dialog->SetFileName(root + "Hero.BMP");
    dialog->SetOptions({ofEnableSizing, ofNoChangeDir});
    // A folder that no step visits, so that the last check can tell whether ofNoChangeDir held.
    SetCurrentDir("/");
    whileOpen(*dialog, [&](TFileDialogForm* form) {
        EXPECT_EQ(form->BorderStyle(), bsSizeable);
        EXPECT_TRUE(form->CheckBoxReadOnly->Visible());
        EXPECT_EQ(form->EditFileName->Text(), "Hero.BMP");
        ASSERT_NE(form->ListViewFiles->Selected(), nullptr);
        EXPECT_EQ(form->ListViewFiles->Selected()->Caption(), "Hero.BMP");
        // A typed pattern replaces the chosen type for the listing and does not close the dialog.
        // Folders stay listed whatever the pattern, and *.LMU finds "map.lmu".
        typeAndEnter(form, "*.txt;*.LMU");
        EXPECT_EQ(listed(form), (Names{"Sub/", "locked.txt", "map.lmu", "notes.txt"}));
        typeAndEnter(form, "Sub");
        EXPECT_EQ(form->folder(), root + "Sub/");
        // Once the typed folder has been opened the edit is emptied, so that pressing Enter again
        // does not look for "Sub" inside Sub.
        EXPECT_EQ(form->EditFileName->Text(), "");
        input::key(form->ListViewFiles, Qt::Key_Backspace);
        EXPECT_EQ(form->folder(), root);
        chooseNextType(form); // from the last entry nothing changes
        input::key(form->ComboBoxFileType, Qt::Key_Up);
        processEvents();
        EXPECT_EQ(dialog->FilterIndex(), 1);
        clickItem(form, "map.lmu");
        input::key(form->ListViewFiles, Qt::Key_Escape);
    });
    EXPECT_FALSE(dialog->Execute());
    EXPECT_EQ(dialog->log, (Names{"show", "folder ", "select Hero.BMP", "folder Sub/", "folder ",
                                  "type 1", "select map.lmu", "close"}));
    // While the dialog ran it reported "map.lmu" and type 1, as the log shows. Cancelling brings
    // back the name and the index set before Execute and leaves the list of files empty.
    EXPECT_EQ(dialog->FileName(), root + "Hero.BMP");
    EXPECT_EQ(dialog->Files()->Count(), 0);
    EXPECT_EQ(dialog->FilterIndex(), 2);
    EXPECT_EQ(GetCurrentDir(), "/");
}

TEST_F(FileDialogs, CanCloseRefusingKeepsTheDialogOpenAndTheBoxesAnswerTheOptions) {
    Owned<TLoggedOpenDialog> dialog(TLoggedOpenDialog::Create(nullptr));
    dialog->root = root;
    dialog->SetInitialDir(root);
    dialog->SetOptions({ofNoChangeDir, ofShowHelp});
    dialog->SetHelpContext(177);
    dialog->SetFilter("Text|*.txt|Maps|*.lmu");
    dialog->SetFilterIndex(9); // beyond the entries: the last one shows
    int asked = 0;
    // Refuses the first attempt and allows the second.
    dialog->allowClose = [&] { return ++asked > 1; };
    std::vector<unsigned> helpAsked;
    // The help handler belongs to the whole process and captures the local vector, so the previous
    // one has to be put back before this test ends.
    const platform::HelpHandler previous =
        platform::setHelpHandler([&](void*, const std::string&, unsigned command, uintptr_t data) {
            helpAsked.push_back(command);
            helpAsked.push_back(static_cast<unsigned>(data));
            return true;
        });
    whileOpen(*dialog, [&](TFileDialogForm* form) {
        EXPECT_TRUE(form->ButtonHelp->Visible());
        input::click(form->ButtonHelp, 5, 5);
        input::click(form->CheckBoxReadOnly, 5, 5);
        // Accepting a name does not depend on the type shown: a text file may be typed while the
        // maps are listed. It is refused by the hook alone, and the modal result has to fall back
        // to mrNone for the dialog to stay open.
        typeAndEnter(form, "notes.txt");
        EXPECT_TRUE(form->Showing());
        EXPECT_EQ(form->ModalResult(), mrNone);
        typeAndEnter(form, "map.lmu");
    });
    EXPECT_TRUE(dialog->Execute());
    platform::setHelpHandler(previous);
    EXPECT_EQ(dialog->log, (Names{"show", "folder ", "canclose notes.txt refused",
                                  "canclose map.lmu", "close"}));
    EXPECT_EQ(dialog->FileName(), root + "map.lmu");
    // Ticking the box during the run comes back to the caller as an option.
    EXPECT_TRUE(dialog->Options().Contains(ofReadOnly));
    // The index of 9 has become the entry that was in use.
    EXPECT_EQ(dialog->FilterIndex(), 2);
    EXPECT_EQ(helpAsked, (std::vector<unsigned>{platform::HelpContext, 177}));
}

TEST_F(FileDialogs, SaveAsksBeforeReplacingAndTakesTheChosenTypesExtension) {
    Owned<TSaveDialog> dialog(TSaveDialog::Create(nullptr));
    dialog->SetFilter("地图|*.lmu|文本|*.txt"_ansi);
    dialog->SetDefaultExt(".lmu");
    dialog->SetInitialDir(root);
    dialog->SetOptions({ofOverwritePrompt, ofHideReadOnly});
    // The answers are used up in order: No for the first name, Yes for the second.
    platform::ScriptedMessageBoxes boxes{platform::IDNO, platform::IDYES};
    whileOpen(*dialog, [&](TFileDialogForm* form) {
        EXPECT_EQ(form->Caption(), "Save As");
        EXPECT_EQ(form->ButtonOpen->Caption(), "&Save");
        EXPECT_EQ(form->BorderStyle(), bsDialog);
        // The name has no extension, so the one of the chosen type is added before the check for
        // an existing file: "map" becomes "map.lmu".
        typeAndEnter(form, "map"); // map.lmu exists: No keeps the dialog open
        EXPECT_TRUE(form->Showing());
        chooseNextType(form);
        // Now the second type is chosen, so "notes" becomes "notes.txt" although the default
        // extension is still lmu.
        typeAndEnter(form, "notes"); // notes.txt exists: Yes replaces it
    });
    EXPECT_TRUE(dialog->Execute());
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].text, "map.lmu already exists.\nDo you want to replace it?");
    EXPECT_EQ(boxes.shown()[0].caption, "Save As");
    EXPECT_EQ(boxes.shown()[0].buttons, platform::MessageBoxButtons::YesNo);
    EXPECT_EQ(boxes.shown()[0].defaultButton, 1);
    EXPECT_EQ(boxes.shown()[1].text, "notes.txt already exists.\nDo you want to replace it?");
    EXPECT_EQ(dialog->FileName(), root + "notes.txt");
    EXPECT_EQ(dialog->FilterIndex(), 2);
    // Set because the name ends in txt, which differs from the default extension lmu.
    EXPECT_TRUE(dialog->Options().Contains(ofExtensionDifferent));
}

struct OptionCase {
    const char* what;
    // Picks a save dialog instead of an open dialog. The rest of the row is handled alike for
    // both.
    bool save;
    TOpenOptions options;
    const char* defaultExt;
    const char* typed; // '$' stands for the scratch folder
    // One answer for each box the case expects, and the number of boxes shown is compared on its
    // own. A case with no boxes lists none.
    std::vector<int> answers;
    size_t boxes;
    const char* chosen; // relative to the scratch folder; null: the dialog stays open
};

TEST_F(FileDialogs, OptionsDecideWhichTypedNamesAreTaken) {
    using platform::IDNO;
    using platform::IDOK;
    using platform::IDYES;
    const OptionCase cases[] = {
        {"a missing file is refused",
         false,
         {ofFileMustExist},
         "",
         "missing.bmp",
         {IDOK},
         1,
         nullptr},
        {"a missing folder is refused",
         false,
         {ofPathMustExist},
         "",
         "nowhere/x.txt",
         {IDOK},
         1,
         nullptr},
        {"creating is declined", false, {ofCreatePrompt}, "", "fresh.txt", {IDNO}, 1, nullptr},
        {"creating is accepted", false, {ofCreatePrompt}, "", "fresh.txt", {IDYES}, 1, "fresh.txt"},
        {"a read-only file is refused",
         false,
         {ofNoReadOnlyReturn},
         "",
         "locked.txt",
         {IDOK},
         1,
         nullptr},
        {"a read-only file is taken", false, {}, "", "locked.txt", {}, 0, "locked.txt"},
        {"another case names the file on disk", false, {}, "", "NOTES.TXT", {}, 0, "notes.txt"},
        {"an existing name keeps no extension", false, {}, "txt", "README", {}, 0, "README"},
        {"a missing name gets the extension", false, {}, "txt", "notes", {}, 0, "notes.txt"},
        {"a path with .. is resolved", false, {}, "", "Sub/../map.lmu", {}, 0, "map.lmu"},
        {"a new name gets the default extension", true, {}, "lmu", "newmap", {}, 0, "newmap.lmu"},
        {"an absolute path", false, {}, "", "$Sub/inner.png", {}, 0, "Sub/inner.png"},
        {"a quoted name", false, {}, "", "\"notes.txt\"", {}, 0, "notes.txt"},
        {"replacing is declined", true, {ofOverwritePrompt}, "", "map.lmu", {IDNO}, 1, nullptr},
        {"replacing is accepted", true, {ofOverwritePrompt}, "", "map.lmu", {IDYES}, 1, "map.lmu"},
    };
    for (const OptionCase& c : cases) {
        SCOPED_TRACE(c.what);
        Owned<TOpenDialog> dialog(c.save ? TSaveDialog::Create(nullptr)
                                         : TOpenDialog::Create(nullptr));
        dialog->SetInitialDir(root);
        dialog->SetDefaultExt(c.defaultExt);
        // Added to each case so that accepting a name does not move the process's current folder,
        // on which later cases might depend.
        dialog->SetOptions(c.options + TOpenOptions{ofNoChangeDir});
        platform::ScriptedMessageBoxes boxes;
        for (int answer : c.answers) {
            boxes.addAnswer(answer);
        }
        std::string typed = c.typed;
        // The scratch path is not known when the table is built, so an absolute path is put
        // together here: "$Sub/inner.png" becomes root + "Sub/inner.png".
        if (typed[0] == '$') {
            typed = root + typed.substr(1);
        }
        whileOpen(*dialog, [&](TFileDialogForm* form) { typeAndEnter(form, typed); });
        // When a name is refused the dialog is still open after the last step. The run then ends
        // like a cancel: Execute returns false and FileName stays empty, as it was at the start.
        EXPECT_EQ(dialog->Execute(), c.chosen != nullptr);
        EXPECT_EQ(boxes.shown().size(), c.boxes);
        EXPECT_EQ(dialog->FileName(), c.chosen != nullptr ? root + c.chosen : String());
    }
}

TEST_F(FileDialogs, SeveralFilesAreChosenWithMultiSelect) {
    Owned<TOpenDialog> dialog(TOpenDialog::Create(nullptr));
    dialog->SetInitialDir(root);
    dialog->SetFilter("Text|*.txt;*.lmu");
    dialog->SetOptions({ofAllowMultiSelect, ofHideReadOnly, ofNoChangeDir});
    whileOpen(*dialog, [&](TFileDialogForm* form) {
        clickItem(form, "locked.txt");
        // The extra argument extends the selection from the item clicked before, so "map.lmu",
        // which lies between the two, is chosen too. Several names are shown in quotes, separated
        // by spaces.
        clickItem(form, "notes.txt", true);
        EXPECT_EQ(form->EditFileName->Text(), "\"locked.txt\" \"map.lmu\" \"notes.txt\"");
        input::click(form->ButtonOpen, 5, 5);
    });
    EXPECT_TRUE(dialog->Execute());
    // With several files chosen, FileName is the first of them and Files holds them all with full
    // paths.
    EXPECT_EQ(dialog->FileName(), root + "locked.txt");
    ASSERT_EQ(dialog->Files()->Count(), 3);
    EXPECT_EQ(dialog->Files()->Strings(2), root + "notes.txt");
}

// A descendant that shows a panel of its own beside the list and moves the window, as the
// editor's centred dialogs do.
class TTemplateDialog : public TOpenDialog {
    VCL_CLASS(TTemplateDialog, TOpenDialog)
public:
    using TOpenDialog::TOpenDialog;
    TPoint placeAt{7, 9};
    // What DoShow finds is copied into these fields because the test looks at it after the window
    // has closed, when the template no longer has a parent.
    TRect staticRect;
    TWinControl* templateParent = nullptr;
    TRect templateBounds;

protected:
    void DoShow() override {
        staticRect = GetStaticRect();
        templateParent = Template()->Parent();
        templateBounds = Template()->BoundsRect();
        // The window already exists in this hook, so moving it here settles where it appears. Its
        // width and height are passed back unchanged.
        TCustomForm* window = DialogWindow();
        window->SetBounds(placeAt.X, placeAt.Y, window->Width(), window->Height());
        TOpenDialog::DoShow();
    }
};

VCL_PUBLISH(TTemplateDialog, "DialogsTest") {}

TEST_F(FileDialogs, ATemplateShowsBesideTheStandardControlsAndDoShowPlacesTheWindow) {
    Owned<TTemplateDialog> dialog(TTemplateDialog::Create(nullptr));
    // The dialog owns the panel but the test still deletes it below, which takes it off its owner
    // first.
    auto* panel = new TPanel(dialog.get());
    panel->SetBounds(0, 0, 120, 300);
    dialog->SetTemplate(panel);
    dialog->SetInitialDir(root);
    TPoint shownAt;
    TSize client;
    whileOpen(*dialog, [&](TFileDialogForm* form) {
        // Copied while the dialog is open, since the form is gone when Execute returns.
        shownAt = TPoint{form->Left(), form->Top()};
        client = TSize{form->ClientWidth(), form->ClientHeight()};
        EXPECT_TRUE(panel->Showing());
    });
    // The steps choose nothing, so the run ends as a cancel.
    EXPECT_FALSE(dialog->Execute());
    EXPECT_EQ(shownAt, (TPoint{7, 9}));
    EXPECT_EQ(dialog->staticRect, Rect(0, 0, 428, 300));
    EXPECT_NE(dialog->templateParent, nullptr);
    // The standard controls take a width of 428 and the template stands to their right: 428 + 120
    // = 548, which is also the client width of the window.
    EXPECT_EQ(dialog->templateBounds, Rect(428, 0, 548, 300));
    EXPECT_EQ(client, (TSize{548, 300}));
    // The template lives on with the dialog, off the closed window.
    EXPECT_EQ(panel->Parent(), nullptr);
    EXPECT_EQ(dialog->Template(), panel);
    delete panel;
    // The dialog hears of the panel's end and drops its pointer, so no later run can show a
    // deleted template.
    EXPECT_EQ(dialog->Template(), nullptr);
}

TEST_F(FileDialogs, ThePictureDialogPreviewsWhatLoadsAndStaysOpenForWhatDoesNot) {
    Owned<TOpenPictureDialog> dialog(TOpenPictureDialog::Create(nullptr));
    dialog->SetInitialDir(root);
    dialog->SetFilter("Bitmaps (*.bmp)|*.bmp");
    dialog->SetOptions({ofHideReadOnly, ofNoChangeDir});
    // Lies in the scratch folder but is a png, so it cannot turn up among the bitmaps listed.
    const std::string picture = folder_.file("preview.png");
    TPoint centre;
    whileOpen(*dialog, [&](TFileDialogForm* form) {
        EXPECT_EQ(dialog->PicturePanel->Parent(), form);
        EXPECT_EQ(dialog->PicturePanel->BoundsRect(),
                  Rect(428, 4, form->ClientWidth(), form->ClientHeight()));
        EXPECT_EQ(dialog->PictureLabel->Caption(), "Image");
        clickItem(form, "Hero.BMP");
        EXPECT_EQ(dialog->PictureLabel->Caption(), "Image (16x8)");
        EXPECT_EQ(dialog->Picture()->Width(), 16);
        // Gives the preview time to paint before the window is captured.
        processEvents();
        const TPoint middle{dialog->PaintBox->Width() / 2, dialog->PaintBox->Height() / 2};
        // The saved image starts at the form's client origin, while the paint box sits inside
        // nested panels. Going through screen coordinates gives its centre relative to the form,
        // whatever the nesting.
        const TPoint onScreen = dialog->PaintBox->ClientToScreen(middle);
        const TPoint origin = form->ClientToScreen(TPoint{0, 0});
        centre = TPoint{onScreen.X - origin.X, onScreen.Y - origin.Y};
        // Has to come before the next click, because selecting a file that does not load empties
        // the preview.
        SaveWindowImage(form, ansiFromUtf8(picture));
        clickItem(form, "broken.bmp");
        EXPECT_EQ(dialog->PictureLabel->Caption(), "Image");
        EXPECT_EQ(dialog->Picture()->Graphic(), nullptr);
        EXPECT_TRUE(form->Showing());
    });
    EXPECT_FALSE(dialog->Execute());
    // The picture sits unscaled in the middle of the preview box.
    const QImage shot(QString::fromStdString(picture));
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.pixelColor(centre.X, centre.Y), QColor(255, 0, 0));
    // Unscaled, the 16x8 bitmap reaches 8 pixels left of the centre and 4 above it. Its right and
    // bottom edges are exclusive, so -8,-4 is still red while 9 to the left and 4 below are not.
    EXPECT_EQ(shot.pixelColor(centre.X - 8, centre.Y - 4), QColor(255, 0, 0));
    EXPECT_NE(shot.pixelColor(centre.X - 9, centre.Y), QColor(255, 0, 0));
    EXPECT_NE(shot.pixelColor(centre.X, centre.Y + 4), QColor(255, 0, 0));
    // Optional: a copy is kept when the variable names a folder, and the outcome of the test does
    // not depend on it.
    if (const char* keep = std::getenv("QUESTLOOM_KEEP_SHOTS")) {
        shot.save(QString::fromStdString(std::string(keep) + "/picture-dialog.png"));
    }
}

TEST(Dialogs, DialogsOnAFormResourceGetTheirOwnComponents) {
    const char* text = R"(object Host: TForm
  object PictureDialog1: TOpenPictureDialog
    Filter = 'Bitmaps|*.bmp'
    Options = [ofHideReadOnly, ofFileMustExist]
  end
  object PictureDialog2: TOpenPictureDialog
  end
  object SaveDialog1: TSaveDialog
    DefaultExt = 'lmu'
  end
end
)";
    Owned<TForm> form(TForm::Create(nullptr, TCreateNew{}));
    ReadComponentResource(form.get(), parseFormText(text, "Host.form"), "Host.form");
    auto* first = dynamic_cast<TOpenPictureDialog*>(form->FindComponent("PictureDialog1"));
    auto* second = dynamic_cast<TOpenPictureDialog*>(form->FindComponent("PictureDialog2"));
    auto* save = dynamic_cast<TSaveDialog*>(form->FindComponent("SaveDialog1"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(first->Filter(), "Bitmaps|*.bmp");
    EXPECT_EQ(first->Options(), (TOpenOptions{ofHideReadOnly, ofFileMustExist}));
    EXPECT_EQ(save->DefaultExt(), "lmu");
    // Each dialog owns a preview panel of its own, which has no parent until the dialog runs. The
    // second dialog has no properties in the resource and must be complete all the same.
    for (TOpenPictureDialog* dialog : {first, second}) {
        ASSERT_NE(dialog->PicturePanel, nullptr);
        EXPECT_EQ(dialog->PicturePanel->Owner(), dialog);
        EXPECT_EQ(dialog->PicturePanel->Parent(), nullptr);
        EXPECT_EQ(dialog->PaintPanel->Parent(), dialog->PicturePanel);
        EXPECT_EQ(dialog->PaintBox->Parent(), dialog->PaintPanel);
        EXPECT_EQ(dialog->PictureLabel->Caption(), "Image");
    }
    EXPECT_NE(first->PaintBox, second->PaintBox);
    // Made without Create, the dialog has not read its preview and says so.
    TOpenPictureDialog bare(nullptr);
    EXPECT_EQ(bare.PicturePanel, nullptr);
    EXPECT_THROW(bare.Execute(), EInvalidOperation);
}

TEST(Dialogs, FiltersSplitIntoEntriesAndPatterns) {
    struct Case {
        String filter;
        std::vector<TFileFilterEntry> entries;
    };
    // The parser has to step over whole characters. Going byte by byte it would split the text in
    // the middle of this one.
    const String dbcs = "\xB0\x7C"; // a double-byte character whose second byte is '|'
    // The rows after the first cover loose input: a closing '|' adds no entry, spaces around
    // patterns and empty patterns are dropped, and a text without patterns after it, like "B" or
    // "Text only", yields no entry.
    const Case cases[] = {
        {"Pictures (*.png;*.bmp)|*.png;*.bmp|All|*.*",
         {{"Pictures (*.png;*.bmp)", {"*.png", "*.bmp"}}, {"All", {"*.*"}}}},
        {"Maps|*.lmu|", {{"Maps", {"*.lmu"}}}},
        {"A| *.a ; ;*.b |B", {{"A", {"*.a", "*.b"}}}},
        {"Text only", {}},
        {"", {}},
        {dbcs + "|*.x", {{dbcs, {"*.x"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        const std::vector<TFileFilterEntry> entries = parseFileFilter(c.filter);
        // Stops here on a different count, because the loop below indexes both lists with the same
        // number.
        ASSERT_EQ(entries.size(), c.entries.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].Text, c.entries[i].Text);
            EXPECT_EQ(entries[i].Patterns, c.entries[i].Patterns);
        }
    }
    EXPECT_TRUE(fileMatchesPatterns("HERO.Bmp", {"*.png", "*.bmp"}));
    EXPECT_TRUE(fileMatchesPatterns("英雄.PNG"_ansi, {"*.png"}));
    EXPECT_FALSE(fileMatchesPatterns("notes.txt", {"*.bmp"}));
    const TFileFilterEntry png{"PNG", {"*.png"}};
    const TFileFilterEntry any{"All", {"*.*"}};
    const TFileFilterEntry wild{"Some", {"*.b?p"}};
    // The chosen type decides when its pattern ends in a plain extension. With wildcards in it, or
    // with no type at all, the default is used, freed of its leading dot. An empty default
    // switches the extension off, even for a type that has one.
    EXPECT_EQ(defaultExtensionFor(&png, ".bmp"), "png");
    EXPECT_EQ(defaultExtensionFor(&any, ".bmp"), "bmp");
    EXPECT_EQ(defaultExtensionFor(&wild, "lmu"), "lmu");
    EXPECT_EQ(defaultExtensionFor(nullptr, "lmu"), "lmu");
    EXPECT_EQ(defaultExtensionFor(&png, ""), "");
}

TEST(Dialogs, PicturesFitTheirPreviewBox) {
    struct Case {
        int width, height, boxWidth, boxHeight;
        TRect expected;
    };
    // Large pictures shrink by one factor for both sides, small ones are not enlarged, and odd
    // remainders round down. For example, 400x100 in 100x100 is scaled by a quarter to 100x25, and
    // (100 - 25) / 2 gives a top of 37 and a bottom of 62. For 1000x1 a tenth would leave no
    // height, so 1 is kept, at (100 - 1) / 2 = 49.
    const Case cases[] = {
        {16, 8, 100, 50, Rect(42, 21, 58, 29)},     // fits: unscaled, centred
        {100, 50, 100, 50, Rect(0, 0, 100, 50)},    // exactly the box
        {400, 100, 100, 100, Rect(0, 37, 100, 62)}, // wide: full width
        {100, 400, 100, 100, Rect(37, 0, 62, 100)}, // tall: full height
        {300, 300, 100, 50, Rect(25, 0, 75, 50)},   // square in a wide box
        {1000, 1, 100, 100, Rect(0, 49, 100, 50)},  // never thinner than a pixel
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fitPictureRect(c.width, c.height, c.boxWidth, c.boxHeight), c.expected)
            << c.width << "x" << c.height << " in " << c.boxWidth << "x" << c.boxHeight;
    }
}

} // namespace
