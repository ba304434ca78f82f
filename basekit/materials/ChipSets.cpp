/*
 * Paints the two tile set pictures, one for the field and towns and one for dungeons.
 * ChipSetPainter owns the picture and turns tile numbers into pixel positions through the chipset
 * layout, so the long lists below speak only in tile numbers and painters. Each list starts with
 * water and animated tiles, goes on with the twelve autotile kinds and then fills lower and upper
 * tiles. Painting happens at once inside each call, and the finished picture is moved out at the
 * end. Ground under autotile edges repeats the texture and seed of lower tile 0, which lets the
 * two join.
 */
#include "basekit/materials/ChipSets.h"

#include "basekit/art/Palette.h"
#include "basekit/materials/AutotileKinds.h"
#include "basekit/materials/ChipSetLayout.h"
#include "basekit/materials/TileObjects.h"
#include "basekit/materials/TileStructures.h"
#include "basekit/materials/TileTextures.h"
#include "basekit/materials/WaterArt.h"

#include <functional>

namespace basekit {

namespace {

using structure::WallMaterial;

/** Places things at tile numbers of the picture's lower and upper tables. */
class ChipSetPainter {
public:
    // Public because drawWater and drawAnimatedTile paint into it directly and the finished
    // picture is moved out of it.
    IndexedImage image{chipset::width, chipset::height};

    // Paints lower tile k straight into the shared picture. The painter receives the tile's
    // top-left pixel, not a clipped cell, so anything it draws beyond 16 x 16 pixels lands on a
    // neighbouring tile. Tile 21, for example, is painted at (240, 48).
    void lower(int k, const std::function<void(IndexedImage&, int, int)>& paint) {
        const chipset::Point p = chipset::lowerTile(k);
        paint(image, p.x, p.y);
    }
    void lowerTexture(int k, uint8_t (*texture)(int, int, uint32_t), uint32_t seed) {
        // Capturing by reference works because lower() runs the lambda before it returns; a
        // painter stored for later would need copies.
        lower(k, [&](IndexedImage& img, int x, int y) {
            structure::fillTexture(img, x, y, texture, seed);
        });
    }
    /** A lower tile whose pixels a function of the position in the cell gives. */
    void lowerPattern(int k, const std::function<uint8_t(int, int)>& pixel) {
        // The pixel function sees positions 0 to 15 within the cell, whatever the tile number. It
        // serves textures whose arguments are more than a position and a seed, such as planks and
        // carpet.
        lower(k, [&](IndexedImage& img, int x, int y) {
            for (int ly = 0; ly < chipset::cell; ++ly) {
                for (int lx = 0; lx < chipset::cell; ++lx) {
                    img.set(x + lx, y + ly, pixel(lx, ly));
                }
            }
        });
    }
    /** A lower tile of Ground with an upper object painted into it. */
    void lowerWith(int k, uint8_t (*ground)(int, int, uint32_t), uint32_t seed,
                   const std::function<void(IndexedImage&, int, int)>& thing) {
        // The order matters: the ground fills the cell first and the object goes on top. The other
        // way round, the ground would cover the object.
        lowerTexture(k, ground, seed);
        lower(k, thing);
    }
    void upper(int k, const std::function<void(IndexedImage&, int, int)>& paint) {
        const chipset::Point p = chipset::upperTile(k);
        paint(image, p.x, p.y);
    }
    /** Something 16 x 32 over upper tiles K and K + 6. */
    void upperTall(int k, const std::function<void(IndexedImage&, int, int)>& paint) {
        // The two halves are painted together on a layer and copied separately, because tiles k
        // and k + 6 need not touch in the picture. Tile 42 is at (288, 240) while tile 48 starts
        // the next column at (384, 0). The caller must leave k + 6 free for the lower half.
        IndexedImage layer(16, 32);
        paint(layer, 0, 0);
        const chipset::Point top = chipset::upperTile(k);
        const chipset::Point bottom = chipset::upperTile(k + 6);
        image.blit(layer, 0, 0, 16, 16, top.x, top.y);
        image.blit(layer, 0, 16, 16, 16, bottom.x, bottom.y);
    }
    /** Something 32 x 32 over upper tiles K, K + 1, K + 6 and K + 7. */
    void upperWide(int k, int rows, const std::function<void(IndexedImage&, int, int)>& paint) {
        // The height is 16 * rows, so a painter must fit the number of rows it is given: the altar
        // uses one row and two tiles, the well two rows and four tiles.
        IndexedImage layer(32, 16 * rows);
        paint(layer, 0, 0);
        for (int row = 0; row < rows; ++row) {
            for (int col = 0; col < 2; ++col) {
                // Copying tile by tile follows the layout even where rows continue in another
                // column. With k = 48, row 1 and col 1 give tile 55.
                const chipset::Point p = chipset::upperTile(k + row * 6 + col);
                image.blit(layer, col * 16, row * 16, 16, 16, p.x, p.y);
            }
        }
    }
    void autotile(int kind, const AutotileKind& look) {
        // The layout has blocks for kinds 6 to 17 only and looks them up by kind - 6, so other
        // numbers would index outside its table. Kind 6 starts at (0, 128) and kind 17 at (144,
        // 192).
        const chipset::Point base = chipset::autotileBlock(kind);
        drawAutotileBlock(image, base.x, base.y, look.edge, look.painter);
    }
};

GroundTexture ground(uint8_t (*texture)(int, int, uint32_t), uint32_t seed) {
    // Fixes the seed so that the texture depends on the position alone. Texture and seed are
    // captured by value because the result outlives this call.
    return [texture, seed](int x, int y) { return texture(x, y, seed); };
}

/** Nine pieces of a 3 x 3 structure over lower tiles starting at K (rows of six). */
void lowerBlock(ChipSetPainter& set, int k,
                const std::function<void(IndexedImage&, int, int, int, int)>& piece) {
    // A block starting at k takes k to k + 2, k + 6 to k + 8 and k + 12 to k + 14. Two blocks
    // three apart therefore fill three whole rows of six: 54 and 57 together cover tiles 54 to 71.
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            set.lower(k + row * 6 + col,
                      [&](IndexedImage& img, int x, int y) { piece(img, x, y, row, col); });
        }
    }
}

