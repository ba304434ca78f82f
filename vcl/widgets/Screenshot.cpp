/*
 * Grabs a control's widget as a picture and writes it out, and paints a labelled, hatched box from
 * the class name it is given.
 */
#include "vcl/widgets/Screenshot.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/core/FileStream.h"
#include "vcl/core/Format.h"
#include "vcl/core/RtlConsts.h"
#include "vcl/widgets/Drawing.h"
#include "vcl/widgets/GuiText.h"

#include <QPixmap>
#include <QWidget>

void SaveWindowImage(TWinControl* Control, const String& FileName) {
    // widget() is used below, so the window has to exist first; pending painting is done before
    // the grab.
    Control->HandleNeeded();
    Control->Update();
    const QPixmap picture = Control->widget()->grab();
    if (picture.isNull() || !picture.save(vcl::qtText(FileName), "PNG")) {
        throw EFCreateError(Format(SFCreateError, {FileName}));
    }
}

VCL_PUBLISH(TPreviewPlaceholder, "Preview") {
    VCL_PROPERTY(OriginalClass);
}

TPreviewPlaceholder::TPreviewPlaceholder(TComponent* AOwner) : TCustomControl(AOwner) {
    controlStyle_ = controlStyle_ + TControlStyle{csAcceptsControls};
    defaultBounds(0, 0, 100, 40);
}

void TPreviewPlaceholder::SetOriginalClass(const String& Value) {
    originalClass_ = Value;
    Invalidate();
}

void TPreviewPlaceholder::Paint() {
    TCanvas* canvas = Canvas();
    TRect rect = ClientRect();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(rect);
    canvas->Pen()->SetColor(clBtnShadow);
    // Starting one height to the left lets the slanted lines cover the left corner too: at 100 by
    // 40, x runs from -40 to 96 in steps of 8.
    for (int x = -rect.Height(); x < rect.Width(); x += 8) {
        canvas->MoveTo(x, rect.Bottom);
        canvas->LineTo(x + rect.Height(), rect.Top);
    }
    canvas->Brush()->SetColor(clBtnShadow);
    canvas->FrameRect(rect);
    canvas->Font()->Assign(Font());
    // A clear brush leaves the hatching visible behind the text; the solid style is set again
    // afterwards.
    canvas->Brush()->SetStyle(bsClear);
    DrawText(canvas, originalClass_ + " " + Name(), rect,
             DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    canvas->Brush()->SetStyle(bsSolid);
}
