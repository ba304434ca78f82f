/*
 * Adds glyphs to two kinds of button. TBitBtn hands its bitmap to the Qt button as an icon, and a
 * standard kind fills in its caption, result and role. TSpeedButton has no widget of its own: it
 * follows the mouse through pressed_ and dragging_, and Paint draws the face from these and down_.
 * Speed buttons of one group keep each other in step with a CM_BUTTONPRESSED message broadcast by
 * their parent, which carries the sender.
 */
#include "vcl/widgets/Buttons.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/widgets/Drawing.h"

#include <QImage>
#include <QPushButton>

namespace {

// The image of a glyph bitmap (its first of NumGlyphs images), its bottom-left colour clear.
QPixmap glyphPixmap(const TBitmap* glyph, int numGlyphs) {
    if (glyph == nullptr || glyph->Empty()) {
        return QPixmap();
    }
    const vcl::PixelSurface& surface = glyph->surface();
    // The images lie side by side: a surface 32 wide with two glyphs gives a width of 16, and the
    // loop copies columns 0 to 15.
    const int width = surface.width() / std::max(numGlyphs, 1);
    const TColorRef clear = surface.colorAt(0, surface.height() - 1);
    QImage image(width, surface.height(), QImage::Format_ARGB32);
    for (int y = 0; y < surface.height(); ++y) {
        for (int x = 0; x < width; ++x) {
            const TColorRef c = surface.colorAt(x, y);
            // Every pixel of the corner's colour becomes fully transparent, wherever it lies in
            // the image; the others are opaque.
            image.setPixel(x, y,
                           c == clear ? 0u : qRgba(GetRValue(c), GetGValue(c), GetBValue(c), 255));
        }
    }
    return QPixmap::fromImage(image);
}

} // namespace

// TBitBtn

VCL_PUBLISH(TBitBtn, "Buttons") {
    VCL_PROPERTY(Glyph);
    VCL_PROPERTY(Kind);
    VCL_PROPERTY(Layout);
    VCL_PROPERTY(Margin);
    VCL_PROPERTY(NumGlyphs);
    VCL_PROPERTY(Spacing);
}

TBitBtn::TBitBtn(TComponent* AOwner) : TButton(AOwner), glyph_(std::make_unique<TBitmap>()) {
    glyph_->OnChange = MethodOf<&TBitBtn::glyphChanged>(this);
}

TBitBtn::~TBitBtn() {
    // The bitmap is destroyed after this body has run, so it is detached first and cannot call
    // back into a button that is going away.
    glyph_->OnChange = nullptr;
}

void TBitBtn::SetGlyph(TBitmap* Value) {
    glyph_->Assign(Value);
}

void TBitBtn::SetNumGlyphs(int Value) {
    // The lower bound of 1 keeps the count usable as a divisor of the bitmap's width.
    numGlyphs_ = std::clamp(Value, 1, 4);
    glyphChanged(this);
}

void TBitBtn::glyphChanged(TObject*) {
    if (auto* button = qobject_cast<QPushButton*>(widget_)) {
        const QPixmap pixmap = glyphPixmap(glyph_.get(), numGlyphs_);
        button->setIcon(QIcon(pixmap));
        button->setIconSize(pixmap.size());
    }
}

void TBitBtn::InitWidget() {
    TButton::InitWidget();
    // A glyph set before the widget existed found no button to put its icon on, so it is applied
    // now.
    glyphChanged(this);
}

void TBitBtn::SetKind(TBitBtnKind Value) {
    kind_ = Value;
    // During loading only the kind is kept, so the defaults do not overwrite a caption or result
    // that was read from the stream.
    if (Value == bkCustom || ComponentState().Contains(csLoading)) {
        return;
    }
    struct KindDefaults {
        const char* caption;
        TModalResult result;
    };
    // Indexed by the kind's value, so the rows must stay in the order of TBitBtnKind. An '&' marks
    // the key that CMDialogChar answers: "&Yes" is clicked by Y.
    static const KindDefaults defaults[] = {
        {"", mrNone},        {"OK", mrOk},          {"Cancel", mrCancel}, {"&Help", mrNone},
        {"&Yes", mrYes},     {"&No", mrNo},         {"&Close", mrNone},   {"Abort", mrAbort},
        {"&Retry", mrRetry}, {"&Ignore", mrIgnore}, {"&All", mrAll},
    };
    SetCaption(defaults[Value].caption);
    SetModalResult(defaults[Value].result);
    if (Value == bkOK || Value == bkYes) {
        SetDefault(true);
    }
    if (Value == bkCancel || Value == bkNo) {
        SetCancel(true);
    }
}

