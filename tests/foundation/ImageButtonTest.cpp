#include "foundation/ImageButton.h"

#include "HostForm.h"
#include "WidgetInput.h"
#include "foundation/ImageListEx.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/widgets/ActionList.h"
#include "vcl/widgets/ControlCanvas.h"
#include "vcl/widgets/CreateParams.h"
#include "vcl/widgets/Edit.h"

#include <Qt>

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Events : TObject {
    int clicks = 0;
    void click(TObject*) { ++clicks; }
};

// A strip of three 16 x 16 pictures on fuchsia: blue, red and green squares of 12 pixels.
void drawStrip(TBitmap& strip) {
    strip.SetWidth(16);
    strip.SetHeight(48);
    TCanvas* canvas = strip.Canvas();
    canvas->Brush()->SetColor(clFuchsia);
    canvas->FillRect(Rect(0, 0, 16, 48));
    const TColor colours[] = {clBlue, clRed, clLime};
    for (int i = 0; i < 3; ++i) {
        canvas->Brush()->SetColor(colours[i]);
        canvas->FillRect(Rect(2, i * 16 + 2, 14, i * 16 + 14));
    }
}

TEST(ImageListEx, CutsAVerticalStripIntoPicturesWithTheirOwnClearColour) {
    HostForm f;
    auto* images = TImageListEx::Create(f.form.get());
    TBitmap strip;
    drawStrip(strip);
    // A fourth, partial picture is left out.
    strip.SetHeight(60);
    images->LoadFromStrip(&strip);
    EXPECT_EQ(images->Count(), 3);
    TBitmap target;
    target.SetWidth(16);
    target.SetHeight(16);
    target.Canvas()->Brush()->SetColor(clWhite);
    target.Canvas()->FillRect(Rect(0, 0, 16, 16));
    images->Draw(target.Canvas(), 0, 0, 1);
    EXPECT_EQ(target.Canvas()->Pixels(0, 0), shownColor(clWhite));
    EXPECT_EQ(target.Canvas()->Pixels(8, 8), shownColor(clRed));
    // Loading again starts from an empty list.
    images->LoadFromStrip(&strip);
    EXPECT_EQ(images->Count(), 3);
}

TEST(ImageListEx, DrawsDisabledPicturesFromItsSecondList) {
    HostForm f;
    auto* images = TImageListEx::Create(f.form.get());
    auto* disabled = TImageList::Create(f.form.get());
    TBitmap strip;
    drawStrip(strip);
    images->LoadFromStrip(&strip);
    // The disabled pictures: dark grey squares (embossed when drawn disabled).
    TBitmap grey;
    grey.SetWidth(48);
    grey.SetHeight(16);
    grey.Canvas()->Brush()->SetColor(clWhite);
    grey.Canvas()->FillRect(Rect(0, 0, 48, 16));
    grey.Canvas()->Brush()->SetColor(clGray);
    grey.Canvas()->FillRect(Rect(16 + 4, 4, 16 + 8, 8));
    disabled->AddMasked(&grey, clWhite);
    TBitmap target;
    target.SetWidth(16);
    target.SetHeight(16);
    const auto drawn = [&](bool enabled) {
        target.Canvas()->Brush()->SetColor(clWhite);
        target.Canvas()->FillRect(Rect(0, 0, 16, 16));
        images->Draw(target.Canvas(), 0, 0, 1, enabled);
        return target.Canvas()->Pixels(10, 10);
    };
    EXPECT_EQ(drawn(false), shownColor(clBtnShadow)); // red's own shape embossed
    images->SetDisabledImages(disabled);
    EXPECT_EQ(drawn(false), shownColor(clWhite)); // the second list's small square instead
    EXPECT_EQ(target.Canvas()->Pixels(5, 5), shownColor(clBtnShadow));
    EXPECT_EQ(drawn(true), shownColor(clRed));
    delete disabled;
    EXPECT_EQ(images->DisabledImages(), nullptr);
}

struct ButtonForm : HostForm {
    TImageListEx* images = TImageListEx::Create(form.get());
    TImageButton* button = add<TImageButton>(10, 10, 100, 30);
    TImageButton* other = add<TImageButton>(10, 60, 100, 30);
    Events events;

    ButtonForm() {
        TBitmap strip;
        drawStrip(strip);
        images->LoadFromStrip(&strip);
        button->SetImages(images);
        button->SetImageIndex(0);
        button->SetCaption("Play");
        button->OnClick = MethodOf<&Events::click>(&events);
        form->Show();
    }
    TColor pixel(int x, int y) {
        button->Update();
        TControlCanvas canvas(button);
        return canvas.Pixels(x, y);
    }
};

