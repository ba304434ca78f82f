// A picture of the Basekit and the editor's pictures for people to look at: two small maps
// drawn by the editor's own tile set graphic from the Basekit tile sets, a character set,
// faces, the system graphics made into a window, enemies, battlers with their weapons, the
// action images and the cursors. Written to artefacts/basekit-overview.png in the build.

#include "BasekitTestSupport.h"
#include "PictureResources_questloom_editor_pictures.h"
#include "basekit/BasekitContents.h"
#include "basekit/art/IndexedImage.h"
#include "basekit/art/PixelFont.h"
#include "basekit/editor/EditorPictures.h"
#include "data/EditorMode.h"
#include "data/GR_CharSet.h"
#include "data/GR_ChipSet.h"
#include "data/LD_ChipSet.h"
#include "data/LD_Map.h"
#include "media/LumeoBoard.h"
#include "media/LumeoPng.h"
#include "media/LumeoSheet.h"
#include "media/LumeoXyz.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Icon.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace basekit_testing;

namespace {

/** Every pixel of the board in one 5-6-5 colour. */
void fillBoard(TLumeoBoard& b, uint16_t colour) {
    // Each row is fetched through ScanLine, so nothing here depends on how the rows lie in memory.
    for (int row = 0; row < b.GetHeight(); ++row) {
        auto* line = reinterpret_cast<uint16_t*>(b.ScanLine(row));
        std::fill(line, line + b.GetWidth(), colour);
    }
}

/** The overview: a true-colour picture things are pasted onto, with labels. */
class Overview {
public:
    // The surface starts in one dark colour, which stays visible wherever nothing is pasted.
    Overview(int width, int height) : surface_(width, height, pf24bit) { surface_.fill(0x28323C); }

    // The drawing methods below all end here, so this one test clips them all. A picture that runs
    // over the edge is cut off without any failure.
    void put(int x, int y, uint32_t rgb) {
        if (surface_.contains(x, y)) {
            surface_.setPixel(x, y, rgb);
        }
    }

    /** A 16-bit board, pixel for pixel, Scale times enlarged. */
    void board(TLumeoBoard& b, int x, int y, int scale = 1) {
        for (int row = 0; row < b.GetHeight(); ++row) {
            const auto* line = reinterpret_cast<const uint16_t*>(b.ScanLine(row));
            for (int col = 0; col < b.GetWidth(); ++col) {
                const uint16_t p = line[col];
                // Widens each channel from 0..31 or 0..63 to 0..255, rounding down. For 0x3A0C the
                // parts are 7, 16 and 12, which become 57, 64 and 98, or 0x394062.
                const uint32_t rgb = uint32_t((p >> 11) * 255 / 31) << 16 |
                                     uint32_t(((p >> 5) & 63) * 255 / 63) << 8 |
                                     uint32_t((p & 31) * 255 / 31);
                // Each pixel becomes a square of scale by scale: at scale 2, column 3 covers x + 6
                // and x + 7.
                for (int sy = 0; sy < scale; ++sy) {
                    for (int sx = 0; sx < scale; ++sx) {
                        put(x + col * scale + sx, y + row * scale + sy, rgb);
                    }
                }
            }
        }
    }

    /** A sheet drawn as the editor draws it (through a board), on a backdrop colour. */
    void sheet(TLumeoSheet& s, int x, int y, int scale = 1, uint16_t backdrop = 0x3A0C) {
        TLumeoBoard b;
        b.SetSize(s.Width(), s.Height());
        // The backdrop has to be laid down before the sheet, as it shows through the sheet's
        // transparent pixels.
        fillBoard(b, backdrop);
        b.DrawSheet(0, 0, &s, Rect(0, 0, s.Width(), s.Height()));
        board(b, x, y, scale);
    }

    void icon(const TIcon& i, int x, int y, int scale) {
        for (int row = 0; row < i.Height(); ++row) {
            for (int col = 0; col < i.Width(); ++col) {
                // A mask pixel other than 0 means see-through, so the overview underneath is left
                // as it is.
                if (i.mask().pixel(col, row) != 0) {
                    continue;
                }
                const uint32_t rgb = i.image().pixel(col, row) & 0xFFFFFF;
                for (int sy = 0; sy < scale; ++sy) {
                    for (int sx = 0; sx < scale; ++sx) {
                        put(x + col * scale + sx, y + row * scale + sy, rgb);
                    }
                }
            }
        }
    }

