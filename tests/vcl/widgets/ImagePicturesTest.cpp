#include "TestForms.h"
#include "vcl/core/FormText.h"
#include "vcl/core/MemoryStream.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Picture.h"
#include "vcl/widgets/ControlCanvas.h"
#include "vcl/widgets/FormReader.h"
#include "vcl/widgets/PaintBox.h"

#include <gtest/gtest.h>

// Pictures kept in a form resource (badge and glyph sheets, hue strips, rulers): a TImage's
// Picture.Data holds the graphic's class name and its data, here a bitmap file behind its size.

namespace {

// A 4 x 2 sheet: red, green, blue, white on top; black below.
String sheetData() {
    TBitmap sheet;
    sheet.SetPixelFormat(pf24bit);
    sheet.SetWidth(4);
    sheet.SetHeight(2);
    const TColor top[] = {clRed, clLime, clBlue, clWhite};
    for (int x = 0; x < 4; ++x) {
        sheet.Canvas()->SetPixels(x, 0, top[x]);
        sheet.Canvas()->SetPixels(x, 1, clBlack);
    }
    TMemoryStream file;
    sheet.SaveToStream(&file);
    const auto size = static_cast<uint32_t>(file.Size());
    String data = "\x07TBitmap";
    for (int shift = 0; shift < 32; shift += 8) {
        data += static_cast<char>((size >> shift) & 0xFF);
    }
    data.append(static_cast<const char*>(file.Memory()), size);
    return data;
}

String hex(const String& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    String text;
    for (unsigned char b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

TEST(ImagePictures, AnImageTakesItsPictureFromTheFormResource) {
    const String text = "object FormBadges: TForm\n"
                        "  Color = clWhite\n"
                        "  object Image1: TImage\n"
                        "    Left = 10\n    Top = 6\n    Width = 1\n    Height = 1\n"
                        "    AutoSize = True\n"
                        "    Picture.Data = {" +
                        hex(sheetData()) +
                        "}\n"
                        "  end\n"
                        "  object Image2: TImage\n"
                        "    Left = 40\n    Top = 6\n    Width = 1\n    Height = 1\n"
                        "    Visible = False\n"
                        "    Picture.Data = {" +
                        hex(sheetData()) +
                        "}\n"
                        "  end\n"
                        "end\n";
    Owned<TForm> form = makeBorderlessForm(80, 40);
    ReadComponentResource(form.get(), parseFormText(text, "badges.form"), "badges.form");
    auto* shown = static_cast<TImage*>(form->FindComponent("Image1"));
    auto* hidden = static_cast<TImage*>(form->FindComponent("Image2"));
    ASSERT_NE(shown, nullptr);

    // AutoSize takes the picture's size; the hidden one keeps its bounds and is still a source.
    EXPECT_EQ(shown->BoundsRect(), Rect(10, 6, 14, 8));
    EXPECT_EQ(hidden->BoundsRect(), Rect(40, 6, 41, 7));
    TCanvas* source = hidden->Picture()->Bitmap()->Canvas();
    EXPECT_EQ(source->Pixels(2, 0), clBlue);
    EXPECT_EQ(source->Pixels(3, 1), clBlack);

    form->Show();
    form->Repaint();
    TControlCanvas canvas(form.get());
    const TColor expected[] = {clRed, clLime, clBlue, clWhite};
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(canvas.Pixels(10 + x, 6), expected[x]) << x;
        EXPECT_EQ(canvas.Pixels(10 + x, 7), clBlack) << x;
    }
    EXPECT_EQ(canvas.Pixels(40, 6), clWhite); // the hidden one draws nothing
    // Moving the image moves the picture.
    shown->SetLeft(20);
    form->Update();
    EXPECT_EQ(canvas.Pixels(20, 6), clRed);
    EXPECT_EQ(canvas.Pixels(10, 6), clWhite);
}

} // namespace
