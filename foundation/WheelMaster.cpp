/*
 * Scrolls a frame continuously, at a speed set by the mouse's distance from where the scrolling
 * began. StartScroll() tests which directions can move, places a small mark window that captures
 * the mouse, and starts a timer; each tick posts new thumb positions to the frame. While the timer
 * is enabled, which is also the test for scrolling, the mark window swallows input and lets
 * markMessage() decide whether it ends. StopScroll() undoes the capture, mark and cursor, then
 * fires OnScrolled.
 */
#include "foundation/WheelMaster.h"

#include "foundation/ScrollFrame.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/widgets/Form.h"
#include "vcl/widgets/Screen.h"
#include "vcl/widgets/Timer.h"
#include "vcl/widgets/VirtualKeys.h"

#include <algorithm>
#include <cmath>
#include <numbers>

VCL_PUBLISH(TWheelMasterWindow, "WheelMaster") {}

VCL_PUBLISH(TWheelMaster, "WheelMaster") {
    VCL_EVENT(OnScrolled);
}

namespace {

constexpr int DeadZone = 8;
constexpr int ReleaseDistance = 12;
constexpr Cardinal TickInterval = 100;
// A step beyond the 16-bit thumb position means nothing; the cap keeps far mouse positions
// finite.
constexpr double MaxSpeed = 32767.0;

// Rounds as the class library's Round does: to the nearest integer, halves to even.
int roundStep(double value) {
    return static_cast<int>(std::nearbyint(value));
}

// The thumb position travels as an unsigned 16-bit value: a target before the start is the
// start, not a wrapped value near the end.
int thumbPosition(int target) {
    return std::clamp(target, 0, 0xFFFF);
}

void loadWheelCursors() {
    static constexpr const char* names[] = {
        "WHEEL_NSWE", "WHEEL_NS", "WHEEL_WE", "WHEEL_N",  "WHEEL_S",  "WHEEL_W",
        "WHEEL_E",    "WHEEL_NW", "WHEEL_NE", "WHEEL_SW", "WHEEL_SE",
    };
    // Slots are filled consecutively from crWheelAll, so the order of the names fixes which image
    // each cursor number shows.
    int slot = crWheelAll;
    for (const char* name : names) {
        Screen->SetCursors(slot++, LoadCursor(name));
    }
}

bool isButtonDown(Cardinal msg) {
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        return true;
    default:
        return false;
    }
}

bool isButtonUp(Cardinal msg) {
    return msg == WM_LBUTTONUP || msg == WM_RBUTTONUP || msg == WM_MBUTTONUP;
}

bool isKey(Cardinal msg) {
    switch (msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case CN_KEYDOWN:
    case CN_SYSKEYDOWN:
        return true;
    default:
        return false;
    }
}

} // namespace

TWheelStep WheelStepAt(int DX, int DY, bool CanScrollHorz, bool CanScrollVert) {
    const double distance = std::hypot(double(DX), double(DY));
    const double angle = std::atan2(double(DY), double(DX));
    // Speed grows by a fifth with each pixel: 1 at distance 8, about 6.2 at 18 and about 38 at 28.
    // The cap is reached by distance 66.
    const double speed = std::min(std::pow(1.2, distance - DeadZone), MaxSpeed);
    TWheelStep step;
    if (CanScrollVert && !CanScrollHorz) {
        // With one direction only, the dead zone looks at that axis alone. DX 0 and DY -18 give a
        // sine of -1 and a step of -6, hence the north cursor; DY -8 gives 0.
        step.DY = std::abs(DY) > DeadZone ? roundStep(std::sin(angle) * speed) : 0;
        step.Cursor = step.DY < 0 ? crWheelNorth : step.DY > 0 ? crWheelSouth : crWheelVertical;
    } else if (CanScrollHorz && !CanScrollVert) {
        step.DX = std::abs(DX) > DeadZone ? roundStep(std::cos(angle) * speed) : 0;
        step.Cursor = step.DX < 0 ? crWheelWest : step.DX > 0 ? crWheelEast : crWheelHorizontal;
    } else if (distance > DeadZone) {
        static constexpr TCursor byOctant[] = {
            crWheelWest, crWheelNorthWest, crWheelNorth, crWheelNorthEast, crWheelEast,
            crWheelSouthEast, crWheelSouth, crWheelSouthWest, crWheelWest,
        };
        constexpr double pi = std::numbers::pi;
        // The angle runs from -pi to pi with Y pointing down, and the extra pi / 8 centres each
        // octant on its direction. East, angle 0, gives 4.5 and so entry 4; north, -pi / 2, gives
        // 2.5 and so entry 2. West at +pi gives 8.5, which is why the table repeats west as a
        // ninth entry.
        const int octant = static_cast<int>((angle + pi + pi / 8) / (2 * pi) * 8);
        step.Cursor = byOctant[std::clamp(octant, 0, 8)];
        step.DX = roundStep(std::cos(angle) * speed);
        step.DY = roundStep(std::sin(angle) * speed);
    } else {
        step.Cursor = crWheelAll;
    }
    return step;
}

