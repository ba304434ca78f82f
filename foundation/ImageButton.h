#pragma once

#include "vcl/widgets/Buttons.h"
#include "vcl/widgets/ControlCanvas.h"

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
 * A push button that draws itself: a picture of an image list beside its caption, placed by
 * Layout, Margin and Spacing as a bitmap button places its glyph; pressed it shows a flat
 * shadow frame with everything moved one pixel; the default button has a dark outline and,
 * with the focus, a focus rectangle. A double click acts as a second press.
 *
 * The button paints its window itself (Paint, from the state it follows); once the class
 * library's push button offers owner drawing, DrawButton is what its draw-item request calls
 * with the state the request carries.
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

    TCanvas* Canvas() const { return canvas_.get(); }
    /** True while the button shows pressed (the left button or Space held on it). */
    bool Pressed() const { return pressed_; }

    /** Draws the whole button on Canvas in the given state. */
    void DrawButton(TCanvas* Canvas, const TImageButtonState& State);

    bool paintsItself() const override { return true; }
    void WndProc(TMessage& Message) override;

protected:
    void PaintWindow() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void ActionChange(TObject* Sender, bool CheckDefaults) override;
    TControlActionLink* CreateActionLink() override;

private:
    void setPressed(bool Value);

    std::unique_ptr<TControlCanvas> canvas_;
    TCustomImageList* images_ = nullptr;
    int imageIndex_ = -1;
    TButtonLayout layout_ = blGlyphLeft;
    int spacing_ = 4;
    int margin_ = -1;
    bool pressed_ = false;
    bool mouseTracking_ = false;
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
