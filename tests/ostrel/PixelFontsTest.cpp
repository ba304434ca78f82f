/*
 * Checks two bitmap fonts twice: as parsed text and as pixels drawn through Qt. The suite setup
 * reads each BDF file once, installs it for the process and keeps its bytes. Tests turn those
 * bytes into rows of '#' and '.', the same form into which rendered text is converted, so that
 * both can be compared directly.
 */
#include "vcl/graphics/FontMapping.h"
#include "vcl/graphics/ProcessFonts.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace {

using Rows = std::vector<std::string>;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The glyphs of a BDF file by character, as rows of '#' and '.'.
std::map<unsigned, Rows> glyphsOf(const std::string& bdf) {
    std::map<unsigned, Rows> glyphs;
    std::istringstream in(bdf);
    // Character and width carry over from their own lines to the BITMAP section that follows, so
    // ENCODING and DWIDTH must come before it.
    unsigned character = 0;
    int width = 0;
    bool bitmap = false;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "ENCODING") {
            words >> character;
        } else if (word == "DWIDTH") {
            words >> width;
        } else if (word == "BITMAP") {
            bitmap = true;
            // Creates the entry even if no bitmap row follows, so a glyph without rows still
            // counts as present.
            glyphs[character];
        } else if (word == "ENDCHAR") {
            bitmap = false;
        } else if (bitmap) {
            // Rows are hexadecimal and padded on the right to whole digits, so the leftmost pixel
            // is the highest bit. With width 6, "88" has 8 bits, 10001000, and gives "#...#."; the
            // last two bits are dropped.
            const unsigned long bits = std::stoul(word, nullptr, 16);
            const int bitCount = static_cast<int>(word.size()) * 4;
            std::string row;
            for (int x = 0; x < width; ++x) {
                row += (bits >> (bitCount - 1 - x)) & 1 ? '#' : '.';
            }
            glyphs[character].push_back(row);
        }
    }
    return glyphs;
}

// Draws one character on a white image 12 pixels high, with the baseline at y = 10. That leaves
// ten rows above the baseline and two from it downwards, which must match the row layout of the
// BDF glyphs.
Rows rendered(const QString& family, QChar character, int width) {
    QImage image(width, 12, QImage::Format_RGB32);
    image.fill(Qt::white);
    QFont font(family);
    font.setPixelSize(12);
    // Without smoothing each pixel is meant to be plain ink or background, so the threshold of 128
    // below loses nothing.
    font.setStyleStrategy(QFont::NoAntialias);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(0, 10, QString(character));
    painter.end();
    Rows rows;
    for (int y = 0; y < 12; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            row += qGray(image.pixel(x, y)) < 128 ? '#' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

class PixelFonts : public ::testing::Test {
protected:
    // Runs once for the suite because the fonts are installed for the whole process. A failed
    // installation is stored as 0 and is reported by the test that checks the handles.
    static void SetUpTestSuite() {
        for (const char* name : {"Vornold", "VornoldG"}) {
            const std::string bytes = readFile(std::string(OSTREL_FONTS_DIR) + "/" + name + ".bdf");
            installed[name] = vcl::installProcessFont(
                reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            files[name] = bytes;
        }
    }
    static inline std::map<std::string, uintptr_t> installed;
    static inline std::map<std::string, std::string> files;
};

TEST_F(PixelFonts, CoverTheCodePageFrom32To255) {
    const auto glyphs = glyphsOf(files["Vornold"]);
    // Codes 32 to 255 are 224 values; without the five undefined ones 219 glyphs remain.
    EXPECT_EQ(glyphs.size(), 224u - 5u) << "the code page leaves five codes undefined";
    // The glyph keys are Unicode numbers, not code page bytes, which is why 0x20AC, 0x2122 and
    // 0x0178 appear although they exceed 255.
    for (const unsigned c : {0x20u, 0x7Eu, 0x7Fu, 0xA0u, 0xFFu, 0x20ACu, 0x2122u, 0x0178u}) {
        EXPECT_EQ(glyphs.count(c), 1u) << c;
    }
    EXPECT_EQ(glyphs.at('H'), (Rows{"......", "......", "#...#.", "#...#.", "#...#.", "#####.",
                                    "#...#.", "#...#.", "#...#.", "#...#.", "......", "......"}));
    // A composed letter: the mark centred over the letter's ink.
    EXPECT_EQ(glyphs.at(0xE9), (Rows{"......", "..#...", ".#....", "......", ".###..", "#...#.",
                                     "#####.", "#.....", "#.....", ".###..", "......", "......"}));
}

TEST_F(PixelFonts, TheSecondFaceIsTheFirstEmboldened) {
    const auto regular = glyphsOf(files["Vornold"]);
    const auto bold = glyphsOf(files["VornoldG"]);
    ASSERT_EQ(bold.size(), regular.size());
    for (const auto& [c, rows] : regular) {
        SCOPED_TRACE(c);
        const Rows& wide = bold.at(c);
        ASSERT_EQ(wide.size(), rows.size());
        for (size_t y = 0; y < rows.size(); ++y) {
            // Emboldening overlays the glyph with itself shifted right by one pixel, so each row
            // grows by one column: "#...#." becomes "##..##.".
            ASSERT_EQ(wide[y].size(), rows[y].size() + 1);
            for (size_t x = 0; x < wide[y].size(); ++x) {
                const bool ink =
                    (x < rows[y].size() && rows[y][x] == '#') || (x > 0 && rows[y][x - 1] == '#');
                EXPECT_EQ(wide[y][x] == '#', ink);
            }
        }
    }
}

TEST_F(PixelFonts, InstallForTheProcessAndDrawPixelForPixel) {
    ASSERT_NE(installed["Vornold"], 0u);
    ASSERT_NE(installed["VornoldG"], 0u);
    // The lookup ignores case and returns the face's own spelling.
    EXPECT_EQ(vcl::faceForFontName("vornold"), QStringLiteral("Vornold"));
    EXPECT_EQ(vcl::faceForFontName("VornoldG"), QStringLiteral("VornoldG"));
    EXPECT_EQ(QFontMetrics(vcl::qtFont("VornoldG", -9, {})).height(), 12)
        << "any height asks for the 12-pixel face";

    for (const char* family : {"Vornold", "VornoldG"}) {
        const auto glyphs = glyphsOf(files[family]);
        for (const unsigned c : {0x41u, 0x67u, 0x51u, 0xE9u, 0xC5u, 0x20ACu, 0x40u, 0x6Du}) {
            SCOPED_TRACE(std::string(family) + " " + std::to_string(c));
            const Rows& expected = glyphs.at(c);
            // The image is as wide as the parsed glyph, since the second face has one column more
            // than the first.
            EXPECT_EQ(rendered(QString::fromLatin1(family), QChar(c),
                               static_cast<int>(expected.front().size())),
                      expected);
        }
    }
    // Seven bytes are the text without its terminating null; data that is no font must yield the
    // handle 0.
    EXPECT_EQ(vcl::installProcessFont(reinterpret_cast<const uint8_t*>("no font"), 7), 0u);
}

} // namespace
