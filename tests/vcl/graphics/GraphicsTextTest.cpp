/*
 * Checks how font names and heights become Qt fonts, and where text drawn through
 * platform::extTextOut leaves its colours. The drawing tests use TextPicture, a device context
 * over a 24-bit surface: they set colours, mode and origin on dc, draw, then read the surface back
 * as letters and bounding boxes. The checks therefore speak of cells and limits rather than exact
 * glyph shapes. The letters are judged by the colours dc holds when they are read, so these must
 * not be changed between drawing and reading.
 */
#include "vcl/core/AnsiText.h"
#include "vcl/graphics/DeviceContext.h"
#include "vcl/graphics/FontMapping.h"

#include <QFontInfo>
#include <QFontMetrics>

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using vcl::raster::Box;

// Names match regardless of case, and both an unknown and an empty name end at the sans face.
TEST(GraphicsFonts, NamesMapOntoThePackagedFaces) {
    struct Case {
        std::string name; // ANSI
        const char* face;
    };
    const std::vector<Case> cases = {
        {"Verdana", vcl::SansFace},       {"verdana", vcl::SansFace},
        {"MS UI Gothic", vcl::SansFace},  {"宋体"_ansi, vcl::SansFace},
        {"MS Serif", vcl::SerifFace},     {"Courier New", vcl::MonospaceFace},
        {"DejaVu Serif", vcl::SerifFace}, // an installed face keeps its name
        {"No Such Face", vcl::SansFace},  {"", vcl::SansFace},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vcl::faceForFontName(c.name).toStdString(), c.face) << c.name;
    }
    // The faces are really there, so nothing is substituted behind our back.
    for (const char* face :
         {vcl::SansFace, vcl::SerifFace, vcl::MonospaceFace, vcl::CjkFallbackFace}) {
        QFont font(QString::fromUtf8(face));
        // QFontInfo reports the font Qt really uses, not the one asked for, so a face that is not
        // installed shows up here as another family.
        EXPECT_EQ(QFontInfo(font).family().toStdString(), face);
    }
}

TEST(GraphicsFonts, SizesArePixelExact) {
    // A negative height is the character size itself: -12 must give a pixel size of 12.
    for (int pixels : {9, 11, 12, 16, 24}) {
        const QFont font = vcl::qtFont("Verdana", -pixels, {});
        EXPECT_EQ(font.pixelSize(), pixels);
    }
    // A positive height is the cell: the largest size whose ascent and descent fit.
    for (int cell : {12, 15, 20, 32}) {
        const QFont font = vcl::qtFont("Verdana", cell, {});
        EXPECT_LE(QFontMetrics(font).height(), cell);
        // One pixel more must no longer fit, which proves that the size found is the largest and
        // not just a fitting one.
        QFont larger = font;
        larger.setPixelSize(font.pixelSize() + 1);
        EXPECT_GT(QFontMetrics(larger).height(), cell);
    }
    const QFont styled = vcl::qtFont("Verdana", -12, {fsBold, fsItalic, fsUnderline});
    EXPECT_TRUE(styled.bold());
    EXPECT_TRUE(styled.italic());
    EXPECT_TRUE(styled.underline());
    EXPECT_FALSE(styled.strikeOut());
}

// A 24-bit picture with a device context on it, read back as letters.
class TextPicture {
public:
    TextPicture(int width, int height) : surface(width, height, pf24bit), dc(&surface) {
        dc.setFont({"Verdana", -12, {}, DEFAULT_CHARSET});
    }

    // '.' untouched, 'T' text colour, 'B' background colour.
    std::vector<std::string> letters() const {
        std::vector<std::string> rows;
        for (int y = 0; y < surface.height(); ++y) {
            std::string row;
            for (int x = 0; x < surface.width(); ++x) {
                const TColorRef c = surface.colorAt(x, y);
                // Black is tested first, so text or background drawn in black would read as
                // untouched; the tests choose other colours. A '?' is a colour that is neither,
                // such as a blended edge.
                row += c == 0                      ? '.'
                       : c == dc.textColor()       ? 'T'
                       : c == dc.backgroundColor() ? 'B'
                                                   : '?';
            }
            rows.push_back(row);
        }
        return rows;
    }

    Box boxOf(char letter) const {
        const auto rows = letters();
        // Starts inside out, so the first match sets all four sides; right and bottom are
        // exclusive, and a single letter at (3,4) gives {3,4,4,5}. If the letter does not occur,
        // right and bottom stay -1, which tests use as the sign for none.
        Box box{1 << 20, 1 << 20, -1, -1};
        for (int y = 0; y < int(rows.size()); ++y) {
            for (int x = 0; x < int(rows[size_t(y)].size()); ++x) {
                if (rows[size_t(y)][size_t(x)] == letter) {
                    box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                           std::max(box.bottom, y + 1)};
                }
            }
        }
        return box;
    }

    // Must stay declared before dc: members are built in this order and dc is given the surface's
    // address.
    vcl::PixelSurface surface;
    vcl::TSurfaceDC dc;
};

