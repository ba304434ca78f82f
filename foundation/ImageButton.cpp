#include "foundation/ImageButton.h"

#include "foundation/ComponentReference.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/ImageList.h"
#include "vcl/widgets/Drawing.h"
#include "vcl/widgets/VirtualKeys.h"

#include <algorithm>

VCL_PUBLISH(TImageButton, "ImageButton") {
    VCL_PROPERTY(Images);
    VCL_PROPERTY(ImageIndex);
    VCL_PROPERTY(Layout);
    VCL_PROPERTY(Margin);
    VCL_PROPERTY(Spacing);
}

VCL_PUBLISH(TImageButtonActionLink, "ImageButton") {}

namespace {

struct ButtonLayout {
    TPoint glyph;
    TRect text;
};

// Where a bitmap button puts its glyph and caption inside Client.
ButtonLayout layoutButton(TCanvas* canvas, const TRect& client, const String& caption,
                          TPoint glyphSize, TButtonLayout layout, int margin, int spacing) {
    const TPoint clientSize = Point(client.Width(), client.Height());
    TRect textBounds = Rect(0, 0, clientSize.X, 0);
    TPoint textSize = Point(0, 0);
    if (!caption.empty()) {
        DrawText(canvas, caption, textBounds, DT_CALCRECT | DT_SINGLELINE);
        textSize = Point(textBounds.Width(), textBounds.Height());
    } else {
        textBounds = Rect(0, 0, 0, 0);
    }
    const bool horizontal = layout == blGlyphLeft || layout == blGlyphRight;
    TPoint glyphPos;
    TPoint textPos;
    if (horizontal) {
        glyphPos.Y = (clientSize.Y - glyphSize.Y + 1) / 2;
        textPos.Y = (clientSize.Y - textSize.Y + 1) / 2;
    } else {
        glyphPos.X = (clientSize.X - glyphSize.X + 1) / 2;
        textPos.X = (clientSize.X - textSize.X + 1) / 2;
    }
    if (textSize.X == 0 || glyphSize.X == 0) {
        spacing = 0;
    }
    if (margin == -1) {
        if (spacing == -1) {
            const TPoint total = Point(glyphSize.X + textSize.X, glyphSize.Y + textSize.Y);
            margin = horizontal ? (clientSize.X - total.X) / 3 : (clientSize.Y - total.Y) / 3;
            spacing = margin;
        } else {
            const TPoint total =
                Point(glyphSize.X + spacing + textSize.X, glyphSize.Y + spacing + textSize.Y);
            margin = horizontal ? (clientSize.X - total.X + 1) / 2 : (clientSize.Y - total.Y + 1) / 2;
        }
    } else if (spacing == -1) {
        const TPoint total =
            Point(clientSize.X - (margin + glyphSize.X), clientSize.Y - (margin + glyphSize.Y));
        spacing = horizontal ? (total.X - textSize.X) / 2 : (total.Y - textSize.Y) / 2;
    }
    switch (layout) {
    case blGlyphLeft:
        glyphPos.X = margin;
        textPos.X = glyphPos.X + glyphSize.X + spacing;
        break;
    case blGlyphRight:
        glyphPos.X = clientSize.X - margin - glyphSize.X;
        textPos.X = glyphPos.X - spacing - textSize.X;
        break;
    case blGlyphTop:
        glyphPos.Y = margin;
        textPos.Y = glyphPos.Y + glyphSize.Y + spacing;
        break;
    case blGlyphBottom:
        glyphPos.Y = clientSize.Y - margin - glyphSize.Y;
        textPos.Y = glyphPos.Y - spacing - textSize.Y;
        break;
    }
    ButtonLayout result;
    result.glyph = Point(glyphPos.X + client.Left, glyphPos.Y + client.Top);
    result.text = Bounds(textPos.X + client.Left, textPos.Y + client.Top, textSize.X, textSize.Y);
    return result;
}

TRect inflated(const TRect& rect, int by) {
    return Rect(rect.Left + by, rect.Top + by, rect.Right - by, rect.Bottom - by);
}

} // namespace

// TImageButtonActionLink

bool TImageButtonActionLink::IsImageIndexLinked() {
    return TControlActionLink::IsImageIndexLinked() &&
           button()->ImageIndex() == customAction()->ImageIndex();
}

void TImageButtonActionLink::SetImageIndex(int Value) {
    if (IsImageIndexLinked()) {
        button()->SetImageIndex(Value);
    }
}

// TImageButton

TImageButton::TImageButton(TComponent* AOwner)
    : TButton(AOwner), canvas_(std::make_unique<TControlCanvas>(this)) {}

TImageButton::~TImageButton() = default;

TControlActionLink* TImageButton::CreateActionLink() {
    return new TImageButtonActionLink(this);
}

void TImageButton::ActionChange(TObject* Sender, bool CheckDefaults) {
    TButton::ActionChange(Sender, CheckDefaults);
    if (auto* action = dynamic_cast<TCustomAction*>(Sender)) {
        if (!CheckDefaults || imageIndex_ == -1) {
            SetImageIndex(action->ImageIndex());
        }
    }
}

