/*
 * Paints a push button with an image list picture and a caption, and lets an action supply the
 * picture's index. The owner-draw style set in CreateParams brings draw requests to CNDrawItem,
 * which lends the request's device to the button's canvas, turns the item state into a
 * TImageButtonState and calls DrawButton. DrawButton paints the frame, asks layoutButton for the
 * positions and draws picture and caption there. The property setters only store a changed value
 * and invalidate, so the new look appears with the next draw request.
 */
#include "foundation/ImageButton.h"

#include "foundation/ComponentReference.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/ImageList.h"
#include "vcl/widgets/CreateParams.h"
#include "vcl/widgets/Drawing.h"

#include <algorithm>

VCL_PUBLISH(TImageButton, "ImageButton") {
    VCL_PROPERTY(Images);
    VCL_PROPERTY(ImageIndex);
    VCL_PROPERTY(Layout);
    VCL_PROPERTY(Margin);
    VCL_PROPERTY(Spacing);
    VCL_MESSAGE(CN_DRAWITEM, CNDrawItem);
    VCL_MESSAGE(CN_MEASUREITEM, CNMeasureItem);
    VCL_MESSAGE(CM_ENABLEDCHANGED, CMEnabledChanged);
    VCL_MESSAGE(CM_FONTCHANGED, CMFontChanged);
}

VCL_PUBLISH(TImageButtonActionLink, "ImageButton") {}

namespace {

// Both positions are in the coordinates of the client rectangle passed in, its left and top
// already added.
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
        // DT_CALCRECT only measures: it sets textBounds to the size of the caption and draws
        // nothing.
        DrawText(canvas, caption, textBounds, DT_CALCRECT | DT_SINGLELINE);
        textSize = Point(textBounds.Width(), textBounds.Height());
    } else {
        textBounds = Rect(0, 0, 0, 0);
    }
    const bool horizontal = layout == blGlyphLeft || layout == blGlyphRight;
    TPoint glyphPos;
    TPoint textPos;
    if (horizontal) {
        // Only the cross axis is centred here; the switch below sets the other axis from margin
        // and spacing.
        glyphPos.Y = (clientSize.Y - glyphSize.Y + 1) / 2;
        textPos.Y = (clientSize.Y - textSize.Y + 1) / 2;
    } else {
        glyphPos.X = (clientSize.X - glyphSize.X + 1) / 2;
        textPos.X = (clientSize.X - textSize.X + 1) / 2;
    }
    // With only one of the two present there is nothing to separate. This also turns a spacing of
    // -1 into 0, so a lone picture or caption is centred by the branch for a known spacing.
    if (textSize.X == 0 || glyphSize.X == 0) {
        spacing = 0;
    }
    if (margin == -1) {
        if (spacing == -1) {
            const TPoint total = Point(glyphSize.X + textSize.X, glyphSize.Y + textSize.Y);
            // Both values are free, so the spare room is split in three equal parts: 100 wide with
            // a picture of 16 and text of 40 leaves 44, giving margin and spacing 14 and the text
            // at 14 + 16 + 14 = 44.
            margin = horizontal ? (clientSize.X - total.X) / 3 : (clientSize.Y - total.Y) / 3;
            spacing = margin;
        } else {
            const TPoint total =
                Point(glyphSize.X + spacing + textSize.X, glyphSize.Y + spacing + textSize.Y);
            // The spacing is fixed and the pair is centred as one block: 100 wide, picture 16,
            // spacing 4 and text 40 make (100 - 60 + 1) / 2 = 20, so the text starts at 40.
            margin =
                horizontal ? (clientSize.X - total.X + 1) / 2 : (clientSize.Y - total.Y + 1) / 2;
        }
    } else if (spacing == -1) {
        const TPoint total =
            Point(clientSize.X - (margin + glyphSize.X), clientSize.Y - (margin + glyphSize.Y));
        // The margin is fixed and the text is centred in the room beyond the picture: 100 wide,
        // margin 10, picture 16 and text 40 give (74 - 40) / 2 = 17.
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

// A positive amount shrinks the rectangle on all four sides: (0, 0, 75, 25) by 1 gives (1, 1, 74,
// 24).
TRect inflated(const TRect& rect, int by) {
    return Rect(rect.Left + by, rect.Top + by, rect.Right - by, rect.Bottom - by);
}

} // namespace

