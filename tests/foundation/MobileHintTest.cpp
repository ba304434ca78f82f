/*
 * Checks a hint window that a page shows and moves by itself during a drag: where it stands, how
 * it sizes itself, how it looks and when it goes away. The page turns each press or move into a
 * screen point and a text for ShowHintAt, and the release into HideHint. While visible, the hint
 * also occupies Application's OnDeactivate handler and gives it back on hiding. That handler and
 * the hint colour belong to the whole application, so a test that changes them resets them before
 * it ends.
 */
#include "foundation/MobileHint.h"

#include "HostForm.h"
#include "WidgetInput.h"
#include "foundation/OpaquePaint.h"
#include "vcl/core/Format.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/GraphicsObjects.h"
#include "vcl/widgets/Application.h"
#include "vcl/widgets/Control.h"
#include "vcl/widgets/MouseCapture.h"
#include "vcl/widgets/Screen.h"
#include "vcl/widgets/Screenshot.h"

#include <QGuiApplication>
#include <QImage>
#include <QWidget>

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

// A page that drags something with the mouse and tells where it is, as the database's
// animation and troop pages do: the hint follows the mouse while the button is held and goes
// when it is released.
struct DragPage : HostForm, TObject {
    TOpaquePaintBox* area = add<TOpaquePaintBox>(20, 20, 200, 150);
    TMobileHint* hint = TMobileHint::Create(form.get());
    bool dragging = false;

    DragPage() {
        // The page handles the events of its own paint box, which is why it is a TObject besides
        // being a form fixture.
        area->OnMouseDown = MethodOf<&DragPage::mouseDown>(this);
        area->OnMouseMove = MethodOf<&DragPage::mouseMove>(this);
        area->OnMouseUp = MethodOf<&DragPage::mouseUp>(this);
        form->Show();
    }
    void mouseDown(TObject*, TMouseButton, TShiftState, int X, int Y) {
        dragging = true;
        // With the mouse captured, moves and the release still reach the box when the pointer
        // leaves it during the drag.
        area->SetMouseCapture(true);
        showAt(X, Y);
    }
    void mouseMove(TObject*, TShiftState, int X, int Y) {
        // Moves also arrive when no button is held; without this check they would bring the hint
        // up.
        if (dragging) {
            showAt(X, Y);
        }
    }
    void mouseUp(TObject*, TMouseButton, TShiftState, int, int) {
        dragging = false;
        // Nothing here releases the capture: hiding the hint lets the mouse go as well.
        hint->HideHint();
    }
    void showAt(int X, int Y) {
        // The hint is placed on the screen, so the point is converted, but the text keeps the
        // coordinates within the box.
        hint->ShowHintAt(area->ClientToScreen(Point(X, Y)), Format("%d, %d", {X, Y}));
    }
    TMobileHintWindow* window() const { return hint->HintWindow(); }
};

// Plays the handler that a program had installed before the hint came along, and counts its calls.
struct Deactivations : TObject {
    int count = 0;
    void deactivate(TObject*) { ++count; }
};

TEST(MobileHint, FollowsTheMouseBelowTheCursorWhileDragging) {
    Application->SetHintColor(clAqua);
    DragPage page;
    EXPECT_FALSE(page.window()->hintShowing());
    input::press(page.area, 30, 40);
    ASSERT_TRUE(page.window()->hintShowing());
    EXPECT_EQ(page.window()->Caption(), "30, 40");
    EXPECT_EQ(page.window()->Color(), clAqua);
    EXPECT_EQ(GetCaptureControl(), page.area);
    input::move(page.area, 90, 60, true);
    EXPECT_EQ(page.window()->Caption(), "90, 60");
    const TPoint at = page.area->ClientToScreen(Point(90, 60));
    const TRect needed = page.window()->CalcHintRect(Screen->Width(), "90, 60", nullptr);
    // The size comes from the hint's own measuring plus 4 pixels of height, and the top is moved
    // down by the cursor's height. If 40 x 15 were needed at (90, 60) with a margin of 20, the
    // window would stand at (90, 80) and measure 40 x 19.
    EXPECT_EQ(page.window()->BoundsRect(),
              Bounds(at.X, at.Y + GetCursorHeightMargin(), needed.Width(), needed.Height() + 4));
    input::release(page.area, 90, 60);
    EXPECT_FALSE(page.window()->hintShowing());
    // The last test expects the standard hint colour, so aqua must not stay behind.
    Application->SetHintColor(clInfoBk);
}

