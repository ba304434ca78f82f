#pragma once

#include "vcl/widgets/GraphicControl.h"

/**
 * A text painted on its parent. With AutoSize it takes the size of its caption; '&' marks the
 * access key unless ShowAccelChar is off, and the key focuses FocusControl. Disabled text is
 * drawn embossed. Transparent leaves the parent's pixels behind the text.
 */
class TCustomLabel : public TGraphicControl {
    VCL_CLASS(TCustomLabel, TGraphicControl)
public:
    explicit TCustomLabel(TComponent* AOwner);

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment Value);
    TTextLayout Layout() const { return layout_; }
    void SetLayout(TTextLayout Value);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool Value);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool Value);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool Value);
    bool ShowAccelChar() const { return showAccelChar_; }
    void SetShowAccelChar(bool Value);
    TWinControl* FocusControl() const { return focusControl_; }
    void SetFocusControl(TWinControl* Value);

    /** Fits the size to the caption (AutoSize). */
    void AdjustBounds();

protected:
    void Paint() override;
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void TextChanged() override;
    void FontChanged(TObject* Sender) override;
    unsigned textFlags() const;
    void CMDialogChar(TWMKey& Message);

private:
    TAlignment alignment_ = taLeftJustify;
    TTextLayout layout_ = tlTop;
    bool autoSize_ = true;
    bool wordWrap_ = false;
    bool transparent_ = false;
    bool showAccelChar_ = true;
    TWinControl* focusControl_ = nullptr;
};

class TLabel : public TCustomLabel {
    VCL_CLASS(TLabel, TCustomLabel)
public:
    using TCustomLabel::TCustomLabel;
};
