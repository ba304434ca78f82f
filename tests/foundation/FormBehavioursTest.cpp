/*
 * Tests two components carried by a main form: one keeps the form's placement in the registry, the
 * other centres boxes and dialogs through a hook. Placement tests clear the editor's key, then
 * write or read a 44-byte record with the helpers below around a call of LoadPlacement or
 * SavePlacement. Centring tests queue a timer before opening a modal box, because that call
 * blocks; the timer measures the box and closes it. Both components come with the form when it is
 * read from its resource.
 */
#include "DialogCentre.h"
#include "FoundationTestSupport.h"
#include "HostForm.h"
#include "foundation/CBTHooker.h"
#include "foundation/FormArranger.h"
#include "platform/widgets/MessageBox.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/core/Endian.h"
#include "vcl/core/Registry.h"
#include "vcl/widgets/Application.h"
#include "vcl/widgets/Dialogs.h"
#include "vcl/widgets/Screen.h"
#include "vcl/widgets/SystemMetrics.h"
#include "vcl/widgets/WindowFunctions.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

// A main window as the editor's carries them: a dialog centring hook and a placement keeper.
class TFormMainWindowTest : public TForm {
    VCL_CLASS(TFormMainWindowTest, TForm)
public:
    using TForm::TForm;
    // Both pointers start null and are filled by name while the form is read, so each must match
    // its component's name and be published below. The form owns the components.
    TCBTHooker* CBTHooker1 = nullptr;
    TFormArranger* FormArranger1 = nullptr;
};

VCL_PUBLISH(TFormMainWindowTest, "FormBehavioursTest") {
    VCL_FIELD(CBTHooker1);
    VCL_FIELD(FormArranger1);
}

namespace {

using Placement = std::array<uint8_t, 44>;

// A key that does not open is not created, and the record comes back all zero, so its length field
// cannot pass for 44.
Placement storedPlacement() {
    TRegistry registry;
    Placement bytes{};
    if (registry.OpenKey("\\Software\\Quorvane\\Vornedit", false)) {
        EXPECT_EQ(registry.GetDataSize("FormVekMain_Placement"), 44);
        registry.ReadBinaryData("FormVekMain_Placement", bytes.data(), 44);
    }
    return bytes;
}

// The length argument only changes the first field; 44 bytes are written regardless. Passing 40
// thus makes a record whose stated length disagrees with its real size.
void storePlacement(Cardinal showCmd, const TRect& normal, Cardinal length = 44) {
    Placement bytes{};
    // Eleven 32-bit fields in the order of the Windows WINDOWPLACEMENT record: length, flags, show
    // command, minimised and maximised positions, then the normal rectangle as four edges. 11 * 4
    // gives the 44 bytes.
    const int32_t values[] = {static_cast<int32_t>(length), 0, static_cast<int32_t>(showCmd),
                              -1, -1, -1, -1, normal.Left, normal.Top, normal.Right,
                              normal.Bottom};
    for (int i = 0; i < 11; ++i) {
        putU32le(bytes.data() + 4 * i, static_cast<uint32_t>(values[i]));
    }
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("\\Software\\Quorvane\\Vornedit", true));
    registry.WriteBinaryData("FormVekMain_Placement", bytes.data(), 44);
}

// The index counts 32-bit fields, not bytes: 7 reads from byte 28, the left edge, and 10 from byte
// 40, the bottom edge.
int32_t field(const Placement& bytes, int index) {
    return getI32le(bytes.data() + 4 * index);
}

struct MainWindow {
    Owned<TFormMainWindowTest> form{TFormMainWindowTest::Create(nullptr)};
    TFormArranger* arranger() const { return form->FormArranger1; }
};