TEST(MobileHint, TakesSeveralLinesAndItsOwnFont) {
    DragPage page;
    // A lone carriage return is enough to start a new line.
    page.hint->ShowHintAt(Point(50, 50), "1: Slime\r3, 4");
    const int twoLines = page.window()->Height();
    page.hint->ShowHintAt(Point(50, 50), "3, 4");
    const int oneLine = page.window()->Height();
    EXPECT_GT(twoLines, oneLine + 8);
    // Setting the font copies it; the hint grows with it.
    TFont large;
    large.Assign(page.hint->Font());
    // The copy differs from the hint's font in size alone, so a taller window can only come from
    // that.
    large.SetSize(page.hint->Font()->Size() * 2);
    page.hint->SetFont(&large);
    EXPECT_NE(page.hint->Font(), &large);
    EXPECT_EQ(page.hint->Font()->Size(), large.Size());
    // The window is measured when it is shown, so it is shown again before its height is compared.
    page.hint->ShowHintAt(Point(50, 50), "3, 4");
    EXPECT_GT(page.window()->Height(), oneLine + 4);
    page.hint->HideHint();
}

TEST(MobileHint, HidesWhenTheApplicationIsDeactivatedAndGivesTheHandlerBack) {
    Deactivations before;
    // Set before the page exists, so the hint finds a handler to keep and later restore.
    Application->OnDeactivate = MethodOf<&Deactivations::deactivate>(&before);
    {
        DragPage page;
        QGuiApplication::processEvents();
        input::press(page.area, 30, 40);
        ASSERT_TRUE(page.window()->hintShowing());
        // A visible hint has put its own handler in place of the program's.
        EXPECT_NE(Application->OnDeactivate, MethodOf<&Deactivations::deactivate>(&before));
        // The user switches to another program (the window system's word of it).
        qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
        EXPECT_FALSE(page.window()->hintShowing());
        // The hint's handler passes the event on: the earlier one ran once, though it was not the
        // one installed at that moment.
        EXPECT_EQ(before.count, 1);
        EXPECT_EQ(Application->OnDeactivate, MethodOf<&Deactivations::deactivate>(&before));
        // Hiding also let the mouse go.
        EXPECT_EQ(GetCaptureControl(), nullptr);
        qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        // Shown again, it hooks again; going with its form it hides and unhooks.
        page.hint->ShowHintAt(Point(10, 10), "again");
        EXPECT_TRUE(page.window()->hintShowing());
    }
    // The page was destroyed with its hint still visible, so destruction has to unhook too;
    // otherwise Application would call into a hint that is gone.
    EXPECT_EQ(Application->OnDeactivate, MethodOf<&Deactivations::deactivate>(&before));
    // The counter is a local, so its handler is taken out before it disappears.
    Application->OnDeactivate = nullptr;
}

TEST(MobileHint, Picture) {
    DragPage page;
    page.hint->ShowHintAt(Point(40, 30), "2: Slime\r120, 64");
    QGuiApplication::processEvents();
    const std::string file =
        std::string(std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : "/tmp") +
        "/mobile-hint.png";
    // The window is saved as a picture and read back, so the test judges what was really drawn.
    // TMPDIR chooses the folder, with /tmp as the fallback.
    SaveWindowImage(page.window(), file);
    const QImage shot(QString::fromStdString(file));
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.width(), page.window()->Width());
    const auto colorAt = [&](int x, int y) {
        const QRgb pixel = shot.pixel(x, y);
        // Packed the same way as the result of ColorToRGB, so the two can be compared directly.
        return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
    };
    // The raised edge, then the hint colour inside.
    EXPECT_EQ(colorAt(shot.width() / 2, 0), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(colorAt(shot.width() / 2, shot.height() - 1), ColorToRGB(clBtnShadow));
    // One pixel in from the bottom-left corner: inside the edge and away from the text.
    EXPECT_EQ(colorAt(1, shot.height() - 2), ColorToRGB(clInfoBk));
    // Set this variable to a folder to keep a copy for looking at; the checks do not depend on it.
    if (const char* keep = std::getenv("QUESTLOOM_KEEP_SHOTS")) {
        shot.save(QString::fromStdString(std::string(keep) + "/mobile-hint.png"));
    }
    page.hint->HideHint();
}

} // namespace