TEST(ImageButton, StartsWithThePictureLeftOfTheCaption) {
    Owned<TImageButton> button(TImageButton::Create(nullptr));
    EXPECT_EQ(button->ImageIndex(), -1);
    EXPECT_EQ(button->Layout(), blGlyphLeft);
    EXPECT_EQ(button->Spacing(), 4);
    EXPECT_EQ(button->Margin(), -1);
    button->SetMargin(-7);
    EXPECT_EQ(button->Margin(), -1);
    // An owner-drawn button: the class library's button asks it to draw its face.
    EXPECT_EQ(button->windowParams().Style & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
    EXPECT_TRUE(button->paintsItself());
}

TEST(ImageButton, ClicksAndADoubleClickIsASecondPress) {
    ButtonForm f;
    input::click(f.button, 20, 10);
    EXPECT_EQ(f.events.clicks, 1);
    input::doubleClick(f.button, 20, 10);
    EXPECT_EQ(f.events.clicks, 3);
    input::key(f.button, Qt::Key_Space, " ");
    EXPECT_EQ(f.events.clicks, 4);
}

TEST(ImageButton, PlacesThePictureAndCaptionAsABitmapButton) {
    ButtonForm f;
    f.other->SetFocus();
    f.button->Repaint();
    // Centred together: margin (98 - 96 ... ) from the frame; the picture's square is blue.
    const auto blueColumns = [&] {
        std::vector<int> xs;
        for (int x = 0; x < 100; ++x) {
            if (f.pixel(x, 15) == shownColor(clBlue)) {
                xs.push_back(x);
            }
        }
        return xs;
    };
    const std::vector<int> left = blueColumns();
    ASSERT_EQ(left.size(), 12u);
    f.button->SetLayout(blGlyphRight);
    f.button->Repaint();
    const std::vector<int> right = blueColumns();
    ASSERT_EQ(right.size(), 12u);
    EXPECT_GT(right.front(), 50);
    EXPECT_LT(left.front(), 50);
    f.button->SetMargin(0);
    f.button->SetLayout(blGlyphLeft);
    f.button->Repaint();
    // Margin 0 from the working area, which starts inside the 2-pixel frame; +2 in the picture.
    EXPECT_EQ(blueColumns().front(), 2 + 0 + 2);
    // Pressed (and so focused, the default look): the working area is the client area less
    // one pixel, moved one pixel right and down.
    input::press(f.button, 50, 15);
    EXPECT_EQ(blueColumns().front(), 1 + 1 + 0 + 2);
    EXPECT_EQ(f.pixel(1, 15), shownColor(clBtnShadow));
    // Dragged off, it shows up again (focused, so still the default's working area) and
    // releasing there is no click.
    input::move(f.button, 300, 300, true);
    EXPECT_EQ(blueColumns().front(), 1 + 0 + 2);
    EXPECT_NE(f.pixel(1, 15), shownColor(clBtnShadow));
    input::release(f.button, 300, 300);
    EXPECT_EQ(f.events.clicks, 0);
}

TEST(ImageButton, TheDefaultButtonIsOutlinedAndFocusedAlsoRingedInside) {
    ButtonForm f;
    auto* edit = f.add<TEdit>(200, 10, 80, 21);
    edit->SetFocus();
    EXPECT_NE(f.pixel(0, 15), shownColor(clWindowFrame));
    f.button->SetDefault(true);
    EXPECT_EQ(f.pixel(0, 15), shownColor(clWindowFrame));
    // The focus rectangle 4 pixels inside shows only with the focus.
    const TColor before[] = {f.pixel(4, 14), f.pixel(4, 15)};
    f.button->SetFocus();
    EXPECT_TRUE(f.pixel(4, 14) != before[0] || f.pixel(4, 15) != before[1]);
    EXPECT_EQ(f.pixel(0, 15), shownColor(clWindowFrame));
}

TEST(ImageButton, TakesItsActionsPicture) {
    ButtonForm f;
    auto* action = TAction::Create(f.form.get());
    action->SetImageIndex(2);
    f.button->SetImageIndex(-1);
    f.button->SetAction(action);
    EXPECT_EQ(f.button->ImageIndex(), 2);
    action->SetImageIndex(1);
    EXPECT_EQ(f.button->ImageIndex(), 1);
}

} // namespace
