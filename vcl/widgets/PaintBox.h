#pragma once

#include "vcl/widgets/GraphicControl.h"

/** An area its owner paints in OnPaint (the canvas has the box's font and colour). */
class TPaintBox : public TGraphicControl {
    VCL_CLASS(TPaintBox, TGraphicControl)
public:
    explicit TPaintBox(TComponent* AOwner);
    TNotifyEvent OnPaint;

protected:
    void Paint() override;
};

class TPicture;

/**
 * A picture shown on its parent: at its top-left, centred (Center) or stretched (Stretch);
 * AutoSize takes the picture's size. Canvas draws on the picture's bitmap (made when the
 * picture is empty).
 */
class TImage : public TGraphicControl {
    VCL_CLASS(TImage, TGraphicControl)
public:
    explicit TImage(TComponent* AOwner);
    ~TImage() override;

    TPicture* Picture() const { return picture_.get(); }
    void SetPicture(TPicture* Value);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool Value);
    bool Center() const { return center_; }
    void SetCenter(bool Value);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool Value);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool Value);
    /** The picture's bitmap canvas (EInvalidOperation for a picture that is no bitmap). */
    TCanvas* Canvas();

protected:
    void Paint() override;

private:
    void pictureChanged(TObject* Sender);
    std::unique_ptr<TPicture> picture_;
    bool autoSize_ = false;
    bool center_ = false;
    bool stretch_ = false;
    bool transparent_ = false;
};
