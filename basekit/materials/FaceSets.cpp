/*
 * Builds each sixteen-face picture by drawing eight people twice, with mood 0 on the upper two
 * rows and their entries in the moods table on the lower two.
 */
#include "basekit/materials/FaceSets.h"

#include "basekit/materials/Casts.h"

namespace basekit {

namespace {

IndexedImage faceSet(const std::array<Look, 8>& looks, const int (&moods)[8]) {
    IndexedImage image(192, 192);
    for (int i = 0; i < 16; ++i) {
        const int person = i % 8;
        const int mood = i < 8 ? 0 : moods[person];
        // Index 13 is person 5, drawn at (48, 144).
        drawFace(image, (i % 4) * 48, (i / 4) * 48, looks[size_t(person)], mood);
    }
    return image;
}

} // namespace

IndexedImage paintHeroesFaceSet() {
    static constexpr int moods[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    return faceSet(heroLooks(), moods);
}

IndexedImage paintPeopleFaceSet() {
    static constexpr int moods[8] = {1, 3, 1, 2, 1, 2, 2, 3};
    return faceSet(peopleLooks(), moods);
}

} // namespace basekit