    // Draws the text into a small indexed image first and then copies only the pixels that are not
    // index 0, so no box appears behind the letters.
    void label(int x, int y, std::string_view text) {
        basekit::IndexedImage layer(basekit::PixelFont::textWidth(text) + 1, 10);
        basekit::PixelFont::draw(layer, 0, 0, text, 1);
        for (int row = 0; row < layer.height(); ++row) {
            for (int col = 0; col < layer.width(); ++col) {
                if (layer.at(col, row) != 0) {
                    put(x + col, y + row, 0xE8E8E8);
                }
            }
        }
    }

    void write(const std::string& path) {
        TBitmap bitmap;
        // The PNG writer takes a TBitmap, so the surface is handed to one in the same 24-bit
        // format it was made with.
        bitmap.setSurface(surface_, pf24bit);
        writePngFile(&bitmap, path);
    }

private:
    vcl::PixelSurface surface_;
};

// ----- the two maps -------------------------------------------------------------------------

/** A chip ID by the letters of a map sketch; kinds go in as placeholders to be resolved. */
Integer lowerChip(char c) {
    // Each kind owns 50 IDs, beginning at 4000 for kind 6, and the placeholder is the last of
    // them: kind 6 gives 4049, kind 10 gives 4249 and kind 17 gives 4599. drawMap later swaps it
    // for the chip that fits the neighbours.
    const auto autotile = [](int kind) { return 4000 + (kind - 6) * 50 + 49; };
    switch (c) {
    case 'w':
        // The three waters follow the same pattern of a start plus 49, with starts at 0, 1000 and
        // 2000.
        return 49;
    case '~':
        return 2049;
    case 'b':
        return 1049;
    case 'z':
        return 3000;
    case 'v':
        return 3050;
    case 'd':
        return autotile(6);
    case 'f':
        return autotile(7);
    case 'p':
        return autotile(8);
    case 's':
        return autotile(9);
    case 'F':
        // The kinds are the palette cells of the tile set rules, so this is cell 10, which
        // fillField makes Forest.
        return autotile(10);
    case 'h':
        return autotile(11);
    case 'n':
        return autotile(12);
    case 'm':
        return autotile(13);
    case 'c':
        return autotile(14);
    case 'H':
        return autotile(15);
    case 'x':
        return autotile(16);
    case 'P':
        return autotile(17);
    case ',':
        return 5001;
    default:
        // The dot ends up here, and so does any letter not listed above: a slip in a sketch shows
        // as plain ground rather than failing.
        return 5000;
    }
}

// One map as text, a letter per cell. The first lower row sets the width, so no other row may be
// shorter. The upper part may have fewer rows than the lower; the cells left over stay empty.
struct Sketch {
    std::vector<std::string> lower;
    std::vector<std::string> upper;
    /** Lower tiles put over the sketch after resolving: (x, y, chip). */
    std::vector<std::array<int, 3>> lowerTiles;
    // Same triples for the upper layer. They are written after the letters and replace them, and
    // they must lie inside the map, since drawMap does not check them.
    std::vector<std::array<int, 3>> upperTiles;
};

/** The map of the sketch, drawn as the map view draws it at 16 pixels a cell. */
void drawMap(Overview& overview, int x, int y, const char* tileSetName, const Sketch& sketch,
             const std::function<Integer(char)>& chipOf, int counter) {
    TVekChipSetItem tileSet(1);
    tileSet.ChipSetPicture = tileSetName;
    TVekChipSetGraphic graphic;
    graphic.SetChipSet(&tileSet);
    const int width = int(sketch.lower[0].size());
    const int height = int(sketch.lower.size());
    // Holds the placeholders exactly as sketched and is not changed once filled.
    TVekMapLayer placed;
    placed.Resize(width, height);
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            placed.SetChip(col, row, chipOf(sketch.lower[size_t(row)][size_t(col)]));
        }
    }
    // The result goes into a second layer so that each cell is resolved against the untouched
    // sketch. Done in place, cells already resolved would be read as neighbours of the later ones.
    TVekMapLayer resolved;
    resolved.Assign(&placed);
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            resolved.SetChip(col, row,
                             resolveAutotileChip(placed, col, row, placed.GetChip(col, row), 255,
                                                 false, &graphic));
        }
    }
    // Put in after resolving, so these tiles have no influence on the shape of the autotiles
    // around them.
    for (const auto& [tx, ty, chip] : sketch.lowerTiles) {
        resolved.SetChip(tx, ty, chip);
    }
    // Upper tile n has the ID 10000 + n, and each cell starts with 10000, the chip used where
    // nothing stands.
    std::vector<Integer> upper(size_t(width * height), 10000);
    for (int row = 0; row < height && row < int(sketch.upper.size()); ++row) {
        for (int col = 0; col < width; ++col) {
            const char c = sketch.upper[size_t(row)][size_t(col)];
            // Reaches a cell by its offset from the current one, without a range test. Letters two
            // cells high must not stand in the last row, and the 2 x 2 letter not in the last
            // column either.
            const auto at = [&](int dx, int dy) -> Integer& {
                return upper[size_t((row + dy) * width + col + dx)];
            };
            switch (c) {
            case 'T':
                // Upper tiles 12 and 18: the top and the foot six further on, the same pairing
                // that tall() uses in the tile set rules.
                at(0, 0) = 10012;
                at(0, 1) = 10018;
                break;
            case 'A':
                at(0, 0) = 10013;
                at(0, 1) = 10019;
                break;
            case 'N':
                at(0, 0) = 10014;
                at(0, 1) = 10020;
                break;
            case 'L':
                at(0, 0) = 10017;
                at(0, 1) = 10023;
                break;
            case 'B':
                at(0, 0) = 10001;
                break;
            case 'r':
                at(0, 0) = 10004;
                break;
            case 'o':
                at(0, 0) = 10006;
                break;
            case 'y':
                at(0, 0) = 10007;
                break;
            case '<':
                at(0, 0) = 10030;
                break;
            case '=':
                at(0, 0) = 10031;
                break;
            case '>':
                at(0, 0) = 10032;
                break;
            case 'S':
                at(0, 0) = 10025;
                break;
            case 'k':
                at(0, 0) = 10026;
                break;
            case 'W':
                // A block of 2 x 2. In a map 20 wide, a W at (1, 13) fills the indexes 261, 262,
                // 281 and 282.
                at(0, 0) = 10048;
                at(1, 0) = 10049;
                at(0, 1) = 10054;
                at(1, 1) = 10055;
                break;
            default:
                // Nothing is written for a dot, so a foot placed from the row above survives when
                // the scan reaches its cell.
                break;
            }
        }
    }
    for (const auto& [tx, ty, chip] : sketch.upperTiles) {
        upper[size_t(ty * width + tx)] = chip;
    }
    TLumeoBoard board;
    board.SetSize(width * 16, height * 16);
    // The lower layer is drawn opaque over the whole board before the upper layer goes on with
    // transparency, so the ground shows around trees and houses.
    graphic.SetTransparent(false);
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            graphic.DrawChip(&board, col * 16, row * 16, 16, false, resolved.GetChip(col, row),
                             counter);
        }
    }
    graphic.SetTransparent(true);
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            graphic.DrawChip(&board, col * 16, row * 16, 16, false,
                             upper[size_t(row * width + col)], counter);
        }
    }
    // Some people from the character sets walk about.
    TVekCharSetGraphic people;
    TLumeoSheet* heroes = people.GetSheet(people.LoadCharSet("Heroes"));
    TLumeoSheet* folk = people.GetSheet(people.LoadCharSet("People"));
    heroes->Transparent = true;
    folk->Transparent = true;
    const struct {
        TLumeoSheet* sheet;
        int character, facing, cx, cy;
    } walkers[] = {
        {heroes, 0, 2, 7, 6}, {heroes, 1, 1, 6, 6}, {folk, 4, 3, 12, 12}, {folk, 1, 2, 5, 13}};
    // The walkers' cells are picked for the field map, so the dungeon stays without people.
    if (std::string(tileSetName) == "Field") {
        for (const auto& w : walkers) {
            // Characters stand four to a row, each 72 x 128: three steps of 24 across, four
            // facings of 32 down. Adding 24 picks the middle step. Character 4 with facing 3 is
            // cut out at (24, 224).
            const int sx = (w.character % 4) * 72 + 24;
            const int sy = (w.character / 4) * 128 + w.facing * 32;
            // The figure is 24 x 32 on a cell of 16, so it is moved 4 left to centre it and 16 up
            // to put its feet on the cell's lower edge. Cell (7, 6) begins at (112, 96) and its
            // figure at (108, 80).
            board.DrawSheet(w.cx * 16 - 4, w.cy * 16 - 16, w.sheet, Bounds(sx, sy, 24, 32));
        }
    }
    overview.board(board, x, y, 2);
}

