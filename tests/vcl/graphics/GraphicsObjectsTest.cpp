/*
 * Exercises fonts, pens and brushes as property objects: what they start with, which setters
 * announce a change, and how Assign copies them. A counter bound to OnChange receives the
 * announcements, so a test can tell a real change from a setter called with the value already
 * held. The same properties are also written by name through the type information, and the result
 * is read back through the ordinary getters.
 */
#include "vcl/graphics/GraphicsObjects.h"

#include "vcl/core/TypInfo.h"

#include <gtest/gtest.h>

namespace {

struct ChangeCounter : TObject {
    int count = 0;
    void changed(TObject*) { ++count; }
};

TEST(GraphicsObjects, FontDefaultsSizesAndChanges) {
    TFont font;
    EXPECT_EQ(font.Name(), "MS Sans Serif");
    // Height is negative pixels and Size is points, and the pairs here fit 96 pixels per inch: 11
    // * 72 / 96 = 8.25, shown as 8, and 12 * 72 / 96 = 9.
    EXPECT_EQ(font.Height(), -11);
    EXPECT_EQ(font.Size(), 8);
    EXPECT_EQ(font.Color(), clWindowText);
    EXPECT_EQ(font.Charset(), DEFAULT_CHARSET);

    ChangeCounter counter;
    font.OnChange = MethodOf<&ChangeCounter::changed>(&counter);
    font.SetName("Verdana");
    font.SetHeight(-12);
    EXPECT_EQ(font.Size(), 9);
    font.SetSize(9); // -12 again: no change
    font.SetStyle({fsBold});
    font.SetHeight(-12);
    // The name, the height and the style count once each; SetSize(9) and the second SetHeight(-12)
    // leave the height at -12 and stay silent.
    EXPECT_EQ(counter.count, 3);

    TFont copy;
    copy.Assign(&font);
    EXPECT_EQ(copy.Name(), "Verdana");
    EXPECT_EQ(copy.Height(), -12);
    EXPECT_TRUE(copy.Style().Contains(fsBold));
    EXPECT_EQ(copy.spec(), font.spec());
}

TEST(GraphicsObjects, PropertiesAreSetByNameAsFormResourcesDo) {
    TFont font;
    SetStrProp(&font, "Name", "Verdana");
    SetOrdProp(&font, "Height", -12);
    SetSetProp(&font, "Style", {"fsBold", "fsUnderline"});
    SetOrdProp(&font, "Charset", GB2312_CHARSET);
    const TPropInfo* color = GetPropInfo(&font, "Color");
    ASSERT_NE(color, nullptr);
    ASSERT_NE(color->IdentToInt, nullptr);
    Int64 value = 0;
    EXPECT_TRUE(color->IdentToInt("clBtnFace", value));
    SetOrdProp(&font, "Color", value);
    EXPECT_EQ(font.Color(), clBtnFace);
    EXPECT_EQ(font.Height(), -12);
    EXPECT_EQ(GetSetProp(&font, "Style"), "[fsBold,fsUnderline]");
    EXPECT_EQ(font.Charset(), GB2312_CHARSET);

    TPen pen;
    SetEnumProp(&pen, "Style", "psDot");
    SetEnumProp(&pen, "Mode", "pmXor");
    EXPECT_EQ(pen.Style(), psDot);
    EXPECT_EQ(pen.Mode(), pmXor);
    TBrush brush;
    SetEnumProp(&brush, "Style", "bsDiagCross");
    EXPECT_EQ(brush.Style(), bsDiagCross);

    String ident;
    EXPECT_TRUE(ColorToIdent(clAppWorkSpace, ident));
    EXPECT_EQ(ident, "clAppWorkSpace");
    // A colour without a name gives false, so the caller has to write the number itself.
    EXPECT_FALSE(ColorToIdent(0x123456, ident));
    // Names are matched without regard to case.
    EXPECT_TRUE(IdentToColor("CLRED", value));
    EXPECT_EQ(value, clRed);
    EXPECT_FALSE(IdentToColor("clNoSuchColour", value));
}

TEST(GraphicsObjects, PensAndBrushesKeepTheirSettings) {
    TPen pen;
    EXPECT_EQ(pen.Color(), clBlack);
    EXPECT_EQ(pen.Width(), 1);
    EXPECT_EQ(pen.Style(), psSolid);
    EXPECT_EQ(pen.Mode(), pmCopy);
    pen.SetWidth(3);
    TPen other;
    other.Assign(&pen);
    EXPECT_EQ(other.Width(), 3);

    TBrush brush;
    EXPECT_EQ(brush.Color(), clWhite);
    EXPECT_EQ(brush.Style(), bsSolid);
    ChangeCounter counter;
    brush.OnChange = MethodOf<&ChangeCounter::changed>(&counter);
    brush.SetStyle(bsClear);
    brush.SetColor(clWhite); // the same colour still turns the clear brush solid
    EXPECT_EQ(brush.Style(), bsSolid);
    brush.SetOrigin(Point(-3, -4));
    // One change each for the style, the colour and the origin. SetColor counts although the
    // colour was white already, because it turns the style from clear to solid.
    EXPECT_EQ(counter.count, 3);
    TBrush copy;
    copy.Assign(&brush);
    EXPECT_EQ(copy.Origin(), Point(-3, -4));
    EXPECT_THROW(copy.Assign(&pen), EConvertError);
}

} // namespace
