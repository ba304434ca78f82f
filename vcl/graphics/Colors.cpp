/*
 * Resolves colour values to RGB and converts between colours and their identifiers. A negative
 * colour is a system colour whose low byte indexes a fixed table, while any other carries its RGB
 * in the low 24 bits. Name lookups scan a second table from the top and work on the unresolved
 * values, so a system colour keeps its identity when it is turned into text and back.
 */
#include "vcl/graphics/Colors.h"

#include <array>
#include <cctype>
#include <cstddef>

namespace {

// The one fixed palette of system colours: the classic desktop scheme (grey button faces, navy
// selection), so every drawing looks the same on every machine and in tests.
constexpr std::array<TColorRef, SystemColorCount> SystemColors = {
    RGB(212, 208, 200), // COLOR_SCROLLBAR
    RGB(58, 110, 165),  // COLOR_BACKGROUND
    RGB(10, 36, 106),   // COLOR_ACTIVECAPTION
    RGB(128, 128, 128), // COLOR_INACTIVECAPTION
    RGB(212, 208, 200), // COLOR_MENU
    RGB(255, 255, 255), // COLOR_WINDOW
    RGB(0, 0, 0),       // COLOR_WINDOWFRAME
    RGB(0, 0, 0),       // COLOR_MENUTEXT
    RGB(0, 0, 0),       // COLOR_WINDOWTEXT
    RGB(255, 255, 255), // COLOR_CAPTIONTEXT
    RGB(212, 208, 200), // COLOR_ACTIVEBORDER
    RGB(212, 208, 200), // COLOR_INACTIVEBORDER
    RGB(128, 128, 128), // COLOR_APPWORKSPACE
    RGB(10, 36, 106),   // COLOR_HIGHLIGHT
    RGB(255, 255, 255), // COLOR_HIGHLIGHTTEXT
    RGB(212, 208, 200), // COLOR_BTNFACE
    RGB(128, 128, 128), // COLOR_BTNSHADOW
    RGB(128, 128, 128), // COLOR_GRAYTEXT
    RGB(0, 0, 0),       // COLOR_BTNTEXT
    RGB(212, 208, 200), // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255), // COLOR_BTNHIGHLIGHT
    RGB(64, 64, 64),    // COLOR_3DDKSHADOW
    RGB(212, 208, 200), // COLOR_3DLIGHT
    RGB(0, 0, 0),       // COLOR_INFOTEXT
    RGB(255, 255, 225), // COLOR_INFOBK
    RGB(181, 181, 181), // 25, unused
    RGB(0, 0, 128),     // COLOR_HOTLIGHT
    RGB(166, 202, 240), // COLOR_GRADIENTACTIVECAPTION
    RGB(192, 192, 192), // COLOR_GRADIENTINACTIVECAPTION
    RGB(10, 36, 106),   // COLOR_MENUHILIGHT
    RGB(212, 208, 200), // COLOR_MENUBAR
};

struct ColorName {
    TColor color;
    const char* name;
};

// Should two entries share a value, ColorToIdent gives the name of the earlier one, so order
// matters there; lookup by name does not depend on it.
constexpr ColorName ColorNames[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"},
    {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},
    {clMedGray, "clMedGray"},
    {clActiveBorder, "clActiveBorder"},
    {clActiveCaption, "clActiveCaption"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clBackground, "clBackground"},
    {clBtnFace, "clBtnFace"},
    {clBtnHighlight, "clBtnHighlight"},
    {clBtnShadow, "clBtnShadow"},
    {clBtnText, "clBtnText"},
    {clCaptionText, "clCaptionText"},
    {clDefault, "clDefault"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"},
    {clGrayText, "clGrayText"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clHotLight, "clHotLight"},
    {clInactiveBorder, "clInactiveBorder"},
    {clInactiveCaption, "clInactiveCaption"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clInfoBk, "clInfoBk"},
    {clInfoText, "clInfoText"},
    {clMenu, "clMenu"},
    {clMenuBar, "clMenuBar"},
    {clMenuHighlight, "clMenuHighlight"},
    {clMenuText, "clMenuText"},
    {clNone, "clNone"},
    {clScrollBar, "clScrollBar"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clWindowText, "clWindowText"},
};

// Compares without regard to case, so "CLRED" equals "clRed". Equal lengths are checked first,
// which keeps the index within both strings. The casts are needed because std::tolower is
// undefined for negative char values other than EOF.
bool sameIdent(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

} // namespace

// The whole identifier must match, prefix included: "Red" is not found. On failure Color keeps its
// former value, so callers have to test the result.
bool IdentToColor(std::string_view Ident, Int64& Color) {
    for (const ColorName& entry : ColorNames) {
        if (sameIdent(Ident, entry.name)) {
            Color = entry.color;
            return true;
        }
    }
    return false;
}

// Values are compared exactly, without ColorToRGB: clBtnFace is found by its own negative value,
// not by the RGB(212, 208, 200) it resolves to. Ident is untouched when no entry matches.
bool ColorToIdent(TColor Color, String& Ident) {
    for (const ColorName& entry : ColorNames) {
        if (entry.color == Color) {
            Ident = entry.name;
            return true;
        }
    }
    return false;
}

// An index outside the table yields 0, which is black, rather than an error. The negative test
// must precede the cast to an unsigned type, which would turn -1 into a huge index.
TColorRef GetSysColor(int index) {
    if (index < 0 || index >= SystemColorCount) {
        return 0;
    }
    return SystemColors[std::size_t(index)];
}

// The mask leaves an index from 0 to 255, even for a negative number. For example, 0xFF00000F is
// negative as a 32-bit value; its low byte is 15, and entry 15 is RGB(212, 208, 200).
TColorRef ColorToRGB(TColor color) {
    if (color < 0) {
        return GetSysColor(color & 0xFF);
    }
    // Drops the top byte, so 0x02FF0000 becomes 0xFF0000.
    return TColorRef(color) & 0xFFFFFF;
}
