#pragma once

#include "vcl/widgets/Button.h"
#include "vcl/widgets/GraphicControl.h"

#include <memory>

class TBitmap;

enum TBitBtnKind {
    bkCustom,
    bkOK,
    bkCancel,
    bkHelp,
    bkYes,
    bkNo,
    bkClose,
    bkAbort,
    bkRetry,
    bkIgnore,
    bkAll
};
VCL_ENUM_NAMES(TBitBtnKind, "bkCustom", "bkOK", "bkCancel", "bkHelp", "bkYes", "bkNo", "bkClose",
               "bkAbort", "bkRetry", "bkIgnore", "bkAll")
enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
VCL_ENUM_NAMES(TButtonLayout, "blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom")

/** A push button with a glyph: the bitmap's first image, its bottom-left colour clear. */
class TBitBtn : public TButton {
    VCL_CLASS(TBitBtn, TButton)
public:
    explicit TBitBtn(TComponent* AOwner);
    ~TBitBtn() override;

    TBitmap* Glyph() const { return glyph_.get(); }
    void SetGlyph(TBitmap* Value);
    int NumGlyphs() const { return numGlyphs_; }
    void SetNumGlyphs(int Value);
    /** Gives a standard kind its caption, modal result and default or cancel role. */
    TBitBtnKind Kind() const { return kind_; }
    void SetKind(TBitBtnKind Value);
    TButtonLayout Layout() const { return layout_; }
    void SetLayout(TButtonLayout Value) { layout_ = Value; }
    int Margin() const { return margin_; }
    void SetMargin(int Value) { margin_ = Value; }
    int Spacing() const { return spacing_; }
    void SetSpacing(int Value) { spacing_ = Value; }

protected:
    void InitWidget() override;

private:
    void glyphChanged(TObject* Sender);
    std::unique_ptr<TBitmap> glyph_;
    int numGlyphs_ = 1;
    TBitBtnKind kind_ = bkCustom;
    TButtonLayout layout_ = blGlyphLeft;
    int margin_ = -1;
    int spacing_ = 4;
};

/**
 * A flat or raised button painted on its parent. With a GroupIndex it stays down when
 * clicked and the others of its group in the same parent come up; AllowAllUp lets the down
 * one come up too. OnClick fires on the release inside the button.
 */
class TSpeedButton : public TGraphicControl {
    VCL_CLASS(TSpeedButton, TGraphicControl)
public:
    explicit TSpeedButton(TComponent* AOwner);
    ~TSpeedButton() override;

    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int Value);
    bool Down() const { return down_; }
    void SetDown(bool Value);
    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool Value);
    bool Flat() const { return flat_; }
    void SetFlat(bool Value);
    TBitmap* Glyph() const { return glyph_.get(); }
    void SetGlyph(TBitmap* Value);
    int NumGlyphs() const { return numGlyphs_; }
    void SetNumGlyphs(int Value);
    TButtonLayout Layout() const { return layout_; }
    void SetLayout(TButtonLayout Value);
    int Margin() const { return margin_; }
    void SetMargin(int Value) { margin_ = Value; }
    int Spacing() const { return spacing_; }
    void SetSpacing(int Value) { spacing_ = Value; }

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void CMButtonPressed(TMessage& Message);
    void CMMouseEnter(TCMMouseEnter& Message);
    void CMMouseLeave(TCMMouseLeave& Message);

private:
    void updateExclusive();
    void glyphChanged(TObject*) { Invalidate(); }

    int groupIndex_ = 0;
    bool down_ = false;
    bool pressed_ = false;
    bool dragging_ = false;
    bool mouseInside_ = false;
    bool allowAllUp_ = false;
    bool flat_ = false;
    std::unique_ptr<TBitmap> glyph_;
    int numGlyphs_ = 1;
    TButtonLayout layout_ = blGlyphLeft;
    int margin_ = -1;
    int spacing_ = 4;
};