// TSpeedButton

VCL_PUBLISH(TSpeedButton, "Buttons") {
    VCL_PROPERTY(AllowAllUp);
    VCL_PROPERTY(Down);
    VCL_PROPERTY(Flat);
    VCL_PROPERTY(Glyph);
    VCL_PROPERTY(GroupIndex);
    VCL_PROPERTY(Layout);
    VCL_PROPERTY(Margin);
    VCL_PROPERTY(NumGlyphs);
    VCL_PROPERTY(Spacing);
    VCL_MESSAGE(CM_BUTTONPRESSED, CMButtonPressed);
    VCL_MESSAGE(CM_MOUSEENTER, CMMouseEnter);
    VCL_MESSAGE(CM_MOUSELEAVE, CMMouseLeave);
}

TSpeedButton::TSpeedButton(TComponent* AOwner)
    : TGraphicControl(AOwner), glyph_(std::make_unique<TBitmap>()) {
    controlStyle_ = {csCaptureMouse, csDoubleClicks};
    defaultBounds(0, 0, 23, 22);
    glyph_->OnChange = MethodOf<&TSpeedButton::glyphChanged>(this);
}

TSpeedButton::~TSpeedButton() {
    glyph_->OnChange = nullptr;
}

void TSpeedButton::SetGroupIndex(int Value) {
    groupIndex_ = Value;
    updateExclusive();
}

void TSpeedButton::SetDown(bool Value) {
    // Outside a group a button cannot stay down.
    if (groupIndex_ == 0) {
        Value = false;
    }
    if (Value == down_) {
        return;
    }
    // Only a request to come up gets this far with down_ set. It is refused here, and the button
    // comes up when another of its group goes down.
    if (down_ && !allowAllUp_) {
        return;
    }
    down_ = Value;
    Invalidate();
    if (Value) {
        updateExclusive();
    }
}

void TSpeedButton::SetAllowAllUp(bool Value) {
    allowAllUp_ = Value;
    updateExclusive();
}

void TSpeedButton::SetFlat(bool Value) {
    flat_ = Value;
    Invalidate();
}

void TSpeedButton::SetGlyph(TBitmap* Value) {
    glyph_->Assign(Value);
}

void TSpeedButton::SetNumGlyphs(int Value) {
    numGlyphs_ = std::clamp(Value, 1, 4);
    Invalidate();
}

void TSpeedButton::SetLayout(TButtonLayout Value) {
    layout_ = Value;
    Invalidate();
}

// The message is sent even when this button is up, because it also carries AllowAllUp to the rest
// of the group.
void TSpeedButton::updateExclusive() {
    if (groupIndex_ != 0 && Parent() != nullptr) {
        TMessage message;
        message.Msg = CM_BUTTONPRESSED;
        message.WParam = static_cast<WPARAM>(groupIndex_);
        message.LParam = reinterpret_cast<LPARAM>(this);
        Parent()->Broadcast(message);
    }
}

void TSpeedButton::CMButtonPressed(TMessage& Message) {
    auto* sender = reinterpret_cast<TSpeedButton*>(Message.LParam);
    // The broadcast reaches the sender too, which must not release itself.
    if (static_cast<int>(Message.WParam) == groupIndex_ && sender != this) {
        if (sender->Down() && down_) {
            // The field is written directly because SetDown would refuse to release a button
            // without AllowAllUp. If A is down and B is clicked, B is already down when its
            // message arrives, so A comes up.
            down_ = false;
            Invalidate();
        }
        allowAllUp_ = sender->AllowAllUp();
    }
}

void TSpeedButton::CMMouseEnter(TCMMouseEnter& Message) {
    TGraphicControl::CMMouseEnter(Message);
    if (!mouseInside_) {
        // Tracked for raised buttons as well, so that a later SetFlat paints the right edge at
        // once.
        mouseInside_ = true;
        if (flat_) {
            Invalidate();
        }
    }
}