Sketch fieldSketch() {
    Sketch s;
    s.lower = {
        "~~~~~~www.....FFFFFF", "~~~~~www.,....FFFFFF", "~~~~www.....ppFFFFFF",
        "~~~www.....pp..FFFPP", "wwwwss...ppp....hhPP", "sssss...pp.ddd..hhhP",
        "......pp..dddd...hhh", "....ccccccc.ff.xxxx.", "....c.....c.ff.xxxx.",
        "...........c...xxxx.", "...........c..HHHHH.", "...........c........",
        "...........c..bbbb..", ".....c.....c..bbbb..", ".....ccccccc....,...",
    };
    s.upper = {
        "....................", "..............T.....", ".........A..........",
        "....................", "....................", "...r......o.........",
        ".........y..........", "...............<==>.", "..S.................",
        ".B..................", "....................", "........L...........",
        "....................", ".W..................", "....................",
    };
    // Two houses: a roof ridge, eaves, a wall with windows, the wall's foot with a door.
    for (int house = 0; house < 2; ++house) {
        // The houses start at columns 2 and 6 and are three wide, which leaves column 5 free
        // between them.
        const int hx = 2 + house * 4;
        for (int i = 0; i < 3; ++i) {
            // The roof takes three different tiles side by side, 5054 to 5056 for the first house
            // and 5057 to 5059 for the second, while the two wall rows below repeat a single tile.
            s.lowerTiles.push_back({hx + i, 9, 5054 + i + house * 3});
            s.lowerTiles.push_back({hx + i, 10, 5066 + i + house * 3});
            s.lowerTiles.push_back({hx + i, 11, 5036 + house * 3});
            s.lowerTiles.push_back({hx + i, 12, 5048 + house * 3});
        }
        s.upperTiles.push_back({hx, 11, 10045});
        s.upperTiles.push_back({hx + 2, 11, 10046});
        // Door top and door foot, upper tiles 53 and 59, in the middle column between the two
        // windows.
        s.upperTiles.push_back({hx + 1, 11, 10053});
        s.upperTiles.push_back({hx + 1, 12, 10059});
    }
    return s;
}