// TWheelMasterWindow

TWheelMasterWindow::TWheelMasterWindow(TComponent* AOwner) : TCustomControl(AOwner) {
    defaultColor(clWhite, false);
    defaultVisible(false);
}

TWheelMaster* TWheelMasterWindow::master() const {
    return dynamic_cast<TWheelMaster*>(Owner());
}

void TWheelMasterWindow::WndProc(TMessage& Message) {
    TWheelMaster* wheel = master();
    // Outside a scrolling run, or without a TWheelMaster as owner, the window handles its messages
    // like any other control.
    if (wheel != nullptr && wheel->IsScrolling()) {
        const Cardinal msg = Message.Msg;
        if (isKey(msg) || isButtonDown(msg) || isButtonUp(msg) || msg == WM_MOUSEWHEEL ||
            msg == WM_CHAR || msg == WM_SYSCHAR || msg == CN_CHAR || msg == CN_SYSCHAR) {
            // Input belongs to the scrolling while it runs; it never reaches the form.
            wheel->markMessage(Message);
            Message.Result = 1;
            return;
        }
    }
    TCustomControl::WndProc(Message);
}

void TWheelMasterWindow::Paint() {
    TCanvas* canvas = Canvas();
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(ClientRect());
    canvas->Brush()->SetColor(clBlack);
    canvas->FrameRect(ClientRect());
}

// TWheelMaster

TWheelMaster::TWheelMaster(TComponent* AOwner) : TComponent(AOwner) {
    loadWheelCursors();
    markWindow_ = TWheelMasterWindow::Create(this);
    timer_ = TTimer::Create(this);
    timer_->SetEnabled(false);
    timer_->SetInterval(TickInterval);
    timer_->OnTimer = MethodOf<&TWheelMaster::tick>(this);
}

TWheelMaster::~TWheelMaster() {
    // The capture and the screen cursor outlast this object, so they are put back here. OnScrolled
    // is not fired on this path.
    if (IsScrolling()) {
        timer_->SetEnabled(false);
        markWindow_->SetMouseCapture(false);
        Screen->SetCursor(savedCursor_);
    }
}

bool TWheelMaster::IsScrolling() const {
    // The mark window is created before the timer and asks this from its WndProc, so a timer that
    // does not exist yet counts as not scrolling.
    return timer_ != nullptr && timer_->Enabled();
}

// Finds out whether a direction can scroll by trying it: one step forward, then one back, and
// checking that the bar followed. A bar at its end refuses the first but accepts the second. The
// starting position is restored either way.
bool TWheelMaster::probe(Cardinal Msg) {
    TScrollFrameBar* bar = Msg == WM_HSCROLL ? frame_->HorzScrollBar() : frame_->VertScrollBar();
    const int start = bar->Position();
    bool moves = false;
    for (const int delta : {1, -1}) {
        frame_->Perform(Msg, MAKEWPARAM(SB_THUMBTRACK, start + delta), 0);
        if (bar->Position() == start + delta) {
            moves = true;
            break;
        }
    }
    frame_->Perform(Msg, MAKEWPARAM(SB_THUMBTRACK, start), 0);
    return moves;
}

