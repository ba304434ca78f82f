#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/ImageList.h"

#include <gtest/gtest.h>
#include <memory>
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

TEST_F(GraphicsImageList, ASharedStoreOutlivesTheListsThatShowIt) {
    // The system's list: a store made once that several lists show and none destroys.
    const HIMAGELIST system = ImageList_Create(3, 2);
    TBitmap strip;
    makeStrip(&strip);
    {
        TImageList first(nullptr);
        first.SetShareImages(true);
        first.SetHandle(system);
        EXPECT_EQ(first.Width(), 3);
        first.AddMasked(&strip, clFuchsia);
        TImageList second(nullptr);
        second.SetShareImages(true);
        second.SetHandle(system);
        EXPECT_EQ(second.Count(), 2);
    }
    TImageList third(nullptr);
    third.SetShareImages(true);
    third.SetHandle(system);
    third.Draw(target.Canvas(), 1, 1, 1);
    EXPECT_EQ(lettersOf(target), (Mask{"........", "..B.....", "..B.....", "........"}));
    // A list that does not share owns what it is given: destroyed with it, or when it gets
    // another store (the sanitizer build finds a store freed twice or never).
    TImageList owner(nullptr);
    owner.SetHandle(ImageList_Create(3, 2));
    owner.SetHandle(ImageList_Create(4, 4));
    EXPECT_EQ(owner.Width(), 4);
    third.SetHandle(nullptr); // an empty store of its own in place of the shared one
    EXPECT_EQ(third.Count(), 0);
    EXPECT_NE(third.Handle(), system);
    ImageList_Destroy(system);
}

TEST_F(GraphicsImageList, ChangeLinksHearEveryChangeOfTheirList) {
    struct Listener : TObject {
        void changed(TObject* sender) { senders.push_back(sender); }
        std::vector<TObject*> senders;
    } first, second;
    TChangeLink a;
    a.OnChange = MethodOf<&Listener::changed>(&first);
    auto b = std::make_unique<TChangeLink>();
    b->OnChange = MethodOf<&Listener::changed>(&second);
    list.RegisterChanges(&a);
    list.RegisterChanges(b.get());
    list.RegisterChanges(&a); // once is enough
    EXPECT_EQ(a.Sender(), &list);
    TBitmap strip;
    makeStrip(&strip);
    list.AddMasked(&strip, clFuchsia);
    list.SetWidth(2);
    const HIMAGELIST other = ImageList_Create(3, 2);
    list.SetShareImages(true);
    list.SetHandle(other);
    EXPECT_EQ(first.senders, (std::vector<TObject*>(3, &list)));
    EXPECT_EQ(second.senders.size(), 3u);
    b.reset(); // a link that goes unregisters itself
    list.Clear();
    EXPECT_EQ(first.senders.size(), 4u);
    {
        TImageList gone(nullptr);
        gone.RegisterChanges(&a);
        EXPECT_EQ(a.Sender(), &gone);
    }
    EXPECT_EQ(a.Sender(), nullptr); // the list that went took its links off
    list.Clear();
    EXPECT_EQ(first.senders.size(), 4u);
    ImageList_Destroy(other);
}

} // namespace