void TSpeedButton::CMMouseLeave(TCMMouseLeave& Message) {
    TGraphicControl::CMMouseLeave(Message);
    if (mouseInside_) {
        mouseInside_ = false;
        if (flat_) {
            Invalidate();
        }
    }
}

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseDown(Button, Shift, X, Y);
    if (Button == mbLeft && Enabled()) {
        // A button that is already down looks pressed anyway; it still starts a drag so that its
        // release is handled.
        if (!down_) {
            pressed_ = true;
            Invalidate();
        }
        dragging_ = true;
    }
}

void TSpeedButton::MouseMove(TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseMove(Shift, X, Y);
    if (dragging_) {
        const bool inside = X >= 0 && X < ClientWidth() && Y >= 0 && Y <= ClientHeight();
        // Dragging out of the button lifts it and dragging back in presses it again, with a
        // repaint only on a change.
        if (inside != pressed_ && !down_) {
            pressed_ = inside;
            Invalidate();
        }
    }
}

void TSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseUp(Button, Shift, X, Y);
    if (!dragging_) {
        return;
    }
    dragging_ = false;
    const bool doClick = X >= 0 && X < ClientWidth() && Y >= 0 && Y <= ClientHeight();
    pressed_ = false;
    if (groupIndex_ != 0 && doClick) {
        // Clicking the down button of a group without AllowAllUp asks for false, which SetDown
        // refuses; it stays down, but Click still runs.
        SetDown(!down_);
    }
    Invalidate();
    if (doClick) {
        // Click comes last, so an OnClick handler already sees the new Down value.
        Click();
    }
}

void TSpeedButton::Paint() {
    TCanvas* canvas = Canvas();
    TRect rect = ClientRect();
    const bool lowered = down_ || pressed_;
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(clBtnFace);
    canvas->FillRect(rect);
    if (!flat_) {
        DrawEdge(canvas, rect, lowered ? EdgeSunken : EdgeRaised);
    } else if (lowered || (mouseInside_ && Enabled())) {
        DrawEdge(canvas, rect, lowered ? EdgeSunkenOuter : EdgeRaisedOuter);
    }
    const int offset = lowered ? 1 : 0;
    int glyphWidth = 0;
    int glyphHeight = 0;
    if (!glyph_->Empty()) {
        glyphWidth = glyph_->Width() / numGlyphs_;
        glyphHeight = glyph_->Height();
    }
    canvas->Font()->Assign(Font());
    const String caption = Caption();
    TRect textSize = Rect(0, 0, 0, 0);
    if (!caption.empty()) {
        // DT_CALCRECT draws nothing and only writes the size of the text into the rectangle.
        DrawText(canvas, caption, textSize, DT_CALCRECT | DT_SINGLELINE);
    }
    const int gap = glyphWidth > 0 && !caption.empty() ? spacing_ : 0;
    const int totalWidth = glyphWidth + gap + textSize.Width();
    // Glyph, gap and caption are centred as one block. With a width of 100, a glyph of 16, a gap
    // of 4 and text of 30, the block is 50 wide: the glyph starts at 25 and the text at 45. A
    // lowered face shifts by one pixel both ways.
    int x = (Width() - totalWidth) / 2 + offset;
    if (glyphWidth > 0) {
        const int y = (Height() - glyphHeight) / 2 + offset;
        TRect source = Rect(0, 0, glyphWidth, glyphHeight);
        canvas->drawSurface(glyph_->surface(), source, Bounds(x, y, glyphWidth, glyphHeight),
                            cmSrcCopy, glyph_->surface().colorAt(0, glyphHeight - 1));
        x += glyphWidth + gap;
    }
    if (!caption.empty()) {
        TRect text = Bounds(x, (Height() - textSize.Height()) / 2 + offset, textSize.Width(),
                            textSize.Height());
        // A clear brush keeps the text from painting a background box over the face.
        canvas->Brush()->SetStyle(bsClear);
        if (Enabled()) {
            DrawText(canvas, caption, text, DT_SINGLELINE);
        } else {
            DrawDisabledText(canvas, caption, text, DT_SINGLELINE);
        }
        canvas->Brush()->SetStyle(bsSolid);
    }
}