void TWheelMaster::StartScroll(TScrollFrame* Frame) {
    if (Frame == nullptr || IsScrolling()) {
        return;
    }
    // The frame stays remembered after a run ends, so its notification is withdrawn only when
    // another frame takes its place.
    if (frame_ != nullptr && frame_ != Frame) {
        frame_->RemoveFreeNotification(this);
    }
    frame_ = Frame;
    frame_->FreeNotification(this);
    canScrollHorz_ = probe(WM_HSCROLL);
    canScrollVert_ = probe(WM_VSCROLL);
    if (!canScrollHorz_ && !canScrollVert_) {
        return;
    }
    origin_ = Mouse->CursorPos();
    markWindow_->SetParent(Frame);
    // The mark sits on the form when there is one, and stays in the frame otherwise.
    if (TCustomForm* form = GetParentForm(Frame)) {
        markWindow_->SetParent(form);
    }
    const TPoint at = markWindow_->Parent()->ScreenToClient(origin_);
    // Seven pixels centred on the cursor: a cursor at x 100 gives a mark from 97 to 103.
    markWindow_->SetBounds(at.X - 3, at.Y - 3, 7, 7);
    markWindow_->Show();
    markWindow_->BringToFront();
    markWindow_->SetMouseCapture(true);
    if (markWindow_->CanFocus()) {
        markWindow_->SetFocus();
    }
    timer_->SetEnabled(true);
    // This must come before the first tick, which replaces the cursor; StopScroll() restores what
    // is saved here.
    savedCursor_ = Screen->Cursor();
    tick(this);
}

void TWheelMaster::tick(TObject*) {
    if (frame_ == nullptr) {
        StopScroll();
        return;
    }
    // The capture is taken again on each tick, in case something else took it in between.
    markWindow_->SetMouseCapture(true);
    const TPoint at = Mouse->CursorPos();
    const TWheelStep step =
        WheelStepAt(at.X - origin_.X, at.Y - origin_.Y, canScrollHorz_, canScrollVert_);
    Screen->SetCursor(step.Cursor);
    if (frame_->HandleAllocated()) {
        const HWND window = frame_->Handle();
        // The step is added to the present position at each tick, so a mouse held 18 pixels below
        // the origin moves the frame 6 units every 100 milliseconds. Position 2 with a step of -6
        // is sent as 0.
        PostMessage(window, WM_HSCROLL,
                    MAKEWPARAM(SB_THUMBPOSITION,
                               thumbPosition(frame_->HorzScrollBar()->Position() + step.DX)),
                    0);
        PostMessage(window, WM_VSCROLL,
                    MAKEWPARAM(SB_THUMBPOSITION,
                               thumbPosition(frame_->VertScrollBar()->Position() + step.DY)),
                    0);
    }
    // A negative key state means the key is down. Asking here ends the scrolling even when the
    // mark window could not take the focus and so receives no keys.
    if (GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) {
        StopScroll();
    }
}

void TWheelMaster::markMessage(const TMessage& Message) {
    const Cardinal msg = Message.Msg;
    if (isButtonUp(msg)) {
        // The position is relative to the mark window, so it is converted to the screen before it
        // is compared with origin_. A release 30 pixels away ends the scrolling, which lets a
        // press, drag and release work as one gesture.
        const auto& mouse = reinterpret_cast<const TWMMouse&>(Message);
        const TPoint at = markWindow_->ClientToScreen(Point(mouse.XPos, mouse.YPos));
        // The release of the click that started the scrolling lies near the mark.
        if (std::hypot(double(at.X - origin_.X), double(at.Y - origin_.Y)) <= ReleaseDistance) {
            return;
        }
    } else if (msg == WM_CHAR || msg == WM_SYSCHAR || msg == CN_CHAR || msg == CN_SYSCHAR) {
        // Characters are swallowed without ending the scrolling; key presses, button presses and
        // the wheel go on to StopScroll().
        return;
    }
    StopScroll();
}

void TWheelMaster::StopScroll() {
    if (!IsScrolling()) {
        return;
    }
    // Disabling the timer first makes IsScrolling() false, so messages caused by the steps below
    // are handled normally and a nested call returns at once. The event comes last, when a handler
    // may start a new run.
    timer_->SetEnabled(false);
    markWindow_->SetMouseCapture(false);
    markWindow_->Hide();
    markWindow_->SetParent(nullptr);
    Screen->SetCursor(savedCursor_);
    if (OnScrolled) {
        OnScrolled(this);
    }
}

void TWheelMaster::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == frame_) {
        // Cleared before StopScroll(), so that nothing run from there, an OnScrolled handler
        // included, reaches the departing frame through this object.
        frame_ = nullptr;
        StopScroll();
    }
}