Sketch dungeonSketch() {
    Sketch s;
    s.lower = {
        "FFFFFFFFFFFFFFFFFFFF", "F..........FF......F", "F..zzz.....FF..ww..F",
        "F..zzz.........ww..F", "F.......d.d........F", "F....dddddd....ss..F",
        "F....ddd.......ss..F", "F.........nnnn.....F", "F..mm.....nnnn..hh.F",
        "F..mm...........hh.F", "FFFF....c..c...FFFFF", "F.......c..c.......F",
        "F..PP...cccc...ww..F", "F..PP..........ww..F", "FFFFFFFFFFFFFFFFFFFF",
    };
    s.upper = {
        "....................", "..k................",  "....................",
        "....................", "....................", "....................",
        "....................", "....................", "....................",
        "....................", "....................", "....................",
        "....................", "....................", "....................",
    };
    // Nearly all upper things are placed by ID here, because the letters in drawMap stand for the
    // field's tiles. Something two high needs both entries, as with 10012 at (2, 10) and 10018 at
    // (2, 11).
    s.upperTiles = {{5, 1, 10001},  {12, 1, 10001},  {2, 5, 10031},  {17, 4, 10033},
                    {6, 9, 10002},  {13, 11, 10007}, {2, 10, 10012}, {2, 11, 10018},
                    {10, 6, 10024}, {9, 2, 10010},   {4, 11, 10003}};
    return s;
}

