// Draws the picture of the expert-settings confirmation: a warning sign, the heading and the
// warning text, written as an 8-bit BMP.
//
//   questloom_warning_picture <output.bmp>

#include "basekit/art/IndexedImage.h"
#include "basekit/art/Palette.h"
#include "basekit/art/PictureFile.h"
#include "basekit/art/PixelFont.h"

#include <exception>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

using namespace basekit;

namespace {

// The warning wraps to this width less 24 and both texts are centred on it, so changing it moves
// every line; the height is fixed and does not grow with the number of lines.
constexpr int pictureWidth = 392;
constexpr int pictureHeight = 186;
constexpr const char* heading = "Continue at your own risk!";
constexpr const char* warning =
    "Modifying the expert settings may have unexpected results on the functionality of your "
    "game. These settings are provided without any warranty or support and are meant for "
    "advanced users only.";

/** The words of Text in lines no wider than Width pixels at Scale. */
std::vector<std::string> wrapped(const std::string& text, int width, int scale) {
    // Fills greedily: a word joins the current line while the result still fits, otherwise it
    // starts the next one. Reading through the stream collapses any run of spaces or line breaks
    // to one space.
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string line;
    for (std::string word; words >> word;) {
        const std::string longer = line.empty() ? word : line + " " + word;
        // A word that is too wide by itself still gets its own line, because an empty line is
        // never pushed out before it.
        if (!line.empty() && PixelFont::textWidth(longer, scale) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
    }
    // The loop pushes a line only when the next word overflows it, so the last one is added here.
    // Text without words gives no lines.
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}

void drawCentred(IndexedImage& image, int y, const std::string& text, uint8_t colour, int scale) {
    PixelFont::draw(image, (pictureWidth - PixelFont::textWidth(text, scale)) / 2, y, text, colour,
                    scale);
}

IndexedImage paintWarning() {
    IndexedImage image(pictureWidth, pictureHeight, white);
    // The sign: a rounded yellow triangle with a dark rim and an exclamation mark.
    const double cx = pictureWidth / 2.0;
    const double top = 18;
    image.fillPolygon({{cx, top}, {cx + 38, top + 66}, {cx - 38, top + 66}}, shade(Ramp::Navy, 1));
    // Each triangle paints over the one before and must come later: the navy one spans y 18 to 84,
    // this one 25 to 80, and what stays uncovered is the rim.
    image.fillPolygon({{cx, top + 7}, {cx + 31, top + 62}, {cx - 31, top + 62}},
                      shade(Ramp::Gold, 5));
    image.fillPolygon({{cx, top + 13}, {cx + 24, top + 58}, {cx - 24, top + 58}},
                      shade(Ramp::Gold, 6));
    // With cx at 196 the bar starts at x 193 and is 6 wide, which centres it; it starts at y 40
    // and the dot below at y 67.
    image.fillRect(int(cx) - 3, int(top) + 22, 6, 22, shade(Ramp::Navy, 1));
    image.fillRect(int(cx) - 3, int(top) + 49, 6, 6, shade(Ramp::Navy, 1));

    drawCentred(image, int(top) + 78, heading, shade(Ramp::Red, 3), 2);
    int y = int(top) + 104;
    for (const std::string& line : wrapped(warning, pictureWidth - 24, 1)) {
        drawCentred(image, y, line, gray(3), 1);
        y += PixelFont::lineHeight + 3;
    }
    return image;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: questloom_warning_picture <output.bmp>\n";
        // Status 2 tells wrong usage apart from 1, a failure while drawing or writing.
        return 2;
    }
    try {
        writePicture(paintWarning(), argv[1]);
    } catch (const std::exception& error) {
        std::cerr << "questloom_warning_picture: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