/** Rug edges for the piece at (Row, Col) of a 3 x 3 rug. */
int rugEdges(int row, int col) {
    // One bit for each side on which the piece is at the rug's rim: 1 top, 2 right, 4 bottom, 8
    // left. The top-left piece gets 1 | 8 = 9, the middle piece 0 and the bottom-right piece 2 | 4
    // = 6.
    return (row == 0 ? 1 : 0) | (col == 2 ? 2 : 0) | (row == 2 ? 4 : 0) | (col == 0 ? 8 : 0);
}

} // namespace

IndexedImage paintFieldChipSet() {
    ChipSetPainter set;
    // The same texture and seed as lower tile 0. It is the surrounding ground of the water and of
    // all twelve autotiles here, so another seed in one place would show where they meet plain
    // grass.
    const GroundTexture grass = ground(texture::grass, 1);
    // Level 4 of the Water ramp is also given to the three animated tiles below; change them
    // together or the waterfall, whirlpool and shoal will no longer match the water around them.
    drawWater(set.image, {grass, ground(texture::sand, 2), false, shade(Ramp::Water, 4),
                          shade(Ramp::Water, 2), 11});
    drawAnimatedTile(set.image, 0, [](int x, int y, int f) {
        return animated::waterfall(x, y, f, shade(Ramp::Water, 4));
    });
    drawAnimatedTile(set.image, 1, [](int x, int y, int f) {
        return animated::whirlpool(x, y, f, shade(Ramp::Water, 4));
    });
    drawAnimatedTile(set.image, 2, [](int x, int y, int f) {
        return animated::shoal(x, y, f, shade(Ramp::Water, 4));
    });

    // Several autotiles share texture and seed with a plain lower tile: dark grass 3 with tile 2,
    // flowers 4 with tile 3, dirt 5 with tile 6, sand 6 with tile 8, snow 9 with tile 11. Keep
    // such pairs equal when changing a seed. The last number differs for each kind, running from
    // 21 to 32.
    set.autotile(6, flatKind(ground(texture::darkGrass, 3), grass, 21));
    set.autotile(7, flatKind(ground(surface::flowers, 4), grass, 22, false));
    set.autotile(8, flatKind(ground(texture::dirt, 5), grass, 23));
    set.autotile(9, flatKind(ground(texture::sand, 6), grass, 24));
    // Forest, hills, hedge and pine forest use raisedKind, which takes a further shade, here level
    // 0 of a ramp close to the growth or soil shown.
    set.autotile(10, raisedKind(ground(surface::forest, 7), grass, shade(Ramp::Leaf, 0), 25));
    set.autotile(11, raisedKind(ground(surface::hills, 8), grass, shade(Ramp::Soil, 0), 26));
    set.autotile(12, flatKind(ground(texture::snow, 9), grass, 27));
    set.autotile(13, flatKind(ground(texture::marsh, 10), grass, 28));
    set.autotile(14, flatKind(ground(texture::cobbles, 11), grass, 29));
    set.autotile(15, raisedKind(ground(surface::hedge, 12), grass, shade(Ramp::Grass, 0), 30));
    set.autotile(16, flatKind(ground(texture::farmland, 13), grass, 31));
    set.autotile(17, raisedKind(ground(surface::pineForest, 14), grass, shade(Ramp::Teal, 0), 32));

    // Lower tiles: ground, then cliffs and stairs, walls, roofs, floors and rugs.
    set.lowerTexture(0, texture::grass, 1);
    // The same texture as tile 0 with another seed, a variant to break up large areas. Tiles 7, 9
    // and 33 do the same for dirt, sand and snow.
    set.lowerTexture(1, texture::grass, 41);
    set.lowerTexture(2, texture::darkGrass, 3);
    set.lowerTexture(3, surface::flowers, 4);
    // Seed 1 repeats the ground of tile 0, so the tuft appears to stand on the ordinary grass.
    set.lowerWith(4, texture::grass, 1,
                  [](IndexedImage& img, int x, int y) { object::grassTuft(img, x, y, 5); });
    set.lowerWith(5, texture::grass, 1,
                  [](IndexedImage& img, int x, int y) { object::pebbles(img, x, y, 6); });
    set.lowerTexture(6, texture::dirt, 5);
    set.lowerTexture(7, texture::dirt, 45);
    set.lowerTexture(8, texture::sand, 6);
    set.lowerTexture(9, texture::sand, 46);
    set.lowerTexture(10, texture::gravel, 7);
    set.lowerTexture(11, texture::snow, 9);
    set.lowerTexture(12, texture::cobbles, 11);
    set.lowerTexture(13, texture::flagstones, 12);
    set.lowerTexture(14, texture::farmland, 13);
    set.lower(15, [](IndexedImage& img, int x, int y) { structure::crops(img, x, y, false); });
    set.lower(16, [](IndexedImage& img, int x, int y) { structure::crops(img, x, y, true); });
    set.lowerTexture(17, texture::marsh, 10);
    // Takes tiles 18 to 20, 24 to 26 and 30 to 32. The single tiles that follow, 21 to 23, 27 to
    // 29 and 33 to 35, fill the right half of the same three rows, which is why their numbers
    // jump.
    lowerBlock(set, 18, [](IndexedImage& img, int x, int y, int row, int col) {
        structure::cliff(img, x, y, Ramp::Soil, row, col, 51, texture::grass);
    });
    set.lower(21,
              [](IndexedImage& img, int x, int y) { structure::stairs(img, x, y, Ramp::Stone); });
    set.lower(22,
              [](IndexedImage& img, int x, int y) { structure::stairs(img, x, y, Ramp::Wood); });
    set.lower(23, [](IndexedImage& img, int x, int y) { structure::bridge(img, x, y, false); });
    set.lower(27, [](IndexedImage& img, int x, int y) { structure::bridge(img, x, y, true); });
    set.lower(28, [](IndexedImage& img, int x, int y) { structure::stairwell(img, x, y, true); });
    set.lower(29, [](IndexedImage& img, int x, int y) { structure::stairwell(img, x, y, false); });
    set.lowerTexture(33, texture::snow, 49);
    set.lowerWith(34, texture::snow, 9,
                  [](IndexedImage& img, int x, int y) { object::pebbles(img, x, y, 8); });
    set.lowerWith(35, texture::sand, 6,
                  [](IndexedImage& img, int x, int y) { object::pebbles(img, x, y, 9); });
    // The order gives the picture columns: each material fills one column of tiles 36 to 53, with
    // its three wall rows below one another.
    constexpr WallMaterial walls[6] = {WallMaterial::Plaster,     WallMaterial::Timber,
                                       WallMaterial::StoneBricks, WallMaterial::RedBricks,
                                       WallMaterial::Logs,        WallMaterial::DungeonBricks};
    for (int col = 0; col < 6; ++col) {
        for (int row = 0; row < 3; ++row) {
            // Row 2 of Logs, column 4, is tile 36 + 12 + 4 = 52. The seed depends on the column
            // only, so the three pieces of one wall share it.
            set.lower(36 + row * 6 + col, [&](IndexedImage& img, int x, int y) {
                structure::wall(img, x, y, walls[col], row, uint32_t(60 + col));
            });
        }
    }
    // Four roofs in two pairs: 54 and 57 fill tiles 54 to 71, 72 and 75 fill tiles 72 to 89. The
    // next free tile is 90.
    lowerBlock(set, 54, [](IndexedImage& img, int x, int y, int row, int col) {
        structure::roof(img, x, y, Ramp::Red, row, col);
    });
    lowerBlock(set, 57, [](IndexedImage& img, int x, int y, int row, int col) {
        structure::roof(img, x, y, Ramp::Blue, row, col);
    });
    lowerBlock(set, 72, [](IndexedImage& img, int x, int y, int row, int col) {
        structure::roof(img, x, y, Ramp::Leaf, row, col);
    });
    lowerBlock(set, 75, [](IndexedImage& img, int x, int y, int row, int col) {
        structure::roof(img, x, y, Ramp::Gold, row, col);
    });
    // planks takes a flag after the seed, so it does not fit lowerTexture and goes through
    // lowerPattern.
    set.lowerPattern(90, [](int x, int y) { return texture::planks(x, y, 70, false); });
    set.lowerPattern(91, [](int x, int y) { return texture::planks(x, y, 71, true); });
    set.lower(92, [](IndexedImage& img, int x, int y) {
        structure::checkerFloor(img, x, y, shade(Ramp::Sand, 6), shade(Ramp::Soil, 2));
    });
    set.lower(93, [](IndexedImage& img, int x, int y) {
        structure::checkerFloor(img, x, y, shade(Ramp::Red, 3), shade(Ramp::Sand, 5));
    });
    set.lowerTexture(94, texture::flagstones, 72);
    set.lower(95, [](IndexedImage& img, int x, int y) {
        structure::checkerFloor(img, x, y, shade(Ramp::Moss, 5), shade(Ramp::Moss, 4));
    });
    // From tile 96 on, the lower tiles continue in the picture's next column of tiles: tile 95 is
    // at (272, 240), tile 96 at (288, 0). The two rugs cover tiles 96 to 113.
    lowerBlock(set, 96, [](IndexedImage& img, int x, int y, int row, int col) {
        structure::rug(img, x, y, shade(Ramp::Red, 3), shade(Ramp::Gold, 5), rugEdges(row, col));
    });
    lowerBlock(set, 99, [](IndexedImage& img, int x, int y, int row, int col) {
        structure::rug(img, x, y, shade(Ramp::Blue, 3), shade(Ramp::Sand, 6), rugEdges(row, col));
    });
    // One value for each of the tiles 114 to 119, passed to wallTop unchanged; tile 117 gets 9.
    // The dungeon picture uses the same list for its tiles 48 to 53.
    constexpr int tops[6] = {0, 1, 4, 9, 3, 15};
    for (int i = 0; i < 6; ++i) {
        set.lower(114 + i,
                  [&](IndexedImage& img, int x, int y) { structure::wallTop(img, x, y, tops[i]); });
    }
    set.lowerTexture(120, texture::caveFloor, 73);
    set.lowerTexture(121, texture::gravel, 74);
    set.lowerPattern(122,
                     [](int x, int y) { return texture::carpet(x, y, 2, shade(Ramp::Red, 3)); });
    set.lowerPattern(123,
                     [](int x, int y) { return texture::carpet(x, y, 2, shade(Ramp::Blue, 3)); });
    // Seed 41 puts the flowers on the grass variant of tile 1, not on that of tile 0.
    set.lowerWith(124, texture::grass, 41, [](IndexedImage& img, int x, int y) {
        object::flowerPatch(img, x, y, Ramp::Pink, 14);
    });
    set.lowerWith(125, texture::dirt, 5,
                  [](IndexedImage& img, int x, int y) { object::grassTuft(img, x, y, 15); });

    // Upper tiles. Tile 0 stays empty.
    set.upper(1, [](IndexedImage& img, int x, int y) { object::bush(img, x, y, Ramp::Leaf, 1); });
    set.upper(2, [](IndexedImage& img, int x, int y) { object::bush(img, x, y, Ramp::Orange, 2); });
    set.upper(3, [](IndexedImage& img, int x, int y) { object::berryBush(img, x, y, 3); });
    set.upper(4, [](IndexedImage& img, int x, int y) { object::rock(img, x, y, Ramp::Stone, 4); });
    set.upper(5, [](IndexedImage& img, int x, int y) { object::pebbles(img, x, y, 5); });
    set.upper(
        6, [](IndexedImage& img, int x, int y) { object::flowerPatch(img, x, y, Ramp::Pink, 6); });
    set.upper(
        7, [](IndexedImage& img, int x, int y) { object::flowerPatch(img, x, y, Ramp::Gold, 7); });
    set.upper(
        8, [](IndexedImage& img, int x, int y) { object::flowerPatch(img, x, y, Ramp::Sky, 8); });
    set.upper(9, [](IndexedImage& img, int x, int y) { object::grassTuft(img, x, y, 9); });
    set.upper(10, [](IndexedImage& img, int x, int y) { object::stump(img, x, y); });
    set.upper(11, [](IndexedImage& img, int x, int y) { object::log(img, x, y); });
    // Six tall objects in a row: their upper halves take tiles 12 to 17 and their lower halves 18
    // to 23, so single tiles resume at 24. Painting a tile of 18 to 23 on its own would spoil a
    // trunk or post.
    set.upperTall(12,
                  [](IndexedImage& img, int x, int y) { object::tree(img, x, y, Ramp::Leaf, 12); });
    set.upperTall(
        13, [](IndexedImage& img, int x, int y) { object::tree(img, x, y, Ramp::Orange, 13); });
    set.upperTall(14, [](IndexedImage& img, int x, int y) { object::pineTree(img, x, y, 14); });
    set.upperTall(15, [](IndexedImage& img, int x, int y) { object::palmTree(img, x, y); });
    set.upperTall(16, [](IndexedImage& img, int x, int y) { object::deadTree(img, x, y); });
    set.upperTall(17, [](IndexedImage& img, int x, int y) { object::lampPost(img, x, y); });
    set.upper(24, [](IndexedImage& img, int x, int y) { object::mushrooms(img, x, y, Ramp::Red); });
    set.upper(25, [](IndexedImage& img, int x, int y) { object::signpost(img, x, y); });
    set.upper(26, [](IndexedImage& img, int x, int y) { object::barrel(img, x, y); });
    set.upper(27, [](IndexedImage& img, int x, int y) { object::crate(img, x, y); });
    set.upper(28, [](IndexedImage& img, int x, int y) { object::sack(img, x, y); });
    set.upper(29, [](IndexedImage& img, int x, int y) { object::pot(img, x, y, Ramp::Brick); });
    // Fence pieces: which sides each joins.
    struct FencePiece {
        int k;
        bool left, right, up, down;
    };
    // Tiles 30 to 32 are the left end, middle and right end of a horizontal run, 33 continues a
    // vertical one, 34 joins nothing, and 35 and 36 turn downwards as top-left and top-right
    // corners. Only the first entry names its type, from which the list's element type is deduced.
    for (const FencePiece& f : {FencePiece{30, false, true, false, false},
                                {31, true, true, false, false},
                                {32, true, false, false, false},
                                {33, false, false, true, true},
                                {34, false, false, false, false},
                                {35, false, true, false, true},
                                {36, true, false, false, true}}) {
        set.upper(f.k, [&](IndexedImage& img, int x, int y) {
            object::fence(img, x, y, f.left, f.right, f.up, f.down);
        });
    }
    // The two flags go false/true, true/true, true/false over three neighbouring tiles, as the
    // left and right flags of fence tiles 30 to 32 do. The tables and counters below follow the
    // same order; table 75 has both flags off.
    set.upper(
        37, [](IndexedImage& img, int x, int y) { object::stoneWallLow(img, x, y, false, true); });
    set.upper(38,
              [](IndexedImage& img, int x, int y) { object::stoneWallLow(img, x, y, true, true); });
    set.upper(
        39, [](IndexedImage& img, int x, int y) { object::stoneWallLow(img, x, y, true, false); });
    set.upper(40, [](IndexedImage& img, int x, int y) { object::bucket(img, x, y); });
    set.upper(41, [](IndexedImage& img, int x, int y) { object::gravestone(img, x, y, false); });
    set.upper(42, [](IndexedImage& img, int x, int y) { object::gravestone(img, x, y, true); });
    set.upper(43,
              [](IndexedImage& img, int x, int y) { object::chest(img, x, y, Ramp::Gold, false); });
    set.upper(44,
              [](IndexedImage& img, int x, int y) { object::chest(img, x, y, Ramp::Gold, true); });
    set.upper(45, [](IndexedImage& img, int x, int y) { object::window(img, x, y, false); });
    set.upper(46, [](IndexedImage& img, int x, int y) { object::window(img, x, y, true); });
    set.upper(47, [](IndexedImage& img, int x, int y) { object::pottedPlant(img, x, y); });
    // The well takes tiles 48, 49, 54 and 55, the fountain 50, 51, 56 and 57, and the statue and
    // door 52 and 53 with 58 and 59 below. These two rows are then full.
    set.upperWide(48, 2, [](IndexedImage& img, int x, int y) { object::well(img, x, y); });
    set.upperWide(50, 2, [](IndexedImage& img, int x, int y) { object::fountain(img, x, y); });
    set.upperTall(52, [](IndexedImage& img, int x, int y) { object::statue(img, x, y); });
    set.upperTall(53, [](IndexedImage& img, int x, int y) { object::door(img, x, y, Ramp::Wood); });
    // The lower halves of tiles 60 to 65 fill 66 to 71, so the next single tile is 72.
    set.upperTall(60, [](IndexedImage& img, int x, int y) { object::bed(img, x, y, Ramp::Red); });
    set.upperTall(61, [](IndexedImage& img, int x, int y) { object::bed(img, x, y, Ramp::Blue); });
    set.upperTall(62, [](IndexedImage& img, int x, int y) { object::bookshelf(img, x, y, 62); });
    set.upperTall(63, [](IndexedImage& img, int x, int y) { object::bookshelf(img, x, y, 63); });
    set.upperTall(64, [](IndexedImage& img, int x, int y) { object::cupboard(img, x, y); });
    set.upperTall(65, [](IndexedImage& img, int x, int y) { object::clock(img, x, y); });
    set.upper(72, [](IndexedImage& img, int x, int y) { object::table(img, x, y, false, true); });
    set.upper(73, [](IndexedImage& img, int x, int y) { object::table(img, x, y, true, true); });
    set.upper(74, [](IndexedImage& img, int x, int y) { object::table(img, x, y, true, false); });
    set.upper(75, [](IndexedImage& img, int x, int y) { object::table(img, x, y, false, false); });
    set.upper(76, [](IndexedImage& img, int x, int y) { object::chair(img, x, y, 2); });
    set.upper(77, [](IndexedImage& img, int x, int y) { object::chair(img, x, y, 0); });
    set.upper(78, [](IndexedImage& img, int x, int y) { object::chair(img, x, y, 1); });
    set.upper(79, [](IndexedImage& img, int x, int y) { object::chair(img, x, y, 3); });
    set.upper(80, [](IndexedImage& img, int x, int y) { object::stool(img, x, y); });
    set.upper(81, [](IndexedImage& img, int x, int y) { object::counter(img, x, y, false, true); });
    set.upper(82, [](IndexedImage& img, int x, int y) { object::counter(img, x, y, true, true); });
    set.upper(83, [](IndexedImage& img, int x, int y) { object::counter(img, x, y, true, false); });
    // The fireplace takes 84, 85, 90 and 91; the pillar and door at 86 and 87 also take 92 and 93.
    // That leaves 88, 89, 94 and 95 in these rows for the shadows, torch and pot.
    set.upperWide(84, 2, [](IndexedImage& img, int x, int y) { object::fireplace(img, x, y); });
    set.upperTall(86,
                  [](IndexedImage& img, int x, int y) { object::pillar(img, x, y, Ramp::Stone); });
    set.upperTall(87, [](IndexedImage& img, int x, int y) { object::door(img, x, y, Ramp::Blue); });
    set.upper(88, [](IndexedImage& img, int x, int y) { object::shadowOverlay(img, x, y, 0); });
    set.upper(89, [](IndexedImage& img, int x, int y) { object::shadowOverlay(img, x, y, 1); });
    set.upper(94, [](IndexedImage& img, int x, int y) { object::torch(img, x, y); });
    set.upper(95, [](IndexedImage& img, int x, int y) { object::pot(img, x, y, Ramp::Blue); });
    set.upper(96,
              [](IndexedImage& img, int x, int y) { object::bush(img, x, y, Ramp::Grass, 96); });
    set.upper(97, [](IndexedImage& img, int x, int y) { object::rock(img, x, y, Ramp::Sand, 97); });
    set.upper(98, [](IndexedImage& img, int x, int y) { object::mushrooms(img, x, y, Ramp::Sky); });
    set.upper(99, [](IndexedImage& img, int x, int y) {
        object::flowerPatch(img, x, y, Ramp::Purple, 99);
    });
    set.upper(100, [](IndexedImage& img, int x, int y) { object::sack(img, x, y); });
    set.upper(
        101, [](IndexedImage& img, int x, int y) { object::chest(img, x, y, Ramp::Stone, false); });
    // The move is needed because image is a member of a local object: a plain return would copy
    // it. The painter must not be used afterwards.
    return std::move(set.image);
}

