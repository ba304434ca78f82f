/*
 * Assembles the 288 x 256 walking character sheets from eight numbered blocks. Humanoid looks go
 * through peopleSet, which has drawCharacterBlock paint a whole block, while creatures, vehicles
 * and objects go through creatureBlock, which calls a sprite painter for each of the twelve
 * frames. The monsters' sheet uses both, looks first and creatures in the blocks that remain.
 */
#include "basekit/materials/CharSets.h"

#include "basekit/materials/Casts.h"
#include "basekit/materials/Creatures.h"

namespace basekit {

namespace {

constexpr int blockWidth = 72;
constexpr int blockHeight = 128;

int blockX(int index) {
    // Blocks run left to right, four a row: block 5 starts at (72, 128).
    return (index % 4) * blockWidth;
}

int blockY(int index) {
    return (index / 4) * blockHeight;
}

template <size_t N>
IndexedImage peopleSet(const std::array<Look, N>& looks) {
    // The sheet has room for eight blocks, so N must not exceed 8; a shorter table leaves the
    // later blocks unpainted.
    IndexedImage image(288, 256);
    for (size_t i = 0; i < N; ++i) {
        drawCharacterBlock(image, blockX(int(i)), blockY(int(i)), looks[i]);
    }
    return image;
}

/** A character whose frames a painter draws: Paint(image, x, y, facing, frame). */
template <class Paint>
void creatureBlock(IndexedImage& image, int index, Paint paint) {
    // The row number reaches the painter as facing, but object painters take it as the animation
    // step. Block 5, row 2, frame 1 is painted at (72 + 24, 128 + 64) = (96, 192).
    for (int facing = 0; facing < 4; ++facing) {
        for (int frame = 0; frame < 3; ++frame) {
            paint(image, blockX(index) + frame * 24, blockY(index) + facing * 32, facing, frame);
        }
    }
}

} // namespace

IndexedImage paintHeroesCharSet() {
    return peopleSet(heroLooks());
}

IndexedImage paintPeopleCharSet() {
    return peopleSet(peopleLooks());
}

IndexedImage paintMonstersCharSet() {
    IndexedImage image = peopleSet(monsterLooks());
    // A lambda is needed only where a sprite function takes an extra argument, here the colour;
    // the others fit the painter's signature directly.
    creatureBlock(image, 4, [](IndexedImage& img, int x, int y, int facing, int frame) {
        creature::slimeSprite(img, x, y, facing, frame, Ramp::Grass);
    });
    creatureBlock(image, 5, [](IndexedImage& img, int x, int y, int facing, int frame) {
        creature::slimeSprite(img, x, y, facing, frame, Ramp::Red);
    });
    creatureBlock(image, 6, creature::batSprite);
    creatureBlock(image, 7, creature::ghostSprite);
    return image;
}

IndexedImage paintVehiclesCharSet() {
    IndexedImage image(288, 256);
    creatureBlock(image, 0, creature::boatSprite);
    creatureBlock(image, 1, creature::shipSprite);
    creatureBlock(image, 2, creature::airshipSprite);
    creatureBlock(image, 3, creature::horseSprite);
    creatureBlock(image, 4, creature::cartSprite);
    // Blocks 5 to 7 stay unpainted.
    return image;
}

IndexedImage paintObjectsCharSet() {
    IndexedImage image(288, 256);
    creatureBlock(image, 0, [](IndexedImage& img, int x, int y, int step, int frame) {
        creature::chestSprite(img, x, y, step, frame, false);
    });
    creatureBlock(image, 1, [](IndexedImage& img, int x, int y, int step, int frame) {
        creature::chestSprite(img, x, y, step, frame, true);
    });
    creatureBlock(image, 2, [](IndexedImage& img, int x, int y, int step, int frame) {
        creature::doorSprite(img, x, y, step, frame, false);
    });
    creatureBlock(image, 3, [](IndexedImage& img, int x, int y, int step, int frame) {
        creature::doorSprite(img, x, y, step, frame, true);
    });
    creatureBlock(image, 4, creature::crystalSprite);
    creatureBlock(image, 5, creature::leverSprite);
    creatureBlock(image, 6, creature::campfireSprite);
    creatureBlock(image, 7, creature::sparkleSprite);
    return image;
}

} // namespace basekit
