#pragma once

#include "vcl/widgets/GraphicControl.h"
#include "vcl/widgets/ScrollBar.h"

#include <memory>

class TScrollFrame;

/**
 * One scroll bar of a scrolling frame, in the owner's own units. Writing Range, PageSize,
 * Position or Visible stores the value and applies the bar: PageSize and Range are raised to
 * 0, Position is kept within 0 .. Range - PageSize, the window's bar shows the values (its
 * arrows disabled while the page covers the whole range) and the frame's OnChange fires, on
 * every write, also when nothing changed.
 */
class TScrollFrameBar : public TPersistent {
    VCL_CLASS(TScrollFrameBar, TPersistent)
public:
    explicit TScrollFrameBar(TScrollFrame* Frame = nullptr, TScrollBarKind Kind = sbHorizontal)
        : frame_(Frame), kind_(Kind) {}
    void Assign(TPersistent* Source) override;

    TScrollFrame* Frame() const { return frame_; }
    TScrollBarKind Kind() const { return kind_; }
    SmallInt Increment() const { return increment_; }
    void SetIncrement(SmallInt Value) { increment_ = Value; }
    int Range() const { return range_; }
    void SetRange(int Value);
    int PageSize() const { return pageSize_; }
    void SetPageSize(int Value);
    int Position() const { return position_; }
    void SetPosition(int Value);
    bool Visible() const { return visible_; }
    void SetVisible(bool Value);

    /** Clamps the values, shows them in the frame's window (when it has one) and fires the
     *  frame's OnChange. */
    void Update();

private:
    TScrollFrame* frame_;
    TScrollBarKind kind_;
    SmallInt increment_ = 8;
    int range_ = 0;
    int pageSize_ = 0;
    int position_ = 0;
    bool visible_ = true;
};

/**
 * An owner-painted window with two scroll bars whose ranges the owner sets in its own units.
 * It scrolls nothing itself: it reports scroll changes (OnChange, after every applied bar and
 * every scroll message, the end of a scroll included), size changes (OnResize) and paint
 * requests (OnPaint). While Opaque its background is not erased, so owners that copy a whole
 * picture into it do not flicker.
 */
class TScrollFrame : public TCustomControl {
    VCL_CLASS(TScrollFrame, TCustomControl)
public:
    explicit TScrollFrame(TComponent* AOwner);
    ~TScrollFrame() override;

    TScrollFrameBar* HorzScrollBar() const { return horzScrollBar_.get(); }
    void SetHorzScrollBar(TScrollFrameBar* Value) { horzScrollBar_->Assign(Value); }
    TScrollFrameBar* VertScrollBar() const { return vertScrollBar_.get(); }
    void SetVertScrollBar(TScrollFrameBar* Value) { vertScrollBar_->Assign(Value); }
    /** bsSingle: a sunken edge with Ctl3D, a plain line without; bsNone: no border. */
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle Value);
    /** Scroll bars of a fixed 16 pixels (the window's bars have that size here already). */
    bool BarSizeFixed() const { return barSizeFixed_; }
    void SetBarSizeFixed(bool Value);
    bool Opaque() const { return opaque_; }
    void SetOpaque(bool Value) { opaque_ = Value; }

    /** Moves both positions by the distances (each write fires OnChange). */
    void ScrollBy(int DX, int DY);

    TRect BorderInsets() const override;

    TNotifyEvent OnChange;
    TNotifyEvent OnPaint;

    /** Fires OnChange (the bars call it after applying themselves). */
    void Change();

protected:
    void CreateWnd() override;
    void EraseBackground() override;
    void Paint() override;

    void WMHScroll(TWMHScroll& Message);
    void WMVScroll(TWMVScroll& Message);
    void CMCtl3DChanged(TMessage& Message);

private:
    void scrolled(TScrollFrameBar* Bar, const TWMScroll& Message);

    std::unique_ptr<TScrollFrameBar> horzScrollBar_;
    std::unique_ptr<TScrollFrameBar> vertScrollBar_;
    TBorderStyle borderStyle_ = bsSingle;
    bool barSizeFixed_ = false;
    bool opaque_ = false;
};
