#pragma once

#include "vcl/widgets/GraphicControl.h"

/**
 * Writes what the control's window shows, its children included, to a PNG file (the window
 * is made when it has none). EFCreateError "Cannot create file <name>" when it cannot.
 */
void SaveWindowImage(TWinControl* Control, const String& FileName);

/**
 * The stand-in a form preview shows for a control whose class it does not have: a hatched
 * frame with the class name (OriginalClass) and the component's name.
 */
class TPreviewPlaceholder : public TCustomControl {
    VCL_CLASS(TPreviewPlaceholder, TCustomControl)
public:
    explicit TPreviewPlaceholder(TComponent* AOwner);
    const String& OriginalClass() const { return originalClass_; }
    void SetOriginalClass(const String& Value);

protected:
    void Paint() override;

private:
    String originalClass_;
};