TEST(GraphicsText, OpaqueTextFillsItsCellAndDrawsGlyphsInTheTextColour) {
    TextPicture picture(80, 30);
    picture.dc.setTextColor(RGB(255, 0, 0));
    picture.dc.setBackgroundColor(RGB(0, 0, 255));
    // Moves the logical point (5,4) to the pixel (8,6), where the cell is expected below.
    picture.dc.setOrigin({3, 2});
    ASSERT_TRUE(platform::extTextOut({&picture.dc, 5, 4, 0, std::nullopt, "Hello", {}}));
    const platform::TextExtent extent = picture.dc.textExtent("Hello");
    EXPECT_GT(extent.cx, 20);
    EXPECT_EQ(extent.cy, picture.dc.textMetrics().height);
    // The cell starts at the logical point moved by the origin.
    const Box cell = picture.boxOf('B');
    EXPECT_EQ(cell.left, 8);
    EXPECT_EQ(cell.top, 6);
    // Only a limit, because boxOf('B') sees just the background pixels that glyphs leave free.
    EXPECT_LE(cell.right, 8 + extent.cx);
    EXPECT_EQ(cell.bottom, 6 + extent.cy);
    const Box glyphs = picture.boxOf('T');
    EXPECT_GE(glyphs.left, 8);
    EXPECT_GE(glyphs.top, 6);
    EXPECT_LE(glyphs.bottom, 6 + extent.cy);
    for (const std::string& row : picture.letters()) {
        EXPECT_EQ(row.find('?'), std::string::npos) << "anti-aliased pixel in " << row;
    }
}

TEST(GraphicsText, TransparentTextLeavesTheBackgroundAlone) {
    TextPicture picture(60, 20);
    picture.dc.setTextColor(RGB(0, 255, 0));
    picture.dc.setBackgroundMode(platform::BackgroundMode::Transparent);
    platform::extTextOut({&picture.dc, 0, 0, 0, std::nullopt, "Wg", {}});
    // A right edge of -1 means that no background pixel was found.
    EXPECT_EQ(picture.boxOf('B').right, -1);
    EXPECT_GT(picture.boxOf('T').right, 0);
}

TEST(GraphicsText, ClippedAndOpaqueRectangles) {
    TextPicture picture(60, 20);
    picture.dc.setTextColor(RGB(255, 255, 255));
    picture.dc.setBackgroundColor(RGB(0, 0, 255));
    // The opaque flag of the request must fill its rectangle even though the context's own mode is
    // transparent.
    picture.dc.setBackgroundMode(platform::BackgroundMode::Transparent);
    platform::extTextOut({&picture.dc,
                          0,
                          0,
                          platform::TextOutOpaque | platform::TextOutClipped,
                          platform::TextOutRect{2, 1, 12, 15},
                          "MMMMMMMM",
                          {}});
    // Glyphs cover part of the background, so the painted area is the union of both boxes. A
    // letter that does not occur does no harm, as its inside-out box never wins a min or max. The
    // union must equal the rectangle exactly: filled to its edges, with the overlong text cut off
    // there.
    const Box painted = [&] {
        Box box = picture.boxOf('B');
        const Box text = picture.boxOf('T');
        return Box{std::min(box.left, text.left), std::min(box.top, text.top),
                   std::max(box.right, text.right), std::max(box.bottom, text.bottom)};
    }();
    EXPECT_EQ(painted, (Box{2, 1, 12, 15}));
}

TEST(GraphicsText, SpacingPlacesEveryCharacter) {
    TextPicture picture(80, 20);
    picture.dc.setTextColor(RGB(255, 255, 255));
    picture.dc.setBackgroundMode(platform::BackgroundMode::Transparent);
    // The first entry puts the second character at x = 30, so ink may appear only near columns 0
    // and 30.
    const std::vector<int> spacing = {30, 30};
    platform::extTextOut({&picture.dc, 0, 0, 0, std::nullopt, "ll", spacing});
    const auto rows = picture.letters();
    int columnsWithInk = 0;
    for (int x = 0; x < 80; ++x) {
        for (const std::string& row : rows) {
            if (row[size_t(x)] == 'T') {
                ++columnsWithInk;
                EXPECT_TRUE(x < 10 || (x >= 30 && x < 40)) << "ink at column " << x;
                // Counts a column once, however many of its pixels carry ink.
                break;
            }
        }
    }
    EXPECT_GT(columnsWithInk, 1);
}

TEST(GraphicsText, ChineseTextIsDrawnWithTheFallbackFace) {
    TextPicture picture(40, 20);
    picture.dc.setTextColor(RGB(255, 255, 255));
    const String text = "中文"_ansi;
    EXPECT_EQ(text.size(), 4u); // two double-byte characters
    const platform::TextExtent extent = picture.dc.textExtent(text);
    // Two characters at a size of 12 pixels must advance by at least 20, so each needs about its
    // full width.
    EXPECT_GE(extent.cx, 20);
    platform::extTextOut({&picture.dc, 0, 0, 0, std::nullopt, text, {}});
    const Box ink = picture.boxOf('T');
    EXPECT_GE(ink.right - ink.left, 15);
}

TEST(GraphicsText, ReplacedEntryDrawsThroughTheDefault) {
    TextPicture picture(60, 20);
    std::vector<std::string> seen;
    platform::setTextOutHandler([&](const platform::TextOutRequest& request) {
        seen.emplace_back(request.text);
        // Changes the device and not the request, so the default drawing picks up the new colour
        // and it remains set afterwards, as the last check expects.
        request.device->setTextColor(RGB(255, 0, 255));
        return platform::defaultTextOut(request);
    });
    platform::extTextOut({&picture.dc, 0, 0, 0, std::nullopt, "Hi", {}});
    // The handler is shared by the program and refers to the local `seen`, so it has to be removed
    // before the test ends.
    platform::setTextOutHandler(nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{"Hi"}));
    EXPECT_GT(picture.boxOf('T').right, 0);
    EXPECT_EQ(picture.dc.textColor(), RGB(255, 0, 255));
}

} // namespace