TEST(FormArranger, SavesThePlacementAsTheSystemsRecordUnderTheFormsName) {
    foundation_test::clearEditorSettings();
    MainWindow w;
    EXPECT_EQ(w.arranger()->KeyName(), "Quorvane\\Vornedit");
    EXPECT_EQ(w.arranger()->ValueName(), "FormVekMain_Placement");
    w.form->SetBounds(100, 70, 700, 500);
    w.arranger()->SavePlacement();
    const Placement bytes = storedPlacement();
    EXPECT_EQ(field(bytes, 0), 44);
    EXPECT_EQ(field(bytes, 2), static_cast<int32_t>(SW_SHOWNORMAL));
    // SetBounds takes a width and a height while the record holds edges: 100 + 700 = 800 and 70 +
    // 500 = 570.
    EXPECT_EQ(Rect(field(bytes, 7), field(bytes, 8), field(bytes, 9), field(bytes, 10)),
              Rect(100, 70, 800, 570));
}

TEST(FormArranger, LoadingWithoutRestoreTakesOnlyPositionAndSize) {
    foundation_test::clearEditorSettings();
    {
        MainWindow w;
        w.arranger()->LoadPlacement(false);
        // No value: the form keeps its own placement.
        EXPECT_EQ(w.form->BoundsRect(), Rect(120, 90, 760, 570));
    }
    storePlacement(SW_SHOWMAXIMIZED, Rect(60, 40, 860, 640));
    MainWindow w;
    // The width now equals the stored one (860 - 60), so the load still has to move the form and
    // change its height from 480 to 600.
    w.form->SetWidth(800);
    w.arranger()->LoadPlacement(false);
    EXPECT_EQ(w.form->BoundsRect(), Rect(60, 40, 860, 640));
    // The stored record says maximised; without restore that part is ignored and the form is not
    // shown either.
    EXPECT_EQ(w.form->WindowState(), wsNormal);
    EXPECT_FALSE(w.form->Visible());
}

TEST(FormArranger, LoadingWithRestoreTakesTheStateToo) {
    foundation_test::clearEditorSettings();
    storePlacement(SW_SHOWMAXIMIZED, Rect(60, 40, 860, 640));
    MainWindow w;
    w.arranger()->LoadPlacement(true);
    EXPECT_EQ(w.form->WindowState(), wsMaximized);
    EXPECT_TRUE(w.form->Visible());
    // Maximised, it still stores the bounds it comes back to.
    w.arranger()->SavePlacement();
    const Placement bytes = storedPlacement();
    EXPECT_EQ(field(bytes, 2), static_cast<int32_t>(SW_SHOWMAXIMIZED));
    // The saved rectangle must be the stored normal one, not the larger bounds the form has on
    // screen while maximised.
    EXPECT_EQ(Rect(field(bytes, 7), field(bytes, 8), field(bytes, 9), field(bytes, 10)),
              Rect(60, 40, 860, 640));
}

TEST(FormArranger, APlacementOffEveryScreenComesBackOntoOne) {
    foundation_test::clearEditorSettings();
    storePlacement(SW_SHOWNORMAL, Rect(5000, 4000, 5400, 4300));
    MainWindow w;
    w.arranger()->LoadPlacement(false);
    const TRect work = Screen->WorkAreaRect();
    const TRect bounds = w.form->BoundsRect();
    // The size must survive (5400 - 5000 = 400, 4300 - 4000 = 300) while the position changes. The
    // edges are compared with the work area because the screen's size depends on the machine.
    EXPECT_EQ(bounds.Width(), 400);
    EXPECT_EQ(bounds.Height(), 300);
    EXPECT_GE(bounds.Left, work.Left);
    EXPECT_GE(bounds.Top, work.Top);
    EXPECT_LE(bounds.Right, work.Right);
    EXPECT_LE(bounds.Bottom, work.Bottom);
}

