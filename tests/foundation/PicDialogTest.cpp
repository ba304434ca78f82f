/*
 * Drives the open, save and picture dialogs as a user would and checks where they appear, what
 * they ask and what the preview paints. Each dialog test hands whileOpen a lambda first and then
 * calls Execute; the lambda acts on the open TFileDialogForm and stores rectangles or images in
 * locals that are checked once Execute has returned. The fixture supplies a scratch folder of
 * sample files, an owner form and a guard against unplanned message boxes. The last test needs no
 * window and checks PreviewPictureRect with plain numbers.
 */
#include "foundation/PicDialog.h"

#include "DialogCentre.h"
#include "FileDialogInput.h"
#include "HostForm.h"
#include "ScratchFolder.h"
#include "WidgetInput.h"
#include "platform/widgets/MessageBox.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/FileNames.h"
#include "vcl/core/FileRoutines.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/Picture.h"
#include "vcl/widgets/Application.h"
#include "vcl/widgets/Button.h"
#include "vcl/widgets/ComboBox.h"
#include "vcl/widgets/FileDialogForm.h"
#include "vcl/widgets/HintWindow.h"
#include "vcl/widgets/Label.h"
#include "vcl/widgets/PaintBox.h"
#include "vcl/widgets/Panel.h"
#include "vcl/widgets/Screenshot.h"
#include "vcl/widgets/WindowFunctions.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace {

using namespace file_dialog_input;

// Counts notifications, so a test can tell a missing event from a doubled one.
struct Counter : TObject {
    int count = 0;
    void changed(TObject*) { ++count; }
};

// A folder with a small picture, a large square one, a file that is no picture and a folder;
// the dialogs belong to a form as the material manager's do.
class PictureDialogs : public testing::Test {
protected:
    void SetUp() override {
        root = IncludeTrailingPathDelimiter(ansiFromUtf8(folder_.path()));
        writeBitmap(root + "Small.bmp", 16, 8, clRed);
        writeBitmap(root + "Square.bmp", 300, 300, clBlue);
        // The name passes a *.bmp filter but the four bytes are no bitmap, so the file can be
        // selected and then fails to load.
        testing_support::writeFileBytes(folder_.file("notes.bmp"), {'n', 'o', 't', 'e'});
        CreateDir(root + "Sub");
        owner.form->SetBorderStyle(bsSizeable);
        owner.form->Show();
    }

    /** The window's pixels, kept as a file for a look when QUESTLOOM_KEEP_SHOTS is set. */
    QImage shot(TFileDialogForm* form, const std::string& name) {
        const std::string file = folder_.file(name + ".png");
        SaveWindowImage(form, ansiFromUtf8(file));
        // Reads the saved file back, so the tests look at what was really written. A failed load
        // leaves a null image, which callers must rule out before reading pixels.
        QImage image(QString::fromStdString(file));
        if (const char* keep = std::getenv("QUESTLOOM_KEEP_SHOTS")) {
            image.save(QString::fromStdString(std::string(keep) + "/" + name + ".png"));
        }
        return image;
    }

    // Declared first and so destroyed last, after the owner form and the message box guard.
    testing_support::ScratchFolder folder_;
    // A message box nobody expects fails the test instead of waiting for a user.
    platform::ScriptedMessageBoxes unexpectedBoxes_;
    HostForm owner;
    String root;
};

