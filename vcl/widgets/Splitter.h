#pragma once

#include "vcl/widgets/GraphicControl.h"

enum TResizeStyle { rsNone, rsLine, rsUpdate, rsPattern };
VCL_ENUM_NAMES(TResizeStyle, "rsNone", "rsLine", "rsUpdate", "rsPattern")

using TCanResizeSplitterEvent = TMethodPointer<void(TObject* Sender, int& NewSize, bool& Accept)>;

/**
 * A bar between an aligned control and the rest of its parent; dragging it resizes the
 * control next to it on its aligned side, keeping that control and the rest at least MinSize;
 * with AutoSnap a control dragged down to MinSize snaps shut (size 0). The size follows the
 * mouse for every ResizeStyle. A disabled splitter does not move. OnMoved follows each resize.
 */
class TSplitter : public TGraphicControl {
    VCL_CLASS(TSplitter, TGraphicControl)
public:
    explicit TSplitter(TComponent* AOwner);

    int MinSize() const { return minSize_; }
    void SetMinSize(int Value) { minSize_ = Value; }
    bool Beveled() const { return beveled_; }
    void SetBeveled(bool Value);
    TResizeStyle ResizeStyle() const { return resizeStyle_; }
    void SetResizeStyle(TResizeStyle Value) { resizeStyle_ = Value; }
    bool AutoSnap() const { return autoSnap_; }
    void SetAutoSnap(bool Value) { autoSnap_ = Value; }

    TNotifyEvent OnMoved;
    TCanResizeSplitterEvent OnCanResizeSplit;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void Loaded() override;
    void RequestAlignChanged();

private:
    TControl* findControl() const;
    void applySplit(int Split);

    int minSize_ = 30;
    bool beveled_ = false;
    TResizeStyle resizeStyle_ = rsPattern;
    bool autoSnap_ = true;
    TControl* control_ = nullptr;
    TPoint downPos_;
    int maxSize_ = 0;
    bool dragging_ = false;
};
