// Turns the glyph drawings of a pixel font into a BDF font file:
//
//   questloom_pixelfont <glyphs file> <output.bdf> <family> [--bold]
//
// The glyphs file draws every character of the Western code page from 32 to 255 (those the
// code page defines) with '#' for ink and '.' for paper:
//
//   height 12                cell height in pixels
//   ascent 10                pixels above the baseline
//   strip 41 42 43           characters by code (hex), then one line per pixel row with
//   .###..|####..|.####.     the glyphs side by side, separated by '|'; a glyph's width is
//   ...                      its advance, its blank columns included
//   mark grave               a small drawing, its rows up to "end", placed by compose
//   #.
//   .#
//   end
//   compose C0 41 grave 0    character C0 = glyph 41 with the mark, top row 0, centred
//                            over the glyph's ink
//
// --bold widens every stroke by one pixel to the right (and every glyph by one column).
// Mistakes stop the build with the file's line number.

#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Bitmap = std::vector<std::string>; // rows of '#' and '.'

// One character's drawing. Each row is exactly width characters long, and width may be 0, as an
// empty piece between two bars of a strip makes it.
struct Glyph {
    int width = 0;
    Bitmap rows;
};

// The code page's characters 0x80 to 0x9F; 0 where it defines none.
constexpr std::array<unsigned, 32> HighControlRange = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Gives the Unicode number of a code page character: 0x80 is entry 0 of the table, 0x20AC, and
// codes outside the table's range stand for themselves. The answer 0, as for 0x81, serves as the
// test for a code that is not defined.
unsigned unicodeOf(unsigned code) {
    return code >= 0x80 && code <= 0x9F ? HighControlRange[code - 0x80] : code;
}

// Reads and checks a glyphs file entirely in its constructor, so an object that exists holds a
// drawing for each defined character. The parsing methods share the cursor at_: parse takes a line
// and chooses the reader by its first word, and that reader moves the cursor past the rows
// belonging to it.
class GlyphsFile {
public:
    explicit GlyphsFile(const std::string& path) : path_(path) {
        std::ifstream in(path);
        if (!in) {
            throw std::runtime_error("cannot read " + path);
        }
        for (std::string line; std::getline(in, line);) {
            // Lines that end in CR LF would otherwise carry the CR into the last glyph of a row
            // and fail the pixel check.
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            lines_.push_back(line);
        }
        parse();
    }

