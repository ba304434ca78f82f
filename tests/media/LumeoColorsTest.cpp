// The colour table of a sheet, checked against values worked by hand from the formulas, and
// the hue rotation of its palette.

#include "media/LumeoSheet.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr uint16_t rgb565(int r, int g, int b) {
    return uint16_t(r * 2048 + g * 32 + b);
}

// The entry every case starts from: (200, 100, 50) is R 25, G 25, B 6 on the 5-6-5 scales,
// with grey Y = (3 * 25 + 3 * 25 + 6) div 10 = 15.
const TPaletteEntry sample{200, 100, 50, 0};

struct ColorCase {
    const char* name;
    void (*set)(TLumeoSheet& sheet);
    uint16_t expected;
};

const ColorCase colorCases[] = {
    {"neutral", [](TLumeoSheet&) {}, rgb565(25, 25, 6)},
    // R: 25 + (31 - 25) * 50 div 100 = 28.
    {"tone red 150", [](TLumeoSheet& s) { s.ColorControl1()->SetTone(150, 100, 100, 100, true); },
     rgb565(28, 25, 6)},
    // 150 + 150 - 100 = 200: R 31, G 25 + 38 = 63, B 6 + 25 = 31.
    {"tones add up",
     [](TLumeoSheet& s) {
         s.ColorControl1()->SetTone(150, 150, 150, 100, true);
         s.ColorControl2()->SetTone(150, 150, 150, 100, true);
     },
     rgb565(31, 63, 31)},
    // 20 + 20 - 100 clamps to 0.
    {"tones clamp at 0",
     [](TLumeoSheet& s) {
         s.ColorControl1()->SetTone(20, 100, 100, 100, true);
         s.ColorControl2()->SetTone(20, 100, 100, 100, true);
     },
     rgb565(0, 25, 6)},
    // G: 25 * 50 div 100 = 12 (12.5 truncated).
    {"tone green 50", [](TLumeoSheet& s) { s.ColorControl1()->SetTone(100, 50, 100, 100, true); },
     rgb565(25, 12, 6)},
    // Grey: R = B = Y = 15, G = 2Y = 30.
    {"saturation 0", [](TLumeoSheet& s) { s.ColorControl1()->SetTone(100, 100, 100, 0, true); },
     rgb565(15, 30, 15)},
    // R (15*50 + 25*50) div 100 = 20; G (2*15*50 + 25*50) div 100 = 27; B (750 + 300) div 100
    // = 10.
    {"saturation 50", [](TLumeoSheet& s) { s.ColorControl1()->SetTone(100, 100, 100, 50, true); },
     rgb565(20, 27, 10)},
    // R (25*50 + 50*(75 - 30)) div 100 = 35 -> 31; G (1250 + 50*(75 - 60)) div 100 = 20;
    // B (300 + 50*(18 - 30)) div 100 = -3 -> 0.
    {"saturation 150", [](TLumeoSheet& s) { s.ColorControl1()->SetTone(100, 100, 100, 150, true); },
     rgb565(31, 20, 0)},
    // Twice the distance from grey: R 3*25 - 2*15 = 45 -> 31, G 75 - 60 = 15, B 18 - 30 -> 0.
    {"saturation 200", [](TLumeoSheet& s) { s.ColorControl1()->SetTone(100, 100, 100, 200, true); },
     rgb565(31, 15, 0)},
    // Saturation first, then tone: R 15 * 50 div 100 = 7.
    {"tone after saturation",
     [](TLumeoSheet& s) { s.ColorControl1()->SetTone(50, 100, 100, 0, true); }, rgb565(7, 30, 15)},
    // R (16*31 + 16*25) div 32 = 28; G 16*25 div 32 = 12; B 16*6 div 32 = 3.
    {"blend red half", [](TLumeoSheet& s) { s.ColorControl1()->SetBlend(31, 0, 0, 16, true); },
     rgb565(28, 12, 3)},
    // Green blends on the 6-bit scale: 32 * 2 * 31 div 32 = 62.
    {"blend green full", [](TLumeoSheet& s) { s.ColorControl1()->SetBlend(0, 31, 0, 32, true); },
     rgb565(0, 62, 0)},
    // The second blend works on the first's result: R 24*28 div 32 = 21, G 24*12 div 32 = 9,
    // B (8*31 + 24*3) div 32 = 10.
    {"two blends in turn",
     [](TLumeoSheet& s) {
         s.ColorControl1()->SetBlend(31, 0, 0, 16, true);
         s.ColorControl2()->SetBlend(0, 0, 31, 8, true);
     },
     rgb565(21, 9, 10)},
    {"blend strength 0", [](TLumeoSheet& s) { s.ColorControl1()->SetBlend(31, 31, 31, 0, true); },
     rgb565(25, 25, 6)},
    // 25 * 50 div 100 = 12, 12, 6 * 50 div 100 = 3.
    {"brightness 50",
     [](TLumeoSheet& s) {
         s.Brightness = 50;
         s.UpdatePalette();
     },
     rgb565(12, 12, 3)},
    // R 25 + 50*6 div 100 = 28; G 25 + 50*38 div 100 = 44; B 6 + 50*25 div 100 = 18.
    {"brightness 150",
     [](TLumeoSheet& s) {
         s.Brightness = 150;
         s.UpdatePalette();
     },
     rgb565(28, 44, 18)},
    // Tone, then blend, then brightness: tone G 12; blend B 16: R 16*25 div 32 = 12,
    // G 16*12 div 32 = 6, B (496 + 96) div 32 = 18; brightness 80: 9, 4, 14.
    {"tone, blend and brightness in order",
     [](TLumeoSheet& s) {
         s.ColorControl1()->SetTone(100, 50, 100, 100, true);
         s.ColorControl2()->SetBlend(0, 0, 31, 16, true);
         s.Brightness = 80;
         s.UpdatePalette();
     },
     rgb565(9, 4, 14)},
};

