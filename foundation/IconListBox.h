#pragma once

#include "vcl/widgets/ListBox.h"

#include <memory>

class TBitmap;

/**
 * A list box of 16-pixel lines, each with the same small glyph (14 x 14, drawn transparent)
 * before its text.
 */
class TIconListBox : public TCustomListBox {
    VCL_CLASS(TIconListBox, TCustomListBox)
public:
    explicit TIconListBox(TComponent* AOwner);
    ~TIconListBox() override;

    TBitmap* Glyph() const { return glyph_.get(); }
    /** Copies the bitmap, cut or widened to 14 x 14. */
    void SetGlyph(TBitmap* Value);
    /** How far the text lies below the top of its line. */
    int TextOffset() const { return textOffset_; }

protected:
    void DrawItem(int Index, TRect Rect, TOwnerDrawState State) override;
    void FontChanged(TObject* Sender) override;

private:
    std::unique_ptr<TBitmap> glyph_;
    int textOffset_ = 0;
};
