#pragma once

#include "vcl/widgets/WinControl.h"

/**
 * A splitter that keeps its neighbour (the control just beyond its aligned side) at a
 * percentage of the space: the parent's client size along the splitter's axis, less the
 * controls aligned to that axis, plus the neighbour's own size. Dragging it with the left
 * button sets the percentage (the neighbour never smaller than MinSize nor larger than the
 * space less MinSize) and OnMoved fires on the release. On a form it follows the form's
 * resizes (after the form's own OnResize): with AutoResize it applies its percentage, else it
 * takes the percentage from the neighbour's size.
 */
class TSmartSplitter : public TWinControl {
    VCL_CLASS(TSmartSplitter, TWinControl)
public:
    explicit TSmartSplitter(TComponent* AOwner);
    ~TSmartSplitter() override;

    bool AutoResize() const { return autoResize_; }
    void SetAutoResize(bool Value) { autoResize_ = Value; }
    Cardinal MinSize() const { return minSize_; }
    void SetMinSize(Cardinal Value) { minSize_ = Value; }
    double Percentage() const { return percentage_; }
    void SetPercentage(double Value) { percentage_ = Value; }

    /** The control beyond the aligned side, or nil (also for other alignments). */
    TControl* Neighbour() const;
    /** The space the neighbour and its percentage are measured in. */
    int Space() const;
    /** Gives the neighbour its share of the space. */
    void ApplyPercentage();

    TNotifyEvent OnMoved;

protected:
    void Loaded() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    /** Chains into the owner form's OnResize (once). */
    void hookOwnerForm();
    void ownerFormResized(TObject* Sender);
    int neighbourSize(const TControl* Neighbour) const;
    int clampedSize(int Size, int Space) const;
    void percentageFromNeighbour();

    TPoint pressedAt_;
    bool dragging_ = false;
    bool autoResize_ = true;
    Cardinal minSize_ = 30;
    double percentage_ = 50.0;
    TCustomForm* hookedForm_ = nullptr;
    TNotifyEvent previousFormResize_;
};