IndexedImage paintDungeonChipSet() {
    ChipSetPainter set;
    // Plays the part that grass has in the field picture: the ground around water and all
    // autotiles, equal to lower tile 0 in texture and seed.
    const GroundTexture floor = ground(texture::caveFloor, 101);
    // Teal level 3 is used again for the waterfall below, so the two must change together. The
    // second ground, flagstones with seed 102, is also lower tile 4.
    drawWater(set.image, {floor, ground(texture::flagstones, 102), true, shade(Ramp::Teal, 3),
                          shade(Ramp::Navy, 2), 103});
    drawAnimatedTile(set.image, 0, [](int x, int y, int f) { return animated::lavaFlow(x, y, f); });
    drawAnimatedTile(set.image, 1, [](int x, int y, int f) {
        return animated::waterfall(x, y, f, shade(Ramp::Teal, 3));
    });
    drawAnimatedTile(set.image, 2,
                     [](int x, int y, int f) { return animated::bubblingSwamp(x, y, f); });

    set.autotile(6, raisedKind(ground(surface::rockMass, 111), floor, shade(Ramp::Stone, 0), 121));
    // The pit is the one kind here without a ground texture of its own; it is given the
    // surrounding floor and a single shade.
    set.autotile(7, pitKind(floor, shade(Ramp::Soil, 3), 122));
    set.autotile(8, flatKind(ground(texture::lava, 112), floor, 123));
    set.autotile(9, flatKind(ground(texture::darkGrass, 113), floor, 124));
    set.autotile(10, flatKind(ground(texture::gravel, 114), floor, 125));
    set.autotile(11, flatKind(ground(texture::dirt, 115), floor, 126));
    // carpet wants a colour in place of a seed, so ground() cannot wrap it and the lambda is
    // passed as the texture itself.
    set.autotile(
        12, flatKind([](int x, int y) { return texture::carpet(x, y, 4, shade(Ramp::Red, 3)); },
                     floor, 127));
    set.autotile(13,
                 raisedKind(ground(surface::crystals, 116), floor, shade(Ramp::Purple, 0), 128));
    set.autotile(14, flatKind(ground(texture::marsh, 117), floor, 129));
    set.autotile(15, flatKind(ground(texture::flagstones, 118), floor, 130));
    set.autotile(16, flatKind(ground(texture::sand, 119), floor, 131));
    set.autotile(17, raisedKind(ground(surface::bones, 120), floor, shade(Ramp::Soil, 0), 132));

    set.lowerTexture(0, texture::caveFloor, 101);
    set.lowerTexture(1, texture::caveFloor, 141);
    set.lowerTexture(2, texture::gravel, 142);
    set.lowerTexture(3, texture::dirt, 143);
    set.lowerTexture(4, texture::flagstones, 102);
    set.lowerTexture(5, texture::cobbles, 144);
    set.lower(6, [](IndexedImage& img, int x, int y) {
        structure::checkerFloor(img, x, y, shade(Ramp::Stone, 4), shade(Ramp::Navy, 2));
    });
    // Seed 101 repeats the floor of tile 0, while the bones on tile 8 lie on seed 141, the variant
    // of tile 1.
    set.lowerWith(7, texture::caveFloor, 101,
                  [](IndexedImage& img, int x, int y) { object::pebbles(img, x, y, 7); });
    set.lowerWith(8, texture::caveFloor, 141,
                  [](IndexedImage& img, int x, int y) { object::bonePile(img, x, y); });
    set.lowerTexture(9, texture::darkGrass, 113);
    set.lowerTexture(10, texture::lava, 112);
    set.lowerTexture(11, texture::marsh, 117);
    // The earth cliff and the stone cliff below stand side by side and fill tiles 12 to 29. Each
    // gets its own top ground, cave floor or flagstones.
    lowerBlock(set, 12, [](IndexedImage& img, int x, int y, int row, int col) {
        structure::cliff(img, x, y, Ramp::Soil, row, col, 151, texture::caveFloor);
    });
    lowerBlock(set, 15, [](IndexedImage& img, int x, int y, int row, int col) {
        structure::cliff(img, x, y, Ramp::Stone, row, col, 152, texture::flagstones);
    });
    // Only four materials, so columns 4 and 5 of tiles 30 to 47 stay free. Stairs, stairwells and
    // bridges fill them as 34, 35, 40, 41, 46 and 47; a fifth material would overwrite those in
    // column 4.
    constexpr WallMaterial walls[4] = {WallMaterial::DungeonBricks, WallMaterial::StoneBricks,
                                       WallMaterial::RedBricks, WallMaterial::Timber};
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 3; ++row) {
            set.lower(30 + row * 6 + col, [&](IndexedImage& img, int x, int y) {
                structure::wall(img, x, y, walls[col], row, uint32_t(160 + col));
            });
        }
    }
    set.lower(34,
              [](IndexedImage& img, int x, int y) { structure::stairs(img, x, y, Ramp::Stone); });
    set.lower(35, [](IndexedImage& img, int x, int y) { structure::stairwell(img, x, y, true); });
    set.lower(40,
              [](IndexedImage& img, int x, int y) { structure::stairs(img, x, y, Ramp::Navy); });
    set.lower(41, [](IndexedImage& img, int x, int y) { structure::stairwell(img, x, y, false); });
    set.lower(46, [](IndexedImage& img, int x, int y) { structure::bridge(img, x, y, false); });
    set.lower(47, [](IndexedImage& img, int x, int y) { structure::bridge(img, x, y, true); });
    constexpr int tops[6] = {0, 1, 4, 9, 3, 15};
    for (int i = 0; i < 6; ++i) {
        set.lower(48 + i,
                  [&](IndexedImage& img, int x, int y) { structure::wallTop(img, x, y, tops[i]); });
    }
    // Two rugs fill tiles 54 to 71, using the same rim bits as in the field picture.
    lowerBlock(set, 54, [](IndexedImage& img, int x, int y, int row, int col) {
        structure::rug(img, x, y, shade(Ramp::Red, 3), shade(Ramp::Gold, 5), rugEdges(row, col));
    });
    lowerBlock(set, 57, [](IndexedImage& img, int x, int y, int row, int col) {
        structure::rug(img, x, y, shade(Ramp::Purple, 3), shade(Ramp::Stone, 6),
                       rugEdges(row, col));
    });
    set.lower(72, [](IndexedImage& img, int x, int y) {
        structure::checkerFloor(img, x, y, shade(Ramp::Sand, 5), shade(Ramp::Brick, 2));
    });
    set.lowerTexture(73, texture::sand, 119);
    set.lowerTexture(74, texture::snow, 120);
    // These three tiles show an object with the floor already under it. Upper tiles 2 and 25 hold
    // the same skull and teal crystal without ground, for use on other floors.
    set.lowerWith(75, texture::flagstones, 102,
                  [](IndexedImage& img, int x, int y) { object::skull(img, x, y); });
    set.lowerWith(76, texture::caveFloor, 101,
                  [](IndexedImage& img, int x, int y) { object::stalagmite(img, x, y, 76); });
    set.lowerWith(77, texture::caveFloor, 101,
                  [](IndexedImage& img, int x, int y) { object::crystal(img, x, y, Ramp::Teal); });

    // Numbering starts at 1, leaving upper tile 0 empty as in the field picture.
    set.upper(1, [](IndexedImage& img, int x, int y) { object::torch(img, x, y); });
    set.upper(2, [](IndexedImage& img, int x, int y) { object::skull(img, x, y); });
    set.upper(3, [](IndexedImage& img, int x, int y) { object::bonePile(img, x, y); });
    set.upper(4, [](IndexedImage& img, int x, int y) { object::cobweb(img, x, y, false); });
    set.upper(5, [](IndexedImage& img, int x, int y) { object::cobweb(img, x, y, true); });
    set.upper(6, [](IndexedImage& img, int x, int y) { object::chains(img, x, y); });
    set.upper(7, [](IndexedImage& img, int x, int y) { object::brazier(img, x, y); });
    set.upper(8, [](IndexedImage& img, int x, int y) { object::ironBars(img, x, y); });
    set.upper(9, [](IndexedImage& img, int x, int y) { object::lever(img, x, y); });
    set.upper(10, [](IndexedImage& img, int x, int y) { object::stalagmite(img, x, y, 10); });
    set.upper(11, [](IndexedImage& img, int x, int y) { object::stalagmite(img, x, y, 11); });
    // The tall objects take 12 to 17 and, for their lower halves, 18 to 23, so the single tiles go
    // on at 24.
    set.upperTall(12,
                  [](IndexedImage& img, int x, int y) { object::pillar(img, x, y, Ramp::Stone); });
    set.upperTall(13,
                  [](IndexedImage& img, int x, int y) { object::pillar(img, x, y, Ramp::Navy); });
    set.upperTall(14, [](IndexedImage& img, int x, int y) { object::coffin(img, x, y); });
    set.upperTall(15, [](IndexedImage& img, int x, int y) { object::statue(img, x, y); });
    set.upperTall(16,
                  [](IndexedImage& img, int x, int y) { object::door(img, x, y, Ramp::Stone); });
    set.upperTall(17, [](IndexedImage& img, int x, int y) { object::deadTree(img, x, y); });
    set.upper(24,
              [](IndexedImage& img, int x, int y) { object::crystal(img, x, y, Ramp::Purple); });
    set.upper(25, [](IndexedImage& img, int x, int y) { object::crystal(img, x, y, Ramp::Teal); });
    set.upper(26, [](IndexedImage& img, int x, int y) { object::crystal(img, x, y, Ramp::Red); });
    set.upper(27, [](IndexedImage& img, int x, int y) { object::rock(img, x, y, Ramp::Soil, 27); });
    set.upper(28, [](IndexedImage& img, int x, int y) { object::barrel(img, x, y); });
    set.upper(29, [](IndexedImage& img, int x, int y) { object::crate(img, x, y); });
    set.upper(30, [](IndexedImage& img, int x, int y) { object::pot(img, x, y, Ramp::Stone); });
    set.upper(
        31, [](IndexedImage& img, int x, int y) { object::chest(img, x, y, Ramp::Stone, false); });
    set.upper(32,
              [](IndexedImage& img, int x, int y) { object::chest(img, x, y, Ramp::Stone, true); });
    set.upper(33,
              [](IndexedImage& img, int x, int y) { object::chest(img, x, y, Ramp::Gold, false); });
    set.upper(34, [](IndexedImage& img, int x, int y) { object::sack(img, x, y); });
    set.upper(35,
              [](IndexedImage& img, int x, int y) { object::mushrooms(img, x, y, Ramp::Teal); });
    set.upper(36, [](IndexedImage& img, int x, int y) { object::gravestone(img, x, y, false); });
    set.upper(37, [](IndexedImage& img, int x, int y) { object::gravestone(img, x, y, true); });
    set.upper(38, [](IndexedImage& img, int x, int y) { object::shadowOverlay(img, x, y, 0); });
    set.upper(39, [](IndexedImage& img, int x, int y) { object::shadowOverlay(img, x, y, 1); });
    set.upper(40, [](IndexedImage& img, int x, int y) { object::pebbles(img, x, y, 40); });
    set.upper(41, [](IndexedImage& img, int x, int y) { object::bucket(img, x, y); });
    // One row only, so the altar uses tiles 42 and 43 and the next free number is 44. A second row
    // would land on 48 and 49, in the picture's next column.
    set.upperWide(42, 1, [](IndexedImage& img, int x, int y) { object::altar(img, x, y); });
    set.upper(44,
              [](IndexedImage& img, int x, int y) { object::rock(img, x, y, Ramp::Stone, 44); });
    set.upper(
        45, [](IndexedImage& img, int x, int y) { object::stoneWallLow(img, x, y, false, true); });
    set.upper(46,
              [](IndexedImage& img, int x, int y) { object::stoneWallLow(img, x, y, true, true); });
    set.upper(
        47, [](IndexedImage& img, int x, int y) { object::stoneWallLow(img, x, y, true, false); });
    return std::move(set.image);
}

} // namespace basekit
