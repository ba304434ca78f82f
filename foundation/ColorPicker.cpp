/*
 * A combo box that shows each item as a colour swatch. The item texts hold the colour numbers, and
 * DrawItem turns them into colours as it paints.
 */
#include "foundation/ColorPicker.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/core/Conversions.h"
#include "vcl/graphics/Canvas.h"

VCL_PUBLISH(TColorPicker, "ColorPicker") {
    VCL_PROPERTY(DropDownCount);
    VCL_PROPERTY(ItemHeight);
    VCL_PROPERTY(Items);
    VCL_PROPERTY(MaxLength);
    VCL_PROPERTY(Sorted);
    VCL_EVENT(OnChange);
    VCL_EVENT(OnDropDown);
    VCL_EVENT(OnMeasureItem);
}

TColorPicker::TColorPicker(TComponent* AOwner) : TCustomComboBox(AOwner) {
    defaultBounds(Left(), Top(), 121, 20);
    SetTabStop(true);
    // The owner-drawn style is what makes the box call DrawItem for its lines.
    SetStyle(csOwnerDrawFixed);
    SetItemHeight(14);
}

void TColorPicker::DrawItem(int Index, TRect Rect, TOwnerDrawState State) {
    TCanvas* canvas = Canvas();
    canvas->Brush()->SetStyle(bsSolid);
    // Filled before the index test, so a field with no selection is still cleared.
    canvas->FillRect(Rect);
    if (Index < 0 || Index >= Items()->Count()) {
        return;
    }
    // The text "255" gives red, as the low byte of a TColor is red; text that is not a number
    // gives 0, black.
    const auto color = static_cast<TColor>(StrToIntDef(Items()->Get(Index), 0));
    if (Rect.Left == 3) {
        // The box's own field (the only item drawn at x 3) shows its swatch one pixel larger
        // than a line of the list.
        Rect = ::Rect(Rect.Left - 1, Rect.Top - 1, Rect.Right + 1, Rect.Bottom + 1);
    }
    canvas->Pen()->SetStyle(psSolid);
    canvas->Pen()->SetColor(clBlack);
    canvas->Brush()->SetColor(color);
    canvas->Rectangle(Rect.Left + 2, Rect.Top + 2, Rect.Right - 2, Rect.Bottom - 2);
}