TEST(FormArranger, PassesOverValuesThatAreNoPlacementRecord) {
    foundation_test::clearEditorSettings();
    storePlacement(SW_SHOWNORMAL, Rect(10, 10, 300, 300), 40);
    {
        MainWindow w;
        w.arranger()->LoadPlacement(true);
        EXPECT_EQ(w.form->BoundsRect(), Rect(120, 90, 760, 570));
    }
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("\\Software\\Quorvane\\Vornedit", true));
    // Longer than the 44-byte record. The load must neither throw nor take the zeros as bounds.
    const std::array<uint8_t, 60> tooLong{};
    registry.WriteBinaryData("FormVekMain_Placement", tooLong.data(), 60);
    registry.WriteString("Other", "x");
    MainWindow w;
    EXPECT_NO_THROW(w.arranger()->LoadPlacement(false));
    EXPECT_EQ(w.form->BoundsRect(), Rect(120, 90, 760, 570));
    // Without a key name nothing is read or written.
    foundation_test::clearEditorSettings();
    w.arranger()->SetKeyName("");
    w.arranger()->SavePlacement();
    // The key was just deleted, so its absence shows that the save wrote nothing.
    EXPECT_FALSE(TRegistry().KeyExists("\\Software\\Quorvane\\Vornedit"));
}

// Shows a real message box over Owner and answers where it opened.
TRect messageBoxPlace(QWidget* owner) {
    TRect place;
    // Has to be queued before the box opens, since showMessageBox returns only once the box is
    // closed. The timer fires in the box's own event loop, while "place" is still alive.
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        GetWindowRect(reinterpret_cast<HWND>(box), place);
        // Ends the modal loop so that showMessageBox can return.
        static_cast<QDialog*>(box)->done(0);
    });
    platform::showMessageBox("centred?", "Questloom", platform::MB_OK, owner);
    return place;
}

TEST(CBTHooker, CentresMessageBoxesOverTheirOwnerWithinTheScreen) {
    MainWindow w;
    ASSERT_NE(w.form->CBTHooker1->Hook(), nullptr);
    w.form->Show();
    // The second position leaves 300 pixels of the 500-wide form beyond the right edge (-200 +
    // 500). Its centre lies 50 pixels off the screen, so the box cannot simply be centred and must
    // be held inside.
    for (const int left : {100, GetSystemMetrics(SM_CXSCREEN) - 200}) {
        w.form->SetBounds(left, 60, 500, 400);
        const TRect box = messageBoxPlace(w.form->widget());
        EXPECT_EQ(box, expectedCentre(w.form->BoundsRect(), box)) << left;
    }
}

TEST(CBTHooker, CentresABoxWithoutOwnerOverTheMainForm) {
    MainWindow w;
    w.form->Show();
    w.form->SetBounds(30, 50, 300, 260);
    // The main form is process-wide. It is put back before the window of this test is freed, so
    // Application does not keep a pointer to it.
    TCustomForm* main = Application->MainForm();
    Application->SetMainForm(w.form.get());
    const TRect box = messageBoxPlace(nullptr);
    Application->SetMainForm(main);
    EXPECT_EQ(box, expectedCentre(w.form->BoundsRect(), box));
}

TEST(CBTHooker, CentresTheFileDialogsOverTheirOwner) {
    MainWindow w;
    w.form->Show();
    w.form->SetBounds(40, 30, 700, 560);
    w.form->SetFocus();
    Owned<TOpenDialog> dialog(TOpenDialog::Create(w.form.get()));
    TRect place;
    // Runs inside Execute, where the dialog's window can be measured. The cancel result then
    // closes it and makes Execute answer false.
    QTimer::singleShot(1, [&] {
        TCustomForm* box = dialog->DialogWindow();
        ASSERT_NE(box, nullptr);
        GetWindowRect(box->Handle(), place);
        box->SetModalResult(mrCancel);
    });
    EXPECT_FALSE(dialog->Execute());
    EXPECT_EQ(place, expectedCentre(w.form->BoundsRect(), place));
}

TEST(CBTHooker, GoesWithItsForm) {
    HostForm f;
    auto* hooker = TCBTHooker::Create(f.form.get());
    // Made in code it installs nothing: it installs when it is read from a form.
    EXPECT_EQ(hooker->Hook(), nullptr);
    MainWindow w;
    // The handle is copied first because the component goes with the form. Unhooking it afterwards
    // must fail, which shows that the form's end already removed the hook.
    HHOOK hook = w.form->CBTHooker1->Hook();
    ASSERT_NE(hook, nullptr);
    w.form.reset();
    EXPECT_FALSE(UnhookWindowsHookEx(hook));
}

} // namespace
