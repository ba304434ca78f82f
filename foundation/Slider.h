#pragma once

#include "vcl/widgets/GraphicControl.h"

class TTimer;

/**
 * A horizontal track bar for a value from Min to Max, with a tick at both ends and one at
 * every PageSize step between. A click beside the thumb moves the value by PageSize, the
 * thumb can be dragged, and Page Up / Page Down and the arrow keys step by PageSize. Setting
 * Position (from code or by the user) clamps it and fires OnChange when it changed; changing
 * Min or Max leaves Position as it is until it is next set. A focused thumb blinks.
 */
class TSlider : public TCustomControl {
    VCL_CLASS(TSlider, TCustomControl)
public:
    explicit TSlider(TComponent* AOwner);
    ~TSlider() override;

    int Min() const { return min_; }
    void SetMin(int Value);
    int Max() const { return max_; }
    void SetMax(int Value);
    int Position() const { return position_; }
    void SetPosition(int Value);
    int PageSize() const { return pageSize_; }
    /** Never below 1. */
    void SetPageSize(int Value);

    /** The x of a value's thumb middle. */
    int PositionToX(int Value) const;
    /** The thumb at Position: 9 x 18 pixels round its middle. */
    TRect ThumbRect() const;
    /** True while the thumb is drawn in its lit colour. */
    bool ThumbLit() const;
    bool Dragging() const { return dragging_; }
    /** The timer that makes a focused thumb blink. */
    TTimer* BlinkTimer() const { return blinkTimer_; }

    LRESULT dialogCode() const override { return DLGC_WANTARROWS; }

    TNotifyEvent OnChange;

protected:
    void Paint() override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

    void WMSetFocus(TWMSetFocus& Message);
    void WMKillFocus(TWMKillFocus& Message);

private:
    void paintTrack(TCanvas* Canvas);
    void paintThumb(TCanvas* Canvas);
    void paintTicks(TCanvas* Canvas);
    void invalidateThumb();
    /** Position moved by Delta, without overflowing. */
    void stepBy(Int64 Delta);
    void blink(TObject* Sender);

    int min_ = 0;
    int max_ = 10;
    int position_ = 0;
    int pageSize_ = 1;
    int dragOffset_ = 0;
    TTimer* blinkTimer_ = nullptr;
    bool lit_ = false;
    bool dragging_ = false;
};