void TImageButton::SetImages(TCustomImageList* Value) {
    if (ReferTo(this, images_, Value)) {
        Invalidate();
    }
}

void TImageButton::Notification(TComponent* AComponent, TOperation Operation) {
    TButton::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == images_) {
        images_ = nullptr;
        Invalidate();
    }
}

void TImageButton::SetImageIndex(int Value) {
    if (Value != imageIndex_) {
        imageIndex_ = Value;
        Invalidate();
    }
}

void TImageButton::SetLayout(TButtonLayout Value) {
    if (Value != layout_) {
        layout_ = Value;
        Invalidate();
    }
}

void TImageButton::SetMargin(int Value) {
    Value = std::max(Value, -1);
    if (Value != margin_) {
        margin_ = Value;
        Invalidate();
    }
}

void TImageButton::SetSpacing(int Value) {
    if (Value != spacing_) {
        spacing_ = Value;
        Invalidate();
    }
}

void TImageButton::setPressed(bool Value) {
    if (Value != pressed_) {
        pressed_ = Value;
        Invalidate();
    }
}

void TImageButton::WndProc(TMessage& Message) {
    TButton::WndProc(Message);
    const auto& mouse = reinterpret_cast<const TWMMouse&>(Message);
    switch (Message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // A double click is a second press.
        mouseTracking_ = Enabled();
        setPressed(mouseTracking_);
        break;
    case WM_MOUSEMOVE:
        if (mouseTracking_) {
            const TRect client = ClientRect();
            setPressed(mouse.XPos >= 0 && mouse.YPos >= 0 && mouse.XPos < client.Right &&
                       mouse.YPos < client.Bottom);
        }
        break;
    case WM_LBUTTONUP:
    case WM_CANCELMODE:
    case WM_KILLFOCUS:
        mouseTracking_ = false;
        setPressed(false);
        if (Message.Msg == WM_KILLFOCUS) {
            Invalidate();
        }
        break;
    case WM_KEYDOWN:
        if (reinterpret_cast<const TWMKey&>(Message).CharCode == VK_SPACE) {
            setPressed(true);
        }
        break;
    case WM_KEYUP:
        if (reinterpret_cast<const TWMKey&>(Message).CharCode == VK_SPACE) {
            setPressed(false);
        }
        break;
    case WM_SETFOCUS:
    case CM_FOCUSCHANGED:
    case CM_FONTCHANGED:
    case CM_ENABLEDCHANGED:
    case CM_TEXTCHANGED:
        Invalidate();
        break;
    default:
        break;
    }
}

void TImageButton::PaintWindow() {
    TImageButtonState state;
    state.Pressed = pressed_;
    state.Focused = Focused();
    state.Default = active();
    state.Enabled = Enabled();
    DrawButton(canvas_.get(), state);
}

void TImageButton::DrawButton(TCanvas* Canvas, const TImageButtonState& State) {
    const TRect client = ClientRect();
    TRect rect = client;
    Canvas->Pen()->SetStyle(psSolid);
    Canvas->Brush()->SetStyle(bsSolid);
    if (State.Default || State.Focused) {
        Canvas->Brush()->SetColor(clWindowFrame);
        Canvas->FrameRect(rect);
        rect = inflated(rect, 1);
    }
    if (!State.Pressed) {
        // The system's push-button frame, its inside filled with the face colour.
        DrawEdge(Canvas, rect, EdgeRaised);
        Canvas->Brush()->SetColor(clBtnFace);
        Canvas->FillRect(rect);
    } else {
        Canvas->Pen()->SetColor(clBtnShadow);
        Canvas->Pen()->SetWidth(1);
        Canvas->Brush()->SetColor(clBtnFace);
        Canvas->Rectangle(rect);
        rect = inflated(rect, 1);
    }
    if (State.Default) {
        rect = inflated(client, 1);
    }
    Canvas->Font()->Assign(Font());
    if (State.Pressed) {
        rect = Rect(rect.Left + 1, rect.Top + 1, rect.Right + 1, rect.Bottom + 1);
    }
    const bool hasGlyph =
        images_ != nullptr && imageIndex_ >= 0 && imageIndex_ < images_->Count();
    const TPoint glyphSize =
        images_ != nullptr ? Point(images_->Width(), images_->Height()) : Point(0, 0);
    const ButtonLayout placed =
        layoutButton(Canvas, rect, Caption(), glyphSize, layout_, margin_, spacing_);
    if (hasGlyph) {
        images_->Draw(Canvas, placed.glyph.X, placed.glyph.Y, imageIndex_, State.Enabled);
    }
    if (!Caption().empty()) {
        TRect text = placed.text;
        Canvas->Brush()->SetStyle(bsClear);
        const unsigned flags = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
        if (State.Enabled) {
            DrawText(Canvas, Caption(), text, flags);
        } else {
            DrawDisabledText(Canvas, Caption(), text, flags);
        }
        Canvas->Brush()->SetStyle(bsSolid);
    }
    if (State.Default && State.Focused) {
        Canvas->Pen()->SetColor(clWindowFrame);
        Canvas->Brush()->SetColor(clBtnFace);
        Canvas->DrawFocusRect(inflated(client, 4));
    }
}