TEST(LumeoColors, ColourTableMatchesTheFormulasWorkedByHand) {
    for (const ColorCase& c : colorCases) {
        SCOPED_TRACE(c.name);
        TLumeoSheet sheet;
        sheet.Palette[7] = sample;
        sheet.UpdatePalette();
        c.set(sheet);
        EXPECT_EQ(sheet.Colors[7], c.expected);
    }
}

TEST(LumeoColors, FullRedBlendMakesEveryColourPureRed) {
    TLumeoSheet sheet;
    for (size_t i = 0; i < 256; ++i) {
        sheet.Palette[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i * 7), 0};
    }
    sheet.ColorControl1()->SetBlend(31, 0, 0, 32, true);
    for (size_t i = 0; i < 256; ++i) {
        ASSERT_EQ(sheet.Colors[i], rgb565(31, 0, 0)) << i;
    }
}

TEST(LumeoColors, SettersRebuildOnlyWhenAValueChangesAndRefreshIsSet) {
    TLumeoSheet sheet;
    sheet.Palette[1] = sample;
    sheet.ColorControl1()->SetTone(150, 100, 100, 100, false);
    EXPECT_EQ(sheet.Colors[1], 0) << "no refresh";
    sheet.ColorControl1()->SetTone(150, 100, 100, 100, true);
    EXPECT_EQ(sheet.Colors[1], 0) << "same values: nothing happens";
    sheet.ColorControl1()->SetTone(150, 100, 100, 99, true);
    EXPECT_NE(sheet.Colors[1], 0);
    sheet.ColorControl1()->Reset(true);
    EXPECT_EQ(sheet.Colors[1], rgb565(25, 25, 6));
    EXPECT_EQ(sheet.ColorControl1()->ToneRed, 100);
    EXPECT_EQ(sheet.ColorControl1()->Saturation, 100);
}

TEST(LumeoColors, RotateHueTurnsEntriesOneToTheLast) {
    struct Case {
        const char* name;
        TPaletteEntry entry;
        int degrees;
        TPaletteEntry expected;
    };
    // (200, 100, 50): V 200, S 150 * 255 div 200 = 191, hue 60 * 50 / 150 = 20; turned 50:
    // sector 0, f 5/6, S*V/255 = 149.80: p 50.20, t = p + nearest(124.84) = 175.20.
    const Case cases[] = {
        {"red to green", {255, 0, 0, 3}, 120, {0, 255, 0, 3}},
        {"blue to red", {0, 0, 255, 0}, 120, {255, 0, 0, 0}},
        {"worked by hand", {200, 100, 50, 0}, 30, {200, 175, 50, 0}},
        {"grey stays", {90, 90, 90, 0}, 200, {90, 90, 90, 0}},
        {"negative turn", {0, 255, 0, 0}, -120, {255, 0, 0, 0}},
        // (165, 50, 0): V 165, S 255, hue 60 * 50 / 165 = 18.18; turned 342: sector 5, f 42/60,
        // f * S * V / 255 = 115.5 exactly, nearest 116: q = 165 - 116 = 49.
        {"exact half in the sector step", {165, 50, 0, 0}, 324, {165, 0, 49, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TLumeoSheet sheet;
        sheet.Palette[0] = c.entry;
        sheet.Palette[200] = c.entry;
        sheet.RotateHue(c.degrees);
        EXPECT_EQ(sheet.Palette[200], c.expected);
        EXPECT_EQ(sheet.Palette[0], c.entry) << "entry 0 stays";
        EXPECT_EQ(sheet.Colors[200],
                  rgb565(c.expected.peRed >> 3, c.expected.peGreen >> 2, c.expected.peBlue >> 3));
    }
}

TEST(LumeoColors, RotateHueByZeroOnlyRebuildsTheColours) {
    TLumeoSheet sheet;
    sheet.Palette[5] = {201, 99, 13, 0};
    sheet.RotateHue(0);
    EXPECT_EQ(sheet.Palette[5], (TPaletteEntry{201, 99, 13, 0}));
    EXPECT_EQ(sheet.Colors[5], rgb565(25, 24, 1));
}

TEST(LumeoColors, SineAndCosineTables) {
    EXPECT_DOUBLE_EQ(LumeoSin(0), 0.0);
    EXPECT_DOUBLE_EQ(LumeoSin(64), 1.0);
    EXPECT_DOUBLE_EQ(LumeoCos(0), 1.0);
    EXPECT_DOUBLE_EQ(LumeoCos(128), -1.0);
    EXPECT_NEAR(LumeoSin(32), std::sqrt(0.5), 1e-15);
    EXPECT_NEAR(LumeoSin(192), -1.0, 1e-15);
    EXPECT_NEAR(LumeoCos(64), 0.0, 1e-15);
}

} // namespace
