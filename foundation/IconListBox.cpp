/*
 * Draws a list whose lines all carry one shared glyph before their text. The constructor and
 * SetGlyph keep the bitmap transparent and at a fixed size, FontChanged prepares the canvas font
 * and the text offset, and DrawItem uses both for each line.
 */
#include "foundation/IconListBox.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"

VCL_PUBLISH(TIconListBox, "IconListBox") {
    VCL_PROPERTY(Glyph);
    VCL_PROPERTY(BorderStyle);
    VCL_PROPERTY(Columns);
    VCL_PROPERTY(IntegralHeight);
    VCL_PROPERTY(Items);
    VCL_PROPERTY(Sorted);
    VCL_EVENT(OnMeasureItem);
}

namespace {

// The glyph starts one pixel in and covers pixels 1 to 14, which leaves pixel 15 as the gap before
// the text at 16.
constexpr int GlyphSize = 14;
constexpr int LineHeight = 16;
constexpr int TextLeft = 16;

} // namespace

TIconListBox::TIconListBox(TComponent* AOwner)
    : TCustomListBox(AOwner), glyph_(std::make_unique<TBitmap>()) {
    glyph_->SetTransparent(true);
    glyph_->SetWidth(GlyphSize);
    glyph_->SetHeight(GlyphSize);
    SetStyle(lbOwnerDrawFixed);
    SetItemHeight(LineHeight);
}

TIconListBox::~TIconListBox() = default;

void TIconListBox::SetGlyph(TBitmap* Value) {
    glyph_->Assign(Value);
    // Assign can bring along the source's size and transparency, so both are set again.
    glyph_->SetTransparent(true);
    glyph_->SetWidth(GlyphSize);
    glyph_->SetHeight(GlyphSize);
    Invalidate();
}

void TIconListBox::FontChanged(TObject* Sender) {
    TCustomListBox::FontChanged(Sender);
    Canvas()->Font()->Assign(Font());
    // Centres the text: a line of 16 with text 13 high gives (16 - 13) / 2 = 1.
    textOffset_ = (ItemHeight() - Canvas()->TextHeight("A")) / 2;
}

void TIconListBox::DrawItem(int Index, TRect Rect, TOwnerDrawState /*State*/) {
    TCanvas* canvas = Canvas();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->FillRect(Rect);
    // An index outside the list gets only the cleared background.
    if (Index >= 0 && Index < Count()) {
        canvas->Draw(Rect.Left + 1, Rect.Top + 1, glyph_.get());
        canvas->TextOut(Rect.Left + TextLeft, Rect.Top + textOffset_, Items()->Get(Index));
    }
}