/** The dungeon sketch's letters: walls of rock, a chasm, lava, crystal beds, carpet. */
Integer dungeonChip(char c) {
    // Same arithmetic as in lowerChip, but the letters differ between the two: 'h' is kind 11
    // there and kind 7 here.
    const auto autotile = [](int kind) { return 4000 + (kind - 6) * 50 + 49; };
    switch (c) {
    case 'F':
        return autotile(6);
    case 'h':
        return autotile(7);
    case 'm':
        return autotile(8);
    case 'd':
        return autotile(9);
    case 'n':
        return autotile(12);
    case 'P':
        return autotile(13);
    case 's':
        return autotile(14);
    case 'c':
        return autotile(15);
    case 'w':
        return 49;
    case 'z':
        return 3000;
    default:
        return 5000;
    }
}

// Whether the picture looks right is left to the viewer. The test itself only shows that all the
// parts can be loaded and drawn and that the written file can be read back.
TEST(BasekitOverview, IsDrawnForPeopleToLookAt) {
    initializeLumeoPng();
    initializeLumeoXyz();
    // Has to come before the action images, cursors and icon are loaded by resource name further
    // down.
    registerPictureResources_questloom_editor_pictures();
    EditorLookup lookup;
    // This setting outlives the test unless it is taken back, which happens at the end.
    SetEditorModeQuery([] { return true; });

    Overview overview(1344, 1184);
    overview.label(8, 4, "Field and Dungeon tile sets, drawn by the editor's tile set graphic");
    // Each map is 20 x 15 cells, so at double size it takes 640 x 480: the first ends at x = 648,
    // the second starts at 672, and both end above the next band at 512.
    drawMap(overview, 8, 16, "Field", fieldSketch(), lowerChip, 0);
    drawMap(overview, 672, 16, "Dungeon", dungeonSketch(), dungeonChip, 0);

    int y = 512;
    overview.label(8, y, "CharSet Heroes, FaceSet Heroes, System BlueWindow and WoodWindow");
    TLumeoSheet sheet;
    // The one sheet is loaded again and again with pictures of different sizes, and the layout
    // below reads its width and height.
    sheet.AutoSize = true;
    sheet.Transparent = true;
    sheet.LoadFromFile(materialFile("CharSet", "Heroes"), true);
    overview.sheet(sheet, 8, y + 12);
    sheet.LoadFromFile(materialFile("FaceSet", "Heroes"), true);
    overview.sheet(sheet, 304, y + 12);
    int sx = 504;
    for (std::string_view name : basekit::contents::systems) {
        sheet.LoadFromFile(materialFile("System", std::string(name)), true);
        overview.sheet(sheet, sx, y + 12, 2);
        // A window made of the system graphic: the background stretched, the frame pieced.
        TLumeoSheet window;
        window.SetSize(160, 64);
        // The loop below copies palette indexes, not colours, so the window needs the palette of
        // the system graphic it is made from.
        window.Palette = sheet.Palette;
        window.UpdatePalette();
        for (int wy = 0; wy < 64; ++wy) {
            for (int wx = 0; wx < 160; ++wx) {
                // Stretches the 32 x 32 background at the sheet's top left over 160 x 64 by
                // picking the nearest pixel: wx 159 and wy 63 both give 31, the last one inside
                // it.
                window.ScanLine(wy)[wx] = sheet.ScanLine(wy * 32 / 64)[wx * 32 / 160];
            }
        }
        sheet.Transparent = true;
        // The window is 20 tiles of 8 across. Tiles 0 and 19 are corners, so 1 to 18 form the
        // edge, alternating between the two middle pieces of the frame at x 48 and 40.
        for (int i = 1; i < 19; ++i) {
            window.CopyRect(8 * i, 0, &sheet, Bounds(i % 2 ? 48 : 40, 0, 8, 8));
            window.CopyRect(8 * i, 56, &sheet, Bounds(i % 2 ? 48 : 40, 24, 8, 8));
        }
        // The sides work the same way: 8 tiles high, with 1 to 6 between the corners.
        for (int i = 1; i < 7; ++i) {
            window.CopyRect(0, 8 * i, &sheet, Bounds(32, i % 2 ? 16 : 8, 8, 8));
            window.CopyRect(152, 8 * i, &sheet, Bounds(56, i % 2 ? 16 : 8, 8, 8));
        }
        // The corners come from the four corners of the 32 x 32 frame that begins at x = 32 in the
        // sheet.
        window.CopyRect(0, 0, &sheet, Bounds(32, 0, 8, 8));
        window.CopyRect(152, 0, &sheet, Bounds(56, 0, 8, 8));
        window.CopyRect(0, 56, &sheet, Bounds(32, 24, 8, 8));
        window.CopyRect(152, 56, &sheet, Bounds(56, 24, 8, 8));
        overview.sheet(window, sx, y + 180, 2);
        // A doubled window is 320 wide, which leaves a gap of 16.
        sx += 336;
    }

    y = 840;
    overview.label(8, y,
                   "Monsters, a battler with its weapon, the editor's action images and cursors");
    int mx = 8;
    for (std::string_view name : basekit::contents::monsters) {
        sheet.LoadFromFile(materialFile("Monster", std::string(name)), true);
        // Lines the monsters up by their feet at y + 152, whatever their height: one 100 high
        // starts at y + 52.
        overview.sheet(sheet, mx, y + 12 + 140 - sheet.Height());
        mx += sheet.Width() + 8;
    }
    // The knight's right-hand attack, frame by frame, with the sword drawn under it.
    TLumeoSheet poses;
    poses.AutoSize = true;
    poses.Transparent = true;
    poses.LoadFromFile(materialFile("BattleCharSet", "Knight"), true);
    TLumeoSheet weapons;
    weapons.AutoSize = true;
    weapons.Transparent = true;
    weapons.LoadFromFile(materialFile("BattleWeapon", "Weapons"), true);
    for (int frame = 0; frame < 3; ++frame) {
        TLumeoBoard b;
        b.SetSize(64, 64);
        fillBoard(b, 0x3A0C);
        // The weapon goes on first so that the knight covers it. Its cells are 64 wide and the
        // knight's 48, hence the offset of 8 that centres him.
        b.DrawSheet(0, 0, &weapons, Bounds(frame * 64, 0, 64, 64));
        b.DrawSheet(8, 8, &poses, Bounds(frame * 48, 48, 48, 48));
        overview.board(b, 8 + frame * 136, y + 160, 2);
    }

    TBitmap strip;
    strip.LoadFromResourceName(editor_pictures::actionImages);
    TLumeoSheet images;
    images.AutoSize = true;
    images.Transparent = true;
    images.CopyFromBitmap(&strip, {0, 0});
    for (int index = 0; index < editor_pictures::actionImageCount; ++index) {
        TLumeoBoard b;
        b.SetSize(16, 16);
        fillBoard(b, 0xD69A);
        // The images are stacked in one column, so the index times 16 is the top of each.
        b.DrawSheet(0, 0, &images, Bounds(0, index * 16, 16, 16));
        overview.board(b, 440 + (index % 10) * 38, y + 160 + (index / 10) * 24, 2);
    }
    for (int number = 1; number <= 9; ++number) {
        TIcon cursor;
        cursor.LoadFromResourceName("CURSOR" + std::to_string(number));
        // Five to a row, counted from 1: cursor 5 ends the first row and cursor 6 starts the
        // second at x = 840.
        overview.icon(cursor, 840 + ((number - 1) % 5) * 96, y + 160 + ((number - 1) / 5) * 80, 2);
    }
    TIcon about;
    about.LoadFromResourceName(editor_pictures::aboutIcon);
    // Nine cursors leave the tenth place of the 5 x 2 grid free, at 840 + 4 * 96 = 1224, and the
    // icon goes there.
    overview.icon(about, 1224, y + 240, 2);

    const std::string folder = QUESTLOOM_ARTEFACT_DIR;
    // An existing folder is no error here, so the test can be run again in the same build.
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/basekit-overview.png";
    overview.write(path);
    // Read into a fresh bitmap, so the width below comes from the file and not from the picture in
    // memory.
    TBitmap check;
    readPngFile(&check, path);
    EXPECT_EQ(check.Width(), 1344);
    // Puts back what was set up at the start, with the two image formats closed in the reverse of
    // the order they were opened.
    SetEditorModeQuery(nullptr);
    finalizeLumeoXyz();
    finalizeLumeoPng();
}

} // namespace
