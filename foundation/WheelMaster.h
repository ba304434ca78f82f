#pragma once

#include "vcl/widgets/GraphicControl.h"

class TScrollFrame;
class TTimer;
class TWheelMaster;

/** The screen cursors of automatic scrolling (loaded by every TWheelMaster). */
enum : TCursor {
    crWheelAll = 41,        // both ways, the mouse resting near the mark
    crWheelVertical = 42,   // only up and down, resting
    crWheelHorizontal = 43, // only left and right, resting
    crWheelNorth = 44,
    crWheelSouth = 45,
    crWheelWest = 46,
    crWheelEast = 47,
    crWheelNorthWest = 48,
    crWheelNorthEast = 49,
    crWheelSouthWest = 50,
    crWheelSouthEast = 51,
};

/** One tick of automatic scrolling: how far each bar moves and the cursor that shows it. */
struct TWheelStep {
    int DX = 0;
    int DY = 0;
    TCursor Cursor = crWheelAll;
};

/**
 * The step for the mouse at (DX, DY) from the mark (y downwards) when the frame can move
 * horizontally and/or vertically: the speed 1.2 ^ (distance - 8) along the direction of the
 * mouse, each component rounded to the nearest integer (halves to even); nothing moves within
 * 8 pixels of the mark (on a one-way frame: within 8 pixels along its axis).
 */
TWheelStep WheelStepAt(int DX, int DY, bool CanScrollHorz, bool CanScrollVert);

/** The small mark at the point where automatic scrolling started (white, outlined black). */
class TWheelMasterWindow : public TCustomControl {
    VCL_CLASS(TWheelMasterWindow, TCustomControl)
public:
    explicit TWheelMasterWindow(TComponent* AOwner);

    LRESULT dialogCode() const override { return DLGC_WANTALLKEYS | DLGC_WANTARROWS; }
    void WndProc(TMessage& Message) override;

protected:
    void Paint() override;

private:
    TWheelMaster* master() const;
};

/**
 * The middle-button automatic scrolling of a TScrollFrame. StartScroll shows a mark at the
 * mouse position and, every 100 ms, scrolls the frame by a step that grows with the distance
 * of the mouse from the mark, the screen cursor showing the direction. It stops on a key, a
 * mouse button pressed, the wheel, a button released more than 12 pixels from the mark (the
 * release of the click that started it lies within), or Shift, Ctrl or Alt held down; then
 * OnScrolled fires.
 *
 * Creating one loads the cursors WHEEL_NSWE .. WHEEL_SE from the program's pictures into the
 * screen's cursor slots 41 .. 51 (registerPictureResources_questloom_foundation()).
 */
class TWheelMaster : public TComponent {
    VCL_CLASS(TWheelMaster, TComponent)
public:
    explicit TWheelMaster(TComponent* AOwner);
    ~TWheelMaster() override;

    /** Starts scrolling the frame when it can move in at least one direction. */
    void StartScroll(TScrollFrame* Frame);
    /** True while the repeat timer runs. */
    bool IsScrolling() const;
    /** Ends scrolling (nothing happens when it is not scrolling). */
    void StopScroll();

    TWheelMasterWindow* MarkWindow() const { return markWindow_; }
    TTimer* RepeatTimer() const { return timer_; }
    TScrollFrame* Frame() const { return frame_; }
    TPoint Origin() const { return origin_; }
    bool CanScrollHorz() const { return canScrollHorz_; }
    bool CanScrollVert() const { return canScrollVert_; }

    TNotifyEvent OnScrolled;

    /** A message that reached the mark window while scrolling: stops on keys, buttons, the
     *  wheel and releases far from the mark. */
    void markMessage(const TMessage& Message);

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    void tick(TObject* Sender);
    /** Whether a thumb-tracking message moves the bar by one unit either way (the bar is
     *  put back where it was). */
    bool probe(Cardinal Msg);

    TWheelMasterWindow* markWindow_ = nullptr;
    TTimer* timer_ = nullptr;
    TScrollFrame* frame_ = nullptr;
    TPoint origin_;
    TCursor savedCursor_ = crDefault;
    bool canScrollHorz_ = false;
    bool canScrollVert_ = false;
};