    int height() const { return height_; }
    int ascent() const { return ascent_; }
    const std::map<unsigned, Glyph>& glyphs() const { return glyphs_; }

private:
    // The cursor is the 0-based index of the next line, which equals the 1-based number of the
    // line read last; no correction is needed for the message.
    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error(path_ + ":" + std::to_string(at_) + ": " + what);
    }

    static std::vector<std::string> words(const std::string& line) {
        std::istringstream in(line);
        std::vector<std::string> out;
        for (std::string word; in >> word;) {
            out.push_back(word);
        }
        return out;
    }

    unsigned code(const std::string& hex) const {
        size_t used = 0;
        unsigned value = 0;
        try {
            value = static_cast<unsigned>(std::stoul(hex, &used, 16));
        } catch (const std::exception&) {
            fail("'" + hex + "' is not a character code");
        }
        // The conversion stops at the first character it cannot use, so "4G" gives 4 with one
        // character used; comparing the lengths catches this.
        if (used != hex.size() || value < 0x20 || value > 0xFF || unicodeOf(value) == 0) {
            fail("'" + hex + "' is not a character of the code page");
        }
        return value;
    }

    // Takes a line that a drawing still needs, so the end of the file is a mistake here, while in
    // parse it ends the loop normally.
    const std::string& nextLine() {
        if (at_ >= lines_.size()) {
            fail("the file ends inside a drawing");
        }
        return lines_[at_++];
    }

    void checkPixels(const std::string& row) const {
        if (row.find_first_not_of("#.") != std::string::npos) {
            fail("a pixel row holds something other than '#' and '.'");
        }
    }

    void parse() {
        while (at_ < lines_.size()) {
            const auto w = words(lines_[at_++]);
            // A line starting with '#' is a comment only between drawings. Pixel rows starting
            // with ink do not come here, because the readers have consumed them already. The empty
            // test must stay first, as w[0] needs a word.
            if (w.empty() || w[0][0] == '#') {
                continue;
            }
            if (w[0] == "height" && w.size() == 2) {
                height_ = std::stoi(w[1]);
            } else if (w[0] == "ascent" && w.size() == 2) {
                ascent_ = std::stoi(w[1]);
            } else if (w[0] == "strip" && w.size() >= 2) {
                readStrip(w);
            } else if (w[0] == "mark" && w.size() == 2) {
                readMark(w[1]);
            } else if (w[0] == "compose" && w.size() == 5) {
                compose(w);
            } else {
                fail("unknown line '" + lines_[at_ - 1] + "'");
            }
        }
        // Both start at 0, so a missing line is caught here too. An ascent equal to the height is
        // allowed and leaves no room below the baseline.
        if (height_ <= 0 || ascent_ <= 0 || ascent_ > height_) {
            fail("height and ascent must be given first, ascent within the height");
        }
        // Also guarantees what writeBdf relies on: there is at least one glyph to divide by, and
        // character 127, named there as the default, has a drawing.
        for (unsigned c = 0x20; c <= 0xFF; ++c) {
            if (unicodeOf(c) != 0 && glyphs_.count(c) == 0) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "%02X", c);
                fail(std::string("the character ") + hex + " is not drawn");
            }
        }
    }

    void define(unsigned c, Glyph glyph) {
        // emplace does not overwrite. As strips and compose both end here, a composed character
        // cannot silently replace a drawn one.
        if (!glyphs_.emplace(c, std::move(glyph)).second) {
            fail("a character is drawn twice");
        }
    }

    // Cuts each row at its bars and gives every piece to the glyph in that column of the strip.
    // For "strip 41 42 43", the row ".###..|####..|.####." adds one row of width 6 to each of
    // three glyphs.
    void readStrip(const std::vector<std::string>& w) {
        if (height_ <= 0) {
            fail("height must come before the drawings");
        }
        std::vector<Glyph> strip(w.size() - 1);
        for (int row = 0; row < height_; ++row) {
            const std::string& line = nextLine();
            std::vector<std::string> parts;
            size_t from = 0;
            for (size_t bar = line.find('|'); bar != std::string::npos;
                 bar = line.find('|', from)) {
                parts.push_back(line.substr(from, bar - from));
                from = bar + 1;
            }
            // The piece after the last bar has no bar of its own, so two bars make three pieces.
            parts.push_back(line.substr(from));
            if (parts.size() != strip.size()) {
                fail("the row draws " + std::to_string(parts.size()) + " glyphs, the strip names " +
                     std::to_string(strip.size()));
            }
            for (size_t i = 0; i < parts.size(); ++i) {
                checkPixels(parts[i]);
                // The first row sets each glyph's width and the following rows must keep to it;
                // later code indexes rows by that width.
                if (row > 0 && static_cast<int>(parts[i].size()) != strip[i].width) {
                    fail("a glyph's rows differ in width");
                }
                strip[i].width = static_cast<int>(parts[i].size());
                strip[i].rows.push_back(parts[i]);
            }
        }
        for (size_t i = 0; i < strip.size(); ++i) {
            // Word 0 is "strip" itself, hence the shift by one. The codes are checked only now, so
            // a wrong one is reported with the number of the strip's last row.
            define(code(w[i + 1]), std::move(strip[i]));
        }
    }

    void readMark(const std::string& name) {
        Bitmap rows;
        for (std::string line = nextLine(); line != "end"; line = nextLine()) {
            checkPixels(line);
            if (!rows.empty() && line.size() != rows.front().size()) {
                fail("a mark's rows differ in width");
            }
            rows.push_back(line);
        }
        if (rows.empty()) {
            fail("the mark " + name + " draws nothing");
        }
        // A second mark of the same name replaces the first for the compose lines after it; those
        // before have already copied their pixels.
        marks_[name] = rows;
    }

    void compose(const std::vector<std::string>& w) {
        const unsigned target = code(w[1]);
        const auto base = glyphs_.find(code(w[2]));
        const auto mark = marks_.find(w[3]);
        if (base == glyphs_.end() || mark == marks_.end()) {
            fail("compose needs a glyph and a mark drawn before it");
        }
        const int top = std::stoi(w[4]);
        // A copy, so the base glyph stays without the mark and can serve further compose lines.
        // The new character takes over its width.
        Glyph glyph = base->second;
        const Bitmap& drawing = mark->second;
        // In a cell 12 high, a mark of 3 rows can start at row 9 at the latest. This check is what
        // keeps the row index below within the glyph.
        if (top < 0 || top + static_cast<int>(drawing.size()) > height_) {
            fail("the mark does not fit into the cell");
        }
        // These start values lie outside any ink, so the first inked row replaces both. If right
        // is still -1 after the loop, the glyph is blank.
        int left = glyph.width;
        int right = -1;
        for (const std::string& row : glyph.rows) {
            const size_t first = row.find('#');
            if (first != std::string::npos) {
                left = std::min(left, static_cast<int>(first));
                right = std::max(right, static_cast<int>(row.rfind('#')));
            }
        }
        const int markWidth = static_cast<int>(drawing.front().size());
        // Centres on the ink, not on the cell: ink in columns 1 to 4 and a mark 2 wide give 1 + (4
        // - 2) / 2 = 2. An odd remainder is rounded toward zero, so a mark 5 wide over ink in
        // columns 2 to 3 starts at 2 - 1 = 1. A blank glyph takes the mark at column 0.
        const int start = right < 0 ? 0 : left + (right - left + 1 - markWidth) / 2;
        for (size_t r = 0; r < drawing.size(); ++r) {
            for (int x = 0; x < markWidth; ++x) {
                const int column = start + x;
                if (drawing[r][static_cast<size_t>(x)] == '#') {
                    // Only ink has to fit: blank columns of the mark may hang over either side of
                    // the glyph.
                    if (column < 0 || column >= glyph.width) {
                        fail("the mark is wider than the glyph");
                    }
                    glyph.rows[static_cast<size_t>(top) + r][static_cast<size_t>(column)] = '#';
                }
            }
        }
        define(target, std::move(glyph));
    }

    std::string path_;
    std::vector<std::string> lines_;
    size_t at_ = 0;
    int height_ = 0;
    int ascent_ = 0;
    std::map<unsigned, Glyph> glyphs_;
    std::map<std::string, Bitmap> marks_;
};

