/*
 * Runs the library's window routines on real forms and controls: centring, moving, reading and
 * replacing texts, finding child windows and setting icons. Forms are built by the helpers, passed
 * to the routines as handles, and the outcome is read back from the form itself. The fixture
 * registers a main form with Application because several routines fall back on it when they are
 * given no window.
 */
#include "OstrelTestSupport.h"
#include "OwnedObject.h"
#include "ostrel/EditorAccess.h"
#include "ostrel/common/WindowRoutines.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Icon.h"
#include "vcl/widgets/Application.h"
#include "vcl/widgets/Button.h"
#include "vcl/widgets/Edit.h"
#include "vcl/widgets/Form.h"
#include "vcl/widgets/Panel.h"
#include "vcl/widgets/SystemMetrics.h"
#include "vcl/widgets/WindowFunctions.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

using namespace ostrel;

namespace {

WindowHandle handleOf(TWinControl* control) {
    // In the VCL, asking for Handle also creates the window if there is none yet, so a form that
    // was never shown can be used.
    return reinterpret_cast<WindowHandle>(control->Handle());
}

Owned<TForm> makeForm(const char* caption, int left, int top, int width, int height) {
    Owned<TForm> form(TForm::Create(nullptr, TCreateNew{}));
    // Without a border there is no frame to disturb the bounds, which the tests compare to the
    // pixel.
    form->SetBorderStyle(bsNone);
    form->SetCaption(caption);
    form->SetBounds(left, top, width, height);
    return form;
}

template <class T>
T* addControl(TWinControl* parent, const char* caption, int tag) {
    // A form made without an owner becomes the owner itself, while a control on a panel gets the
    // panel's owner. Either way the form owns the control and frees it, however deep it is nested.
    auto* control = new T(parent->Owner() != nullptr ? parent->Owner() : parent);
    control->SetCaption(caption);
    control->SetTag(tag);
    control->SetBounds(8, 8, 75, 25);
    control->SetParent(parent);
    return control;
}

Owned<TIcon> iconOfSize(int size) {
    TBitmap bitmap;
    bitmap.SetWidth(size);
    bitmap.SetHeight(size);
    bitmap.Canvas()->Brush()->SetColor(clRed);
    bitmap.Canvas()->FillRect(Rect(0, 0, size, size));
    Owned<TIcon> icon(new TIcon);
    icon->Assign(&bitmap);
    return icon;
}

// The library's window routines on the editor's own windows, through the operations the
// editor hands over.
class EditorWindows : public ::testing::Test {
protected:
    // Built with the fixture object, so it exists before SetUp runs and outlives TearDown, which
    // takes it away from Application first.
    Owned<TForm> main = makeForm("Questloom", 100, 50, 640, 480);

    void SetUp() override {
        useTestHost();
        Application->SetMainForm(main.get());
    }
    void TearDown() override { Application->SetMainForm(nullptr); }
};

TEST_F(EditorWindows, CentreDialogsOverTheMainFormOrTheDesktop) {
    Owned<TForm> dialog = makeForm("What's new", 0, 0, 300, 200);
    EXPECT_EQ(GetMainFormHandle(), handleOf(main.get()));
    EXPECT_EQ(GetMainFormOwner(), handleOf(main.get()))
        << "the application window is the main form's";

    // A hidden main form gives way to the desktop.
    CenterWindowOnParent(handleOf(dialog.get()));
    EXPECT_EQ(dialog->BoundsRect(), Bounds((GetSystemMetrics(SM_CXSCREEN) - 300) / 2,
                                           (GetSystemMetrics(SM_CYSCREEN) - 200) / 2, 300, 200));

    main->Show();
    // The window becomes visible through the event loop, so events are pumped for up to 100 rounds
    // of about 10 ms at most, and the ASSERT below reports a window that never came.
    for (int i = 0; i < 100 && !IsWindowVisible(main->Handle()); ++i) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    ASSERT_TRUE(IsWindowVisible(main->Handle()));
    // The odd height leaves (480 - 201) / 2 = 139.5 above the dialog, which brings rounding into
    // play. Sideways the sum is whole: 100 + (640 - 300) / 2 = 270.
    dialog->SetHeight(201);
    CenterWindowOnParent(handleOf(dialog.get()));
    // 50 + 139.5 rounds to the even 190.
    EXPECT_EQ(dialog->BoundsRect(), Bounds(270, 190, 300, 201));
    // The four numbers are edges and not a size: this gives a window 200 wide and 100 high.
    MoveWindowRect(handleOf(dialog.get()), {10, 20, 210, 120});
    EXPECT_EQ(dialog->BoundsRect(), Rect(10, 20, 210, 120));
    main->Hide();
}

TEST_F(EditorWindows, ReadAndChangeTheTextsOfWindowsAndDialogItems) {
    Owned<TForm> dialog = makeForm("What's new from X.XX to Y.YY", 0, 0, 300, 200);
    auto* panel = addControl<TPanel>(dialog.get(), "", 0);
    // The edit sits on the panel, two levels below the dialog, so the lookups by number and by
    // class have to search deeper than direct children. The tag 1002 serves as its item number.
    auto* notes = addControl<TEdit>(panel, "v1.12a: notes", 1002);
    auto* ok = addControl<TButton>(dialog.get(), "OK", 1);
    const WindowHandle window = handleOf(dialog.get());

    ReplaceInWindowText(window, "X.XX", "1.10");
    ReplaceInWindowText(window, "Y.YY", "1.12a");
    EXPECT_EQ(dialog->Caption(), "What's new from 1.10 to 1.12a");
    EXPECT_EQ(GetWindowTextString(window), "What's new from 1.10 to 1.12a");
    EXPECT_EQ(GetDlgItemTextString(window, 1002), "v1.12a: notes");
    // No control has the number 1003, and a missing item reads as empty text.
    EXPECT_EQ(GetDlgItemTextString(window, 1003), "");
    EXPECT_EQ(GetClassNameString(handleOf(notes)), "TEdit");
    EXPECT_EQ(GetAtomNameString(GlobalAddAtom("MerelDialog")), "MerelDialog");

    EXPECT_EQ(FindChildWindow("TButton", "OK", window), handleOf(ok));
    EXPECT_EQ(FindChildWindow("TEdit", "v1.12a: notes", window), handleOf(notes));
    EXPECT_EQ(FindChildWindow("TButton", "OK"), 0u) << "the dialog is not inside the main form";
    // The same search without a parent finds a button as soon as the main form holds one, which
    // shows where it looks by default.
    auto* mainOk = addControl<TButton>(main.get(), "OK", 0);
    EXPECT_EQ(FindChildWindow("TButton", "OK"), handleOf(mainOk));
}

TEST_F(EditorWindows, GiveTheMainFormItsIcons) {
    Owned<TIcon> big = iconOfSize(32);
    Owned<TIcon> small = iconOfSize(16);
    // The handles are the addresses of the two TIcon objects, which stay owned by this test until
    // its end.
    SetAppIcons(reinterpret_cast<IconHandle>(big.get()), reinterpret_cast<IconHandle>(small.get()));
    const QList<QSize> sizes = main->widget()->windowIcon().availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(32, 32))) << sizes.size();
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
}

} // namespace
