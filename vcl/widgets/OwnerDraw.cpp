/*
 * Converts item state between bits and set, and paints one list item on a canvas that borrows the
 * request's device for the length of the call.
 */
#include "vcl/widgets/OwnerDraw.h"

#include "vcl/graphics/Canvas.h"

TOwnerDrawState OwnerDrawStateOf(Cardinal ItemState) {
    // Only the low 16 bits count: 0x0011 gives odSelected (bit 0) and odFocused (bit 4).
    return TOwnerDrawState::FromBits(ItemState & 0xFFFF);
}

Cardinal ItemStateOf(TOwnerDrawState State) {
    return static_cast<Cardinal>(State.Bits());
}

void DrawListItem(
    TCanvas* Canvas, TFont* Font, TColor Color, const TDrawItemStruct& Item,
    const std::function<void(int Index, TRect Rect, TOwnerDrawState State)>& DrawItem) {
    const TOwnerDrawState state = OwnerDrawStateOf(Item.itemState);
    Canvas->SetHandle(Item.hDC);
    try {
        Canvas->Font()->Assign(Font);
        Canvas->Brush()->SetStyle(bsSolid);
        Canvas->Brush()->SetColor(Color);
        if (Item.itemID >= 0 && state.Contains(odSelected)) {
            Canvas->Brush()->SetColor(clHighlight);
            Canvas->Font()->SetColor(clHighlightText);
        }
        if (Item.itemID >= 0) {
            DrawItem(Item.itemID, Item.rcItem, state);
        } else {
            Canvas->FillRect(Item.rcItem);
        }
        if (state.Contains(odFocused)) {
            Canvas->DrawFocusRect(Item.rcItem);
        }
    } catch (...) {
        // DrawItem may throw, and the canvas must not keep the borrowed device then either.
        Canvas->SetHandle(nullptr);
        throw;
    }
    Canvas->SetHandle(nullptr);
}