// Draws every row a second time, one pixel to the right, over itself: "#.#" becomes "####", so a
// gap of one pixel closes. The added column receives the ink of the former last one.
Glyph emboldened(const Glyph& glyph) {
    Glyph bold;
    bold.width = glyph.width + 1;
    for (const std::string& row : glyph.rows) {
        std::string wide = row + ".";
        for (size_t x = 0; x < row.size(); ++x) {
            // The test reads the old row, not the one being written; otherwise the first ink would
            // spread to the end of the row.
            if (row[x] == '#') {
                wide[x + 1] = '#';
            }
        }
        bold.rows.push_back(wide);
    }
    return bold;
}

// Packs a row into hexadecimal bytes, the leftmost pixel in the highest bit and the last byte
// filled up with zeros. ".###.." is 01110000 and gives "70"; nine inked pixels give "FF80".
std::string hexRow(const std::string& row) {
    std::string out;
    // The second condition lets a row without columns still give one byte, matching the box width
    // of at least 1 that writeBdf states for it.
    for (size_t x = 0; x < row.size() || x == 0; x += 8) {
        unsigned byte = 0;
        for (size_t bit = 0; bit < 8; ++bit) {
            if (x + bit < row.size() && row[x + bit] == '#') {
                byte |= 0x80u >> bit;
            }
        }
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", byte);
        out += hex;
    }
    return out;
}