TEST_F(PictureDialogs, CentredDialogsOpenOverTheirOwnerInsideTheScreen) {
    const int right = GetSystemMetrics(SM_CXSCREEN);
    // The second owner is 500 wide and starts 250 before the right edge, so its centre lies on
    // that edge. A dialog simply centred over it would hang half off the screen, which makes this
    // the case that needs moving back inside.
    const TRect owners[] = {Bounds(100, 60, 600, 480), Bounds(right - 250, 200, 500, 400)};
    for (const bool save : {false, true}) {
        for (const TRect& bounds : owners) {
            SCOPED_TRACE(std::to_string(bounds.Left) + (save ? " save" : " open"));
            owner.form->SetBoundsRect(bounds);
            Owned<TCenterOpenDialog> dialog(save ? TCenterSaveDialog::Create(owner.form.get())
                                                 : TCenterOpenDialog::Create(owner.form.get()));
            dialog->SetInitialDir(root);
            TRect place;
            whileOpen(*dialog, [&](TFileDialogForm* form) {
                // The rectangle has to be taken here, while the window exists; the comparison
                // waits until Execute returns.
                GetWindowRect(form->Handle(), place);
                EXPECT_EQ(form->Caption(), save ? "Save As" : "Open");
                // Of fixed size.
                EXPECT_EQ(form->BorderStyle(), bsDialog);
            });
            EXPECT_FALSE(dialog->Execute());
            EXPECT_EQ(place, expectedCentre(owner.form->BoundsRect(), place));
        }
    }
    // Without an owner form: over the main form.
    owner.form->SetBoundsRect(owners[1]);
    // Application is shared by the tests in the process, so the main form is remembered and put
    // back before the last check.
    TCustomForm* main = Application->MainForm();
    Application->SetMainForm(owner.form.get());
    Owned<TCenterOpenDialog> dialog(TCenterOpenDialog::Create(nullptr));
    TRect place;
    whileOpen(*dialog, [&](TFileDialogForm* form) { GetWindowRect(form->Handle(), place); });
    EXPECT_FALSE(dialog->Execute());
    Application->SetMainForm(main);
    EXPECT_EQ(place, expectedCentre(owner.form->BoundsRect(), place));
}

TEST_F(PictureDialogs, TheSaveDialogAsksBeforeReplacingAFile) {
    Owned<TCenterSaveDialog> dialog(TCenterSaveDialog::Create(owner.form.get()));
    dialog->SetInitialDir(root);
    // ofNoChangeDir keeps the dialog from altering the process's current directory, which would
    // outlast this test.
    dialog->SetOptions(dialog->Options() + TOpenOptions{ofNoChangeDir});
    // The answers are used in order: No for the first Enter, Yes for the second. The size check
    // after Execute then proves that the question came up both times.
    platform::ScriptedMessageBoxes boxes{platform::IDNO, platform::IDYES};
    whileOpen(*dialog, [&](TFileDialogForm* form) {
        EXPECT_EQ(form->ButtonOpen->Caption(), "&Save");
        typeAndEnter(form, "Small.bmp"); // No: the dialog stays
        EXPECT_TRUE(form->Showing());
        typeAndEnter(form, "Small.bmp");
    });
    EXPECT_TRUE(dialog->Execute());
    EXPECT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(dialog->FileName(), root + "Small.bmp");
}