// TImageButtonActionLink

bool TImageButtonActionLink::IsImageIndexLinked() {
    // The link holds only while button and action show the same index; a button given an index of
    // its own no longer follows the action.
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
    : TButton(AOwner), canvas_(std::make_unique<TCanvas>()) {}

TImageButton::~TImageButton() = default;

TControlActionLink* TImageButton::CreateActionLink() {
    return new TImageButtonActionLink(this);
}

void TImageButton::ActionChange(TObject* Sender, bool CheckDefaults) {
    TButton::ActionChange(Sender, CheckDefaults);
    if (auto* action = dynamic_cast<TCustomAction*>(Sender)) {
        // With CheckDefaults the action fills in only an index still at -1, so one already set on
        // the button is kept.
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
    // The button does not own the list. Dropping the pointer here keeps DrawButton from using a
    // list that has been destroyed.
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
    // Limited before the comparison, so setting -5 on a button already at -1 causes no repaint.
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

void TImageButton::CreateParams(TCreateParams& Params) {
    TButton::CreateParams(Params);
    // Without this style the system would paint the button itself and send no draw requests.
    Params.Style |= BS_OWNERDRAW;
}

TImageButtonState TImageButton::StateOf(Cardinal ItemState) {
    TImageButtonState state;
    state.Pressed = (ItemState & ODS_SELECTED) != 0;
    state.Focused = (ItemState & ODS_FOCUS) != 0;
    state.Default = (ItemState & ODS_DEFAULT) != 0;
    // The one inverted bit: a request without ODS_DISABLED means enabled, so an item state of 0
    // gives an enabled button at rest.
    state.Enabled = (ItemState & ODS_DISABLED) == 0;
    return state;
}

void TImageButton::CNDrawItem(TWMDrawItem& Message) {
    const TDrawItemStruct& item = *Message.DrawItemStruct;
    canvas_->SetHandle(item.hDC);
    try {
        DrawButton(canvas_.get(), StateOf(item.itemState));
    } catch (...) {
        // The device belongs to the request, so the canvas must let go of it on the failing path
        // as well as after a normal draw.
        canvas_->SetHandle(nullptr);
        throw;
    }
    canvas_->SetHandle(nullptr);
    Message.Result = 1;
}

void TImageButton::CNMeasureItem(TWMMeasureItem& Message) {
    Message.MeasureItemStruct->itemWidth = Width();
    Message.MeasureItemStruct->itemHeight = Height();
}

void TImageButton::CMEnabledChanged(TMessage& Message) {
    // The inherited handler runs first, so the base class has dealt with the change before the
    // repaint is asked for.
    dispatchFrom(inherited::classRecord(), &Message);
    Invalidate();
}

void TImageButton::CMFontChanged(TMessage& Message) {
    dispatchFrom(inherited::classRecord(), &Message);
    Invalidate();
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
        // Starts again from the client area, so the default button has the same layout area
        // pressed or not, whatever the frame code above did to rect.
        rect = inflated(client, 1);
    }
    Canvas->Font()->Assign(Font());
    if (State.Pressed) {
        // Shifts the area without resizing it, which moves picture and caption together by one
        // pixel right and down.
        rect = Rect(rect.Left + 1, rect.Top + 1, rect.Right + 1, rect.Bottom + 1);
    }
    const bool hasGlyph = images_ != nullptr && imageIndex_ >= 0 && imageIndex_ < images_->Count();
    // The size comes from the list even when the index names no picture, so the caption keeps its
    // place beside an empty space.
    const TPoint glyphSize =
        images_ != nullptr ? Point(images_->Width(), images_->Height()) : Point(0, 0);
    const ButtonLayout placed =
        layoutButton(Canvas, rect, Caption(), glyphSize, layout_, margin_, spacing_);
    if (hasGlyph) {
        images_->Draw(Canvas, placed.glyph.X, placed.glyph.Y, imageIndex_, State.Enabled);
    }
    if (!Caption().empty()) {
        TRect text = placed.text;
        // A clear brush lets the face colour show behind the letters; the solid style is put back
        // afterwards for later drawing.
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
        // Measured from the client area and not from rect, so the focus rectangle stays put while
        // the button is pressed.
        Canvas->DrawFocusRect(inflated(client, 4));
    }
}