void writeBdf(const GlyphsFile& file, const std::string& path, const std::string& family,
              bool bold) {
    std::map<unsigned, Glyph> glyphs;
    int widest = 0;
    long total = 0;
    for (const auto& [c, glyph] : file.glyphs()) {
        // Storing by Unicode number puts the output in that order: 0x80 moves behind 0xFF, as it
        // becomes 0x20AC. No two defined codes share a number, so no glyph is lost.
        glyphs[unicodeOf(c)] = bold ? emboldened(glyph) : glyph;
        widest = std::max(widest, glyphs[unicodeOf(c)].width);
        total += glyphs[unicodeOf(c)].width;
    }
    // Height 12 and ascent 10 leave 2 rows below the baseline, so the boxes start at -2.
    const int descent = file.height() - file.ascent();
    // Counted in tenths of a pixel, as BDF wants it: 219 glyphs with 1314 columns together give
    // 60. Multiplying first keeps the tenth that the division would drop.
    const long average = total * 10 / static_cast<long>(glyphs.size());
    std::ostringstream out;
    // The number after STARTPROPERTIES must match the property lines up to ENDPROPERTIES, so
    // adding or removing one means changing it too.
    out << "STARTFONT 2.1\n"
        << "COMMENT " << family << ": a pixel font drawn for Questloom\n"
        << "FONT -Questloom-" << family << "-Medium-R-Normal--" << file.height() << "-90-96-96-P-"
        << average << "-ISO10646-1\n"
        << "SIZE 9 96 96\n"
        << "FONTBOUNDINGBOX " << widest << " " << file.height() << " 0 " << -descent << "\n"
        << "STARTPROPERTIES 16\n"
        << "FOUNDRY \"Questloom\"\n"
        << "FAMILY_NAME \"" << family << "\"\n"
        << "WEIGHT_NAME \"Medium\"\n"
        << "SLANT \"R\"\n"
        << "SETWIDTH_NAME \"Normal\"\n"
        << "PIXEL_SIZE " << file.height() << "\n"
        << "POINT_SIZE 90\n"
        << "RESOLUTION_X 96\n"
        << "RESOLUTION_Y 96\n"
        << "SPACING \"P\"\n"
        << "AVERAGE_WIDTH " << average << "\n"
        << "CHARSET_REGISTRY \"ISO10646\"\n"
        << "CHARSET_ENCODING \"1\"\n"
        << "FONT_ASCENT " << file.ascent() << "\n"
        << "FONT_DESCENT " << descent << "\n"
        << "DEFAULT_CHAR 127\n"
        << "ENDPROPERTIES\n"
        << "CHARS " << glyphs.size() << "\n";
    for (const auto& [unicode, glyph] : glyphs) {
        char name[16];
        std::snprintf(name, sizeof name, "U+%04X", unicode);
        // SWIDTH is the advance in thousandths of the font size, worked out for the 9 points at 96
        // dots per inch stated in the header: a width of 6 gives 432000 / 864 = 500. DWIDTH is the
        // same advance in pixels.
        out << "STARTCHAR " << name << "\n"
            << "ENCODING " << unicode << "\n"
            << "SWIDTH " << glyph.width * 1000 * 72 / (9 * 96) << " 0\n"
            << "DWIDTH " << glyph.width << " 0\n"
            << "BBX " << std::max(glyph.width, 1) << " " << file.height() << " 0 " << -descent
            << "\nBITMAP\n";
        for (const std::string& row : glyph.rows) {
            out << hexRow(row) << "\n";
        }
        out << "ENDCHAR\n";
    }
    out << "ENDFONT\n";
    // Binary mode keeps the line ends as they were built, whatever the platform.
    std::ofstream target(path, std::ios::binary);
    target << out.str();
    if (!target) {
        throw std::runtime_error("cannot write " + path);
    }
}

} // namespace

// Exits with 2 for a wrong command line, 1 for a failure and 0 on success. The glyphs file is read
// and checked completely before writeBdf opens the output, so a mistake in the drawings leaves an
// existing font file as it was.
int main(int argc, char** argv) {
    if (argc < 4 || argc > 5 || (argc == 5 && std::string(argv[4]) != "--bold")) {
        std::cerr << "usage: questloom_pixelfont <glyphs> <output.bdf> <family> [--bold]\n";
        return 2;
    }
    try {
        const GlyphsFile file(argv[1]);
        writeBdf(file, argv[2], argv[3], argc == 5);
    } catch (const std::exception& error) {
        std::cerr << "questloom_pixelfont: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
