/*
 * Declares two range controls that keep range, position and steps in their own fields and use a Qt
 * widget as the view. The scroll bar's Min, Max and Position setters all pass through SetParams,
 * so one place checks the range and reports a changed position. The track bar's setters change
 * their fields and refresh the slider without an event. Change, Scroll and Changed are virtual, so
 * a subclass can step in before the event handler is called.
 */
#pragma once

#include "vcl/widgets/WinControl.h"

enum TScrollBarKind { sbHorizontal, sbVertical };
VCL_ENUM_NAMES(TScrollBarKind, "sbHorizontal", "sbVertical")
enum TScrollCode {
    scLineUp,
    scLineDown,
    scPageUp,
    scPageDown,
    scPosition,
    scTrack,
    scTop,
    scBottom,
    /* Also what CNScroll reports for a scroll code it has no case for. */
    scEndScroll
};
using TScrollEvent = TMethodPointer<void(TObject* Sender, TScrollCode ScrollCode, int& ScrollPos)>;

/**
 * A scroll bar control. The user's actions arrive as OnScroll (which may change the new
 * position), then the position changes; OnChange fires for every change of Position, from
 * the user or from code.
 */
class TScrollBar : public TWinControl {
    VCL_CLASS(TScrollBar, TWinControl)
public:
    explicit TScrollBar(TComponent* AOwner);

    TScrollBarKind Kind() const { return kind_; }
    void SetKind(TScrollBarKind Value);
    int Min() const { return min_; }
    /* A Min above the current Max raises EInvalidOperation. To move from 0..100 to 200..300, set
       Max first or pass both to SetParams. */
    void SetMin(int Value) { SetParams(position_, Value, max_); }
    int Max() const { return max_; }
    void SetMax(int Value) { SetParams(position_, min_, Value); }
    int Position() const { return position_; }
    void SetPosition(int Value) { SetParams(Value, min_, max_); }
    int SmallChange() const { return smallChange_; }
    /* Counts from the next line step, as CNScroll reads the field then. */
    void SetSmallChange(int Value) { smallChange_ = Value; }
    int LargeChange() const { return largeChange_; }
    void SetLargeChange(int Value) { largeChange_ = Value; }
    int PageSize() const { return pageSize_; }
    void SetPageSize(int Value);
    void SetParams(int APosition, int AMin, int AMax);

    bool paintsItself() const override { return false; }

    TNotifyEvent OnChange;
    TScrollEvent OnScroll;

protected:
    virtual void Change();
    /* ScrollPos comes in bounded to Min..Max; what an override leaves in it becomes the position,
       bounded once more. */
    virtual void Scroll(TScrollCode ScrollCode, int& ScrollPos);
    QWidget* CreateWidget(QWidget* ParentWidget) override;
    void InitWidget() override;
    /* Serves both directions, since the arithmetic is the same for each. */
    void CNScroll(TWMScroll& Message);

private:
    void toWidget();
    TScrollBarKind kind_ = sbHorizontal;
    int min_ = 0;
    int max_ = 100;
    /* SetParams keeps this within min_..max_. */
    int position_ = 0;
    int smallChange_ = 1;
    int largeChange_ = 1;
    /* Shortens the widget's travel and can lengthen its thumb; 0 leaves the full range to the
       thumb. */
    int pageSize_ = 0;
};

enum TTrackBarOrientation { trHorizontal, trVertical };
VCL_ENUM_NAMES(TTrackBarOrientation, "trHorizontal", "trVertical")
enum TTickMark { tmBottomRight, tmTopLeft, tmBoth };
VCL_ENUM_NAMES(TTickMark, "tmBottomRight", "tmTopLeft", "tmBoth")
enum TTickStyle { tsNone, tsAuto, tsManual };
VCL_ENUM_NAMES(TTickStyle, "tsNone", "tsAuto", "tsManual")

/** A track bar (slider); OnChange fires when the user moves it. */
class TTrackBar : public TWinControl {
    VCL_CLASS(TTrackBar, TWinControl)
public:
    explicit TTrackBar(TComponent* AOwner);

    int Min() const { return min_; }
    void SetMin(int Value);
    int Max() const { return max_; }
    void SetMax(int Value);
    int Position() const { return position_; }
    void SetPosition(int Value);
    int Frequency() const { return frequency_; }
    void SetFrequency(int Value);
    int LineSize() const { return lineSize_; }
    void SetLineSize(int Value);
    int PageSize() const { return pageSize_; }
    void SetPageSize(int Value);
    TTrackBarOrientation Orientation() const { return orientation_; }
    void SetOrientation(TTrackBarOrientation Value);
    TTickMark TickMarks() const { return tickMarks_; }
    void SetTickMarks(TTickMark Value);
    TTickStyle TickStyle() const { return tickStyle_; }
    void SetTickStyle(TTickStyle Value);

    bool paintsItself() const override { return false; }
    /* Claims the arrow keys, which a dialog would otherwise use to move the focus between
       controls. */
    LRESULT dialogCode() const override { return DLGC_WANTARROWS; }

    TNotifyEvent OnChange;

protected:
    /* position_ already holds the new value when this runs. */
    virtual void Changed();
    QWidget* CreateWidget(QWidget* ParentWidget) override;
    void InitWidget() override;

private:
    void toWidget();
    int min_ = 0;
    int max_ = 10;
    int position_ = 0;
    int frequency_ = 1;
    int lineSize_ = 1;
    int pageSize_ = 2;
    TTrackBarOrientation orientation_ = trHorizontal;
    TTickMark tickMarks_ = tmBottomRight;
    TTickStyle tickStyle_ = tsAuto;
    /* True while toWidget writes to the slider, so that its valueChanged signals are ignored. */
    bool settingWidget_ = false;
};
