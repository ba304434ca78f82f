/*
 * Declares the panel's settings and their accessors in a base class, from which TPanel takes its
 * whole behaviour.
 */
#pragma once

#include "vcl/widgets/GraphicControl.h"

/**
 * A panel: bevels (outer, border, inner) around its colour, the caption centred in the
 * inside, and child controls aligned within the bevels.
 */
class TCustomPanel : public TCustomControl {
    VCL_CLASS(TCustomPanel, TCustomControl)
public:
    explicit TCustomPanel(TComponent* AOwner);

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment Value);
    TBevelCut BevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevelCut Value);
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut Value);
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int Value);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle Value);
    bool FullRepaint() const { return fullRepaint_; }
    void SetFullRepaint(bool Value) { fullRepaint_ = Value; }
    bool Locked() const { return locked_; }
    void SetLocked(bool Value) { locked_ = Value; }

    /* Starts from the inherited adjustment, then takes the border width and the width of each
       visible bevel off all four sides. */
    void AdjustClientRect(TRect& Rect) override;
    /* The single border's thickness per side, 2 with Ctl3D and 1 without; zero for any other
       border style. */
    TRect BorderInsets() const override;

protected:
    void Paint() override;

private:
    TAlignment alignment_ = taCenter;
    TBevelCut bevelInner_ = bvNone;
    /* With this default and no inner bevel, the bevels take 1 from each side of the child area. */
    TBevelCut bevelOuter_ = bvRaised;
    int bevelWidth_ = 1;
    TBorderStyle borderStyle_ = bsNone;
    bool fullRepaint_ = true;
    bool locked_ = false;
};

/* Adds no state or behaviour to its base; it is the class under which the panel's properties are
   published. */
class TPanel : public TCustomPanel {
    VCL_CLASS(TPanel, TCustomPanel)
public:
    using TCustomPanel::TCustomPanel;
};