TEST_F(PictureDialogs, ThePreviewShowsWhatTheUserSelects) {
    owner.form->SetBounds(40, 30, 600, 420);
    Owned<TOpenPictureDialogEx> dialog(TOpenPictureDialogEx::Create(owner.form.get()));
    dialog->SetInitialDir(root);
    dialog->SetFilter("Bitmaps (*.bmp)|*.bmp");
    dialog->SetOptions({ofHideReadOnly, ofNoChangeDir});
    QImage small;
    QImage square;
    QImage none;
    TRect box; // the paint box in the window's client coordinates
    TRect place;
    whileOpen(*dialog, [&](TFileDialogForm* form) {
        GetWindowRect(form->Handle(), place);
        // The preview fills the client area right of the standard controls, 4 pixels down.
        EXPECT_EQ(dialog->PicturePanel->Parent(), form);
        EXPECT_EQ(
            dialog->PicturePanel->BoundsRect(),
            Rect(dialog->GetStaticRect().Right, 4, form->ClientWidth(), form->ClientHeight()));
        EXPECT_EQ(dialog->PictureLabel->Caption(), "Image");
        // The paint box sits inside nested panels, so its origin goes through screen coordinates
        // to reach the form's client coordinates, in which the shots are read.
        const TPoint origin = form->ScreenToClient(dialog->PaintBox->ClientToScreen(Point(0, 0)));
        box = Bounds(origin.X, origin.Y, dialog->PaintBox->Width(), dialog->PaintBox->Height());
        // Taken before anything is selected, so it shows the empty preview.
        none = shot(form, "picture-dialog-none");
        clickItem(form, "Small.bmp");
        EXPECT_EQ(dialog->PictureLabel->Caption(), "Image (16x8)");
        small = shot(form, "picture-dialog-small");
        clickItem(form, "Square.bmp");
        EXPECT_EQ(dialog->PictureLabel->Caption(), "Image (300x300)");
        square = shot(form, "picture-dialog-square");
        clickItem(form, "notes.bmp");
        EXPECT_EQ(dialog->PictureLabel->Caption(), "Image");
        // The square picture was showing just before; a file that can't be read must clear it and
        // not leave it standing beside the plain label.
        EXPECT_EQ(dialog->Picture()->Graphic(), nullptr);
        doubleClickItem(form, "Sub");
        EXPECT_EQ(dialog->PictureLabel->Caption(), "Image");
    });
    EXPECT_FALSE(dialog->Execute());
    EXPECT_EQ(place, expectedCentre(owner.form->BoundsRect(), place));
    // These stop the test before pixels of a null image are read, for instance when the lambda
    // never got as far as the shots.
    ASSERT_FALSE(small.isNull());
    ASSERT_FALSE(square.isNull());
    ASSERT_FALSE(none.isNull());
    const QColor red(255, 0, 0);
    const QColor blue(0, 0, 255);
    // The small picture unscaled in the middle of the box.
    const TPoint middle{box.Left + (box.Width() - 16) / 2, box.Top + (box.Height() - 8) / 2};
    // First and last pixel of the 16 x 8 picture are red, and its neighbours to the left, right
    // and below are not, which pins both size and place. In a box of 153 x 257 the picture would
    // start 68 across and 124 down.
    EXPECT_EQ(small.pixelColor(middle.X, middle.Y), red);
    EXPECT_EQ(small.pixelColor(middle.X + 15, middle.Y + 7), red);
    EXPECT_NE(small.pixelColor(middle.X - 1, middle.Y), red);
    EXPECT_NE(small.pixelColor(middle.X + 16, middle.Y + 7), red);
    EXPECT_NE(small.pixelColor(middle.X, middle.Y + 8), red);
    // The square one across the box's width, as high, from its top-left corner.
    const int side = box.Width();
    // The two conditions make the next checks meaningful: the box must be narrower than the
    // picture, so that it is shrunk, and high enough for the last row of the shrunk square to be
    // visible.
    ASSERT_LT(side, 300);
    ASSERT_GE(box.Height(), side);
    EXPECT_EQ(square.pixelColor(box.Left, box.Top), blue);
    EXPECT_EQ(square.pixelColor(box.Left + side - 1, box.Top + side - 1), blue);
    EXPECT_NE(square.pixelColor(box.Left, box.Top + side), blue);
    // Nothing to show: the box's colour with the text in its middle.
    const QColor face = none.pixelColor(box.Left + 1, box.Top + 1);
    int textPixels = 0;
    for (int y = box.Top; y < box.Bottom; ++y) {
        for (int x = box.Left; x < box.Right; ++x) {
            if (none.pixelColor(x, y) != face) {
                ++textPixels;
                // Text may lie at most 24 pixels sideways and 9 pixels up or down from the middle.
                // The count after the loops guards against an empty box passing unnoticed.
                EXPECT_LT(std::abs((x - box.Left) - box.Width() / 2), 25) << x << "," << y;
                EXPECT_LT(std::abs((y - box.Top) - box.Height() / 2), 10) << x << "," << y;
            }
        }
    }
    EXPECT_GT(textPixels, 20);
}

TEST_F(PictureDialogs, OnlyARealChangeOfTypeIsReported) {
    Owned<TOpenPictureDialogEx> dialog(TOpenPictureDialogEx::Create(owner.form.get()));
    dialog->SetInitialDir(root);
    dialog->SetFilter("Bitmaps|*.bmp|All|*.*");
    Counter changes;
    dialog->OnTypeChange = MethodOf<&Counter::changed>(&changes);
    whileOpen(*dialog, [&](TFileDialogForm* form) {
        chooseNextType(form);
        EXPECT_EQ(changes.count, 1);
        // FilterIndex counts from 1, so the second of the two types is 2.
        EXPECT_EQ(dialog->FilterIndex(), 2);
        // The user opens the list and takes the type it shows again.
        auto* combo = qobject_cast<QComboBox*>(form->ComboBoxFileType->widget());
        // A failed ASSERT leaves only this lambda, not the whole test.
        ASSERT_NE(combo, nullptr);
        combo->showPopup();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // Return goes to the popup's list view, not the combo box, and accepts the row already
        // current. The list closes, yet the count must stay at 1.
        QApplication::sendEvent(combo->view(), &enter);
        processEvents();
        EXPECT_FALSE(form->ComboBoxFileType->DroppedDown());
        EXPECT_EQ(changes.count, 1);
        // Moves back to the first type, a real change, which shows that events still arrive after
        // the ignored choice.
        input::key(form->ComboBoxFileType, Qt::Key_Up);
        EXPECT_EQ(changes.count, 2);
    });
    EXPECT_FALSE(dialog->Execute());
}

