#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/ImageList.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Mask = std::vector<std::string>;

// A strip of two 3 x 2 pictures on magenta: a red and white one, then a blue one.
void makeStrip(TBitmap* strip) {
    strip->SetPixelFormat(pf24bit);
    strip->SetWidth(6);
    strip->SetHeight(2);
    TCanvas* c = strip->Canvas();
    c->Brush()->SetColor(clFuchsia);
    c->FillRect(Rect(0, 0, 6, 2));
    c->SetPixels(0, 0, clRed);
    c->SetPixels(1, 0, clWhite);
    c->SetPixels(2, 1, clRed);
    c->SetPixels(4, 0, clBlue);
    c->SetPixels(4, 1, clBlue);
}

Mask lettersOf(TBitmap& bitmap) {
    Mask rows;
    for (int y = 0; y < bitmap.Height(); ++y) {
        std::string row;
        for (int x = 0; x < bitmap.Width(); ++x) {
            const TColor c = bitmap.Canvas()->Pixels(x, y);
            row += c == clRed                             ? 'R'
                   : c == clWhite                         ? 'W'
                   : c == clBlue                          ? 'B'
                   : c == TColor(ColorToRGB(clBtnShadow)) ? 's'
                   : c == clLime                          ? '.'
                                                          : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

class GraphicsImageList : public testing::Test {
protected:
    void SetUp() override {
        list.SetWidth(3);
        list.SetHeight(2);
        target.SetPixelFormat(pf24bit);
        target.SetWidth(8);
        target.SetHeight(4);
        target.Canvas()->Brush()->SetColor(clLime);
        target.Canvas()->FillRect(Rect(0, 0, 8, 4));
    }

    TImageList list{nullptr};
    TBitmap target;
};

TEST_F(GraphicsImageList, AddMaskedCutsAStripAndMasksItsColour) {
    TBitmap strip;
    makeStrip(&strip);
    EXPECT_EQ(list.AddMasked(&strip, clFuchsia), 0);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.AddMasked(&strip, clDefault), 2); // the bottom-left pixel is magenta too
    EXPECT_EQ(list.Count(), 4);
    list.Draw(target.Canvas(), 1, 1, 0);
    list.Draw(target.Canvas(), 5, 2, 3);
    EXPECT_EQ(lettersOf(target), (Mask{"........", ".RW.....", "...R..B.", "......B."}));

    TBitmap narrow;
    narrow.SetWidth(2);
    narrow.SetHeight(2);
    EXPECT_EQ(list.AddMasked(&narrow, clBlack), -1);
    EXPECT_THROW(list.Draw(target.Canvas(), 0, 0, 4), EInvalidOperation);
    EXPECT_THROW(list.Draw(target.Canvas(), 0, 0, -1), EInvalidOperation);
}

TEST_F(GraphicsImageList, DisabledPicturesAreEmbossed) {
    TBitmap strip;
    makeStrip(&strip);
    list.AddMasked(&strip, clFuchsia);
    list.Draw(target.Canvas(), 1, 1, 0, false);
    // The red pixels (not the white one) in clBtnHighlight (white) one pixel right and down,
    // then in clBtnShadow in place.
    EXPECT_EQ(lettersOf(target), (Mask{"........", ".s......", "..Ws....", "....W..."}));
}

TEST_F(GraphicsImageList, ResizingOrClearingEmptiesTheList) {
    int changes = 0;
    struct Counter : TObject {
        int* count = nullptr;
        void changed(TObject*) { ++*count; }
    } counter;
    counter.count = &changes;
    list.OnChange = MethodOf<&Counter::changed>(&counter);
    TBitmap strip;
    makeStrip(&strip);
    list.AddMasked(&strip, clFuchsia);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(list.imagePixels(1).colorAt(1, 0), RGB(0, 0, 255));
    EXPECT_EQ(list.imageMask(1).pixel(0, 0), 1u);
    list.SetHeight(3);
    EXPECT_EQ(list.Count(), 0);
    list.AddMasked(&strip, clFuchsia);
    EXPECT_EQ(list.imageMask(0).pixel(0, 2), 1u); // rows the strip lacks are transparent
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_THROW(list.SetWidth(0), EInvalidOperation);
}

} // namespace
