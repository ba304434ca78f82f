#pragma once

#include "vcl/widgets/WinControl.h"

class TScrollingWinControl;

/** One scroll bar of a scrolling control: its range, position and step. A range of 0
 *  follows the controls inside (AutoScroll). */
class TControlScrollBar : public TPersistent {
    VCL_CLASS(TControlScrollBar, TPersistent)
public:
    TControlScrollBar(TScrollingWinControl* Control = nullptr, int Bar = SB_HORZ)
        : control_(Control), bar_(Bar) {}
    void Assign(TPersistent* Source) override;

    int Range() const { return range_; }
    void SetRange(int Value);
    int Position() const { return position_; }
    void SetPosition(int Value);
    int Increment() const { return increment_; }
    void SetIncrement(int Value) { increment_ = Value; }
    bool Visible() const { return visible_; }
    void SetVisible(bool Value);
    bool Tracking() const { return tracking_; }
    void SetTracking(bool Value) { tracking_ = Value; }
    int Margin() const { return margin_; }
    void SetMargin(int Value) { margin_ = Value; }

private:
    friend class TScrollingWinControl;
    TScrollingWinControl* control_;
    int bar_;
    int range_ = 0;
    int position_ = 0;
    int increment_ = 8;
    bool visible_ = true;
    bool tracking_ = false;
    int margin_ = 0;
    int calcRange_ = 0;
};

/** A control whose children can be larger than it, scrolled by its scroll bars. */
class TScrollingWinControl : public TWinControl {
    VCL_CLASS(TScrollingWinControl, TWinControl)
public:
    explicit TScrollingWinControl(TComponent* AOwner);
    ~TScrollingWinControl() override;

    TControlScrollBar* HorzScrollBar() const { return horz_.get(); }
    void SetHorzScrollBar(TControlScrollBar* Value) { horz_->Assign(Value); }
    TControlScrollBar* VertScrollBar() const { return vert_.get(); }
    void SetVertScrollBar(TControlScrollBar* Value) { vert_->Assign(Value); }
    bool AutoScroll() const { return autoScroll_; }
    void SetAutoScroll(bool Value);
    /** Scrolls so that the control shows. */
    void ScrollInView(TControl* AControl);

    // Used by the scroll bars.
    void updateScrollBars();
    void scrollTo(TControlScrollBar* Bar, int Position);

protected:
    void AlignControls(TControl* AControl, TRect& Rect) override;
    void Resize() override;
    void defaultWindowProc(TMessage& Message) override;

private:
    std::unique_ptr<TControlScrollBar> horz_;
    std::unique_ptr<TControlScrollBar> vert_;
    bool autoScroll_ = true;
    bool updating_ = false;
};

/** A bordered box whose children scroll. */
class TScrollBox : public TScrollingWinControl {
    VCL_CLASS(TScrollBox, TScrollingWinControl)
public:
    explicit TScrollBox(TComponent* AOwner);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle Value);
    TRect BorderInsets() const override;

private:
    TBorderStyle borderStyle_ = bsSingle;
};
