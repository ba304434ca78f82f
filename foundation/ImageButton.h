#pragma once

#include "vcl/widgets/Buttons.h"
#include "vcl/widgets/OwnerDraw.h"

#include <memory>

class TCustomImageList;

/** What an image button is drawn as: pressed, focused, the default button, enabled. */
struct TImageButtonState {
    bool Pressed = false;
    bool Focused = false;
    bool Default = false;
    bool Enabled = true;
};

/**
 * An owner-drawn push button (BS_OWNERDRAW): a picture of an image list beside its caption,
 * placed by Layout, Margin and Spacing as a bitmap button places its glyph; pressed it shows a
 * flat shadow frame with everything moved one pixel; the default button has a dark outline
 * and, with the focus, a focus rectangle. Each draw request of the class library's button
 * draws it on the request's device with the state the request carries. A double click acts
 * as a second press.
 */
class TImageButton : public TButton {
    VCL_CLASS(TImageButton, TButton)
public:
    explicit TImageButton(TComponent* AOwner);
    ~TImageButton() override;

    TCustomImageList* Images() const { return images_; }
    void SetImages(TCustomImageList* Value);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int Value);
    TButtonLayout Layout() const { return layout_; }
    void SetLayout(TButtonLayout Value);
    int Margin() const { return margin_; }
    /** Below -1 counts as -1 (the margin that centres picture and caption). */
    void SetMargin(int Value);
    int Spacing() const { return spacing_; }
    void SetSpacing(int Value);

    /** The canvas the draw requests are drawn with. */
    TCanvas* Canvas() const { return canvas_.get(); }

    /** Draws the whole button on Canvas in the given state. */
    void DrawButton(TCanvas* Canvas, const TImageButtonState& State);
    /** The state a draw request's item state (ODS_ bits) gives. */
    static TImageButtonState StateOf(Cardinal ItemState);

protected:
    /** The window is an owner-drawn button. */
    void CreateParams(TCreateParams& Params) override;
    void CNDrawItem(TWMDrawItem& Message);
    void CNMeasureItem(TWMMeasureItem& Message);
    void CMEnabledChanged(TMessage& Message);
    void CMFontChanged(TMessage& Message);
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void ActionChange(TObject* Sender, bool CheckDefaults) override;
    TControlActionLink* CreateActionLink() override;

private:
    std::unique_ptr<TCanvas> canvas_;
    TCustomImageList* images_ = nullptr;
    int imageIndex_ = -1;
    TButtonLayout layout_ = blGlyphLeft;
    int spacing_ = 4;
    int margin_ = -1;
};

/** The action link of an image button: it takes the action's ImageIndex as well. */
class TImageButtonActionLink : public TControlActionLink {
    VCL_CLASS(TImageButtonActionLink, TControlActionLink)
public:
    using TControlActionLink::TControlActionLink;

    bool IsImageIndexLinked() override;
    void SetImageIndex(int Value) override;

private:
    TImageButton* button() const { return static_cast<TImageButton*>(client_); }
};
