/*
 * Builds the list that pairs a folder and a name with a function able to make that file. Pictures
 * go through picture(), which joins a painter to writePicture, while songs and sounds go through
 * addFiles, which joins a function returning bytes to an atomic file write. Building the list
 * paints and composes nothing: that work starts when a caller invokes an entry's write with a
 * path. Entries capture what they need by value and do not refer to one another.
 */
#include "basekit/materials/MaterialCatalogue.h"

#include "basekit/BasekitContents.h"
#include "basekit/art/Palette.h"
#include "basekit/art/PictureFile.h"
#include "basekit/materials/BattleAnimations.h"
#include "basekit/materials/Battlers.h"
#include "basekit/materials/CharSets.h"
#include "basekit/materials/ChipSets.h"
#include "basekit/materials/FaceSets.h"
#include "basekit/materials/Monsters.h"
#include "basekit/materials/Scenes.h"
#include "basekit/materials/SystemGraphics.h"
#include "basekit/sound/Songs.h"
#include "basekit/sound/SoundEffects.h"
#include "platform/FileSystem.h"

namespace basekit {

namespace {

using Painter = std::function<IndexedImage()>;

// Defers the painting: the painter is copied into the closure and runs anew on each write, so no
// image is kept in memory between writes. Folder and name are stored as views, so their text must
// outlive the maker; the string literals passed below do.
MaterialMaker picture(std::string_view folder, std::string_view name, Painter paint) {
    return {folder, name, [paint](const std::string& path) { writePicture(paint(), path); }};
}

using Writer = std::string (*)(std::string_view);

/** One maker per name of the list, writing the bytes Make gives for the name. */
void addFiles(std::vector<MaterialMaker>& makers, std::string_view folder,
              basekit::contents::Names names, Writer make) {
    // The closure copies the view and the function pointer, not the loop variable, so it stays
    // valid after the loop. The characters behind the view are not copied and must live as long as
    // the makers.
    for (std::string_view name : names) {
        makers.push_back({folder, name, [name, make](const std::string& path) {
                              platform::writeFileAtomically(path, make(name));
                          }});
    }
}

} // namespace

std::vector<MaterialMaker> materialMakers() {
    // The braces build a temporary list whose elements are copied into the vector, so whatever a
    // maker captures has to be copyable.
    std::vector<MaterialMaker> makers = {
        picture("ChipSet", "Field", paintFieldChipSet),
        picture("ChipSet", "Dungeon", paintDungeonChipSet),
        picture("CharSet", "Heroes", paintHeroesCharSet),
        picture("CharSet", "People", paintPeopleCharSet),
        picture("CharSet", "Monsters", paintMonstersCharSet),
        picture("CharSet", "Vehicles", paintVehiclesCharSet),
        picture("CharSet", "Objects", paintObjectsCharSet),
        picture("FaceSet", "Heroes", paintHeroesFaceSet),
        picture("FaceSet", "People", paintPeopleFaceSet),
        picture("System", "BlueWindow",
                [] {
                    // A painter takes no arguments, so a function that needs some is wrapped in a
                    // lambda that fixes them. Two entries can then share one function and differ
                    // only in their colours.
                    return paintSystemGraphic({Ramp::Blue, Ramp::Ice, Ramp::Sky});
                }),
        picture("System", "WoodWindow",
                [] {
                    return paintSystemGraphic({Ramp::Wood, Ramp::Gold, Ramp::Sand});
                }),
        picture("System2", "BattleSystem", paintBattleSystemGraphic),
        picture("Title", "Title", paintTitle),
        picture("GameOver", "GameOver", paintGameOver),
        picture("Backdrop", "Grassland", paintGrasslandBackdrop),
        picture("Backdrop", "Forest", paintForestBackdrop),
        picture("Backdrop", "Cave", paintCaveBackdrop),
        picture("Backdrop", "Castle", paintCastleBackdrop),
        picture("Panorama", "Sky", paintSkyPanorama),
        picture("Panorama", "Sunset", paintSunsetPanorama),
        picture("Panorama", "Night", paintNightPanorama),
        picture("Frame", "WoodFrame", paintWoodFrame),
        picture("Frame", "Vignette", paintVignetteFrame),
        picture("Picture", "Sun", paintSunPicture),
        picture("Picture", "Cloud", paintCloudPicture),
        picture("Picture", "Letter", paintLetterPicture),
        picture("Monster", "Slime", paintSlimeMonster),
        picture("Monster", "Bat", paintBatMonster),
        picture("Monster", "Goblin", paintGoblinMonster),
        picture("Monster", "Wolf", paintWolfMonster),
        picture("Monster", "Skeleton", paintSkeletonMonster),
        picture("Monster", "Dragon", paintDragonMonster),
        picture("Battle", "Slash", paintSlashAnimation),
        picture("Battle", "Strike", paintStrikeAnimation),
        picture("Battle", "Fire", paintFireAnimation),
        picture("Battle", "Ice", paintIceAnimation),
        picture("Battle", "Thunder", paintThunderAnimation),
        picture("Battle", "Heal", paintHealAnimation),
        picture("Battle2", "Explosion", paintExplosionAnimation),
        picture("Battle2", "Holy", paintHolyAnimation),
        picture("BattleCharSet", "Knight", [] { return paintBattleCharSet(0); }),
        picture("BattleCharSet", "Mage", [] { return paintBattleCharSet(1); }),
        picture("BattleCharSet", "Ranger", [] { return paintBattleCharSet(2); }),
        picture("BattleCharSet", "Cleric", [] { return paintBattleCharSet(3); }),
        picture("BattleWeapon", "Weapons", paintBattleWeapons),
    };
    // The name does double duty here: it labels the entry and is also the argument that selects
    // what composeSong makes. These entries follow the pictures, and the sounds follow the music.
    addFiles(makers, "Music", contents::music, composeSong);
    addFiles(makers, "Sound", contents::sounds, synthesiseSound);
    return makers;
}

} // namespace basekit