TEST_F(PictureDialogs, ClosingHidesTheApplicationsHint) {
    Owned<TOpenPictureDialogEx> dialog(TOpenPictureDialogEx::Create(owner.form.get()));
    dialog->SetInitialDir(root);
    dialog->PaintBox->SetHint("Preview");
    dialog->PaintBox->SetShowHint(true);
    const int pause = Application->HintPause();
    // A pause of 1 lets the hint appear almost at once; the old value is put back before the
    // ASSERT, so a failure can't leave it changed.
    Application->SetHintPause(1);
    bool hintShown = false;
    whileOpen(*dialog, [&](TFileDialogForm* form) {
        const TPoint at =
            dialog->PaintPanel->ScreenToClient(dialog->PaintBox->ClientToScreen(Point(20, 20)));
        input::move(dialog->PaintPanel, at.X, at.Y);
        // Polls at most 50 times with 2 ms sleeps, handling events in between so the hint timer
        // can fire, and stops as soon as the hint is up.
        for (int i = 0; i < 50 && !hintShown; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            processEvents();
            hintShown =
                Application->hintWindow() != nullptr && Application->hintWindow()->hintShowing();
        }
        // Closes the dialog while the hint is still on show, which is the situation under test.
        form->SetModalResult(mrCancel);
    });
    EXPECT_FALSE(dialog->Execute());
    Application->SetHintPause(pause);
    ASSERT_TRUE(hintShown);
    EXPECT_FALSE(Application->hintWindow()->hintShowing());
}

TEST_F(PictureDialogs, AnOldStyleDialogShowsNoPreviewAndOneMadeWithoutItsResourceRefuses) {
    Owned<TOpenPictureDialogEx> dialog(TOpenPictureDialogEx::Create(owner.form.get()));
    dialog->SetInitialDir(root);
    dialog->SetOptions({ofOldStyleDialog, ofNoChangeDir});
    // Starts as true, so the test also fails if the lambda never runs.
    bool previewShown = true;
    whileOpen(*dialog,
              [&](TFileDialogForm*) { previewShown = dialog->PicturePanel->Parent() != nullptr; });
    EXPECT_FALSE(dialog->Execute());
    EXPECT_FALSE(previewShown);
    // Built with the plain constructor, not Create: the preview controls don't exist, and Execute
    // must throw instead of opening.
    TOpenPictureDialogEx bare(nullptr);
    EXPECT_EQ(bare.PicturePanel, nullptr);
    EXPECT_THROW(bare.Execute(), EInvalidOperation);
}

TEST(PicDialog, PicturesFitThePreviewBox) {
    struct Case {
        int width, height, boxWidth, boxHeight;
        TRect expected;
    };
    // A picture that fits is centred: 16 x 8 in 100 x 50 leaves (100 - 16) / 2 = 42 and (50 - 8) /
    // 2 = 21. A larger one starts at 0, 0 and is scaled along its longer side: 400 x 100 in a box
    // 100 wide becomes 100 x 100 * 100 / 400 = 25. A square goes by the width even where the box
    // is lower.
    const Case cases[] = {
        {16, 8, 100, 50, Rect(42, 21, 58, 29)},     // fits: unscaled, centred
        {100, 50, 100, 50, Rect(0, 0, 100, 50)},    // exactly the box
        {400, 100, 100, 100, Rect(0, 0, 100, 25)},  // wide: full width from the top-left
        {100, 400, 100, 100, Rect(0, 0, 25, 100)},  // tall: full height
        {300, 300, 153, 257, Rect(0, 0, 153, 153)}, // square: the width, as high
        {300, 300, 200, 100, Rect(0, 0, 200, 200)}, // square in a low box: cut at its bottom
        {301, 200, 100, 100, Rect(0, 0, 100, 66)},  // 66.45 rounds down
        {299, 200, 100, 100, Rect(0, 0, 100, 67)},  // 66.89 rounds up
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PreviewPictureRect(c.width, c.height, c.boxWidth, c.boxHeight), c.expected)
            << c.width << "x" << c.height << " in " << c.boxWidth << "x" << c.boxHeight;
    }
}

} // namespace
