/*
 * Paints three fixed pictures in code: a splash scene, a small emblem and a grey silhouette. Each
 * function builds its own image and returns it, sharing no state. Drawing runs from back to front,
 * as later calls cover earlier ones, so the order of the calls is part of the picture.
 */
#include "basekit/editor/SplashArt.h"

#include "basekit/art/Noise.h"
#include "basekit/art/Palette.h"
#include "basekit/art/PixelFont.h"
#include "basekit/art/Shapes.h"
#include "basekit/materials/Casts.h"
#include "basekit/materials/Humanoid.h"
#include "basekit/materials/SceneArt.h"
#include "basekit/materials/TileObjects.h"

#include <cmath>

namespace basekit {

IndexedImage paintSplash() {
    // The scene is drawn at half size and doubled, so it keeps the chunky look of the game.
    IndexedImage scene(256, 128);
    scene::gradient(scene, 0, 0, 256, 128,
                    {{0.0, Ramp::Navy, 2},
                     {0.3, Ramp::Purple, 3},
                     {0.55, Ramp::Pink, 4.5},
                     {0.75, Ramp::Orange, 5.5},
                     {1.0, Ramp::Gold, 6}});
    scene::stars(scene, 30, 40, 7);
    scene::ridge(scene, 92, 46, 1.3, Ramp::Plum, 3, 71);
    scene::ridge(scene, 100, 26, 1.0, Ramp::Purple, 2, 72);
    scene::castle(scene, 206, 98, 1, Ramp::Navy, true);
    scene::forestEdge(scene, 108, 9, Ramp::Navy, 2, 73);
    // A hill in front where the party stands.
    for (int x = 0; x < 256; ++x) {
        // The crest follows a slow wave on a gentle slope down to the right: 104 at x = 0, about
        // 113 at x = 255.
        const int top = 104 + int(std::lround(std::sin(x / 40.0) * 4 + x / 30.0));
        for (int y = top; y < 128; ++y) {
            // The shade falls by one level per 14 rows of depth, with dithering between levels.
            scene.set(x, y, shade(Ramp::Leaf, dithered(2.2 - (y - top) / 14.0, x, y)));
        }
        scene.set(x, top, shade(Ramp::Leaf, 3));
    }
    const auto& heroes = heroLooks();
    for (int h = 0; h < 4; ++h) {
        Pose pose;
        pose.facing = h == 1 ? 2 : 1;
        pose.step = 0;
        // The heroes stand 20 pixels apart, and the second and fourth one pixel lower. The look
        // table must hold at least four entries.
        drawHumanoid(scene, 30 + h * 20, 76 + (h % 2), 1, heroes[size_t(h)], pose);
    }
    object::tree(scene, 2, 76, Ramp::Leaf, 5);
    // From here on coordinates are in doubled pixels, 512 x 256, so the lettering is finer than
    // the scene.
    IndexedImage image = scene.scaled(2);
    // The name, with the editor's name and version under it.
    const int scale = 6;
    const std::string_view name = "Questloom";
    const int width = PixelFont::textWidth(name, scale);
    PixelFont::drawTitle(image, (512 - width) / 2, 34, name, shade(Ramp::Gold, 7), 5,
                         shade(Ramp::Navy, 0), shade(Ramp::Plum, 0), scale);
    const std::string_view subtitle = "Vornedit  Ver 1.12";
    const int subWidth = PixelFont::textWidth(subtitle, 2);
    // The dark copy, two pixels right and down, goes first so that the light text covers it and
    // leaves a shadow.
    PixelFont::draw(image, (512 - subWidth) / 2 + 2, 110, subtitle, shade(Ramp::Navy, 0), 2);
    PixelFont::draw(image, (512 - subWidth) / 2, 108, subtitle, shade(Ramp::Ice, 6), 2);
    return image;
}

IndexedImage paintAboutIcon() {
    IndexedImage icon(32, 32);
    // A shield with a gold rim, a sword across it and a shuttle's thread woven over.
    icon.fillPolygon({{3, 3}, {28, 3}, {28, 14}, {15.5, 29}, {3, 14}}, shade(Ramp::Gold, 5));
    icon.fillPolygon({{5, 5}, {26, 5}, {26, 14}, {15.5, 26}, {5, 14}}, shade(Ramp::Blue, 4));
    // Repainting the left half one shade lighter gives the shield a ridge down its middle.
    icon.fillPolygon({{5, 5}, {15.5, 5}, {15.5, 26}, {5, 14}}, shade(Ramp::Blue, 5));
    icon.fillRect(15, 6, 2, 17, shade(Ramp::Stone, 6));
    icon.vLine(15, 6, 22, white);
    icon.fillRect(11, 19, 10, 2, shade(Ramp::Gold, 6));
    icon.fillRect(15, 21, 2, 5, shade(Ramp::Brick, 3));
    for (int x = 6; x < 26; ++x) {
        // The wave stays within rows 11 to 15, and the darker row below gives the thread
        // thickness.
        const int y = 13 + int(std::lround(std::sin(x * 0.7) * 2));
        icon.set(x, y, shade(Ramp::Red, 5));
        icon.set(x, y + 1, shade(Ramp::Red, 3));
    }
    icon.outline(0, 0, 32, 32, shade(Ramp::Navy, 0));
    return icon;
}

IndexedImage paintFacePlaceholder() {
    IndexedImage face(48, 48, shade(Ramp::Stone, 6));
    const uint8_t figure = shade(Ramp::Stone, 2);
    face.fillEllipse(15, 7, 18, 21, figure);
    // The shoulders reach down to row 62 of a 48-row picture, so just their upper curve shows.
    face.fillEllipse(4, 32, 40, 30, figure);
    face.fillRect(20, 24, 8, 10, figure);
    return face;
}

} // namespace basekit
