#pragma once

#include <array>
#include <span>
#include <string_view>

/**
 * What the Basekit holds: every material the generator writes, by material folder, with the
 * file extension it is written with. The template database and the tests name materials from
 * these lists; a material is looked up by its name without extension (the editor's material
 * lookup adds the extension).
 */
namespace basekit::contents {

using Names = std::span<const std::string_view>;

inline constexpr std::string_view backdrops[] = {"Grassland", "Forest", "Cave", "Castle"};
inline constexpr std::string_view battleAnimations[] = {"Slash", "Strike",  "Fire",
                                                        "Ice",   "Thunder", "Heal"};
inline constexpr std::string_view charSets[] = {"Heroes", "People", "Monsters", "Vehicles",
                                                "Objects"};
inline constexpr std::string_view chipSets[] = {"Field", "Dungeon"};
inline constexpr std::string_view faceSets[] = {"Heroes", "People"};
inline constexpr std::string_view gameOvers[] = {"GameOver"};
inline constexpr std::string_view monsters[] = {"Slime", "Bat",      "Goblin",
                                                "Wolf",  "Skeleton", "Dragon"};
inline constexpr std::string_view music[] = {"Title",  "Town",   "Field",   "Dungeon",
                                             "Castle", "Battle", "Boss",    "Victory",
                                             "Inn",    "Ship",   "Airship", "GameOver"};
inline constexpr std::string_view panoramas[] = {"Sky", "Sunset", "Night"};
inline constexpr std::string_view pictures[] = {"Sun", "Cloud", "Letter"};
inline constexpr std::string_view sounds[] = {
    "Cursor",      "Decision",    "Cancel",     "Buzzer",  "BattleStart", "Escape",
    "EnemyAttack", "EnemyDamage", "AllyDamage", "Evasion", "EnemyDefeat", "ItemUse",
    "Heal",        "Fire",        "Ice",        "Thunder", "Slash",       "Blow",
    "Door",        "Chest",       "Footstep",   "Jump",    "Save",        "Magic"};
inline constexpr std::string_view systems[] = {"BlueWindow", "WoodWindow"};
inline constexpr std::string_view titles[] = {"Title"};
inline constexpr std::string_view largeBattleAnimations[] = {"Explosion", "Holy"};
inline constexpr std::string_view battleCharSets[] = {"Knight", "Mage", "Ranger", "Cleric"};
inline constexpr std::string_view battleWeapons[] = {"Weapons"};
inline constexpr std::string_view frames[] = {"WoodFrame", "Vignette"};
inline constexpr std::string_view battleSystems[] = {"BattleSystem"};

/** One material folder of a project or of the Basekit. */
struct Folder {
    std::string_view name;
    /** With the dot: ".png", ".xyz", ".mid", ".wav". */
    std::string_view extension;
    Names materials;
};

/**
 * The 19 material folders in the order a new project creates them. "Movie" is made empty:
 * the Basekit carries no movies.
 */
inline constexpr Folder folders[] = {
    {"Backdrop", ".png", backdrops},
    {"Battle", ".png", battleAnimations},
    {"CharSet", ".png", charSets},
    {"ChipSet", ".png", chipSets},
    {"FaceSet", ".png", faceSets},
    {"GameOver", ".png", gameOvers},
    {"Monster", ".png", monsters},
    {"Movie", "", Names{}},
    {"Music", ".mid", music},
    {"Panorama", ".xyz", panoramas},
    {"Picture", ".png", pictures},
    {"Sound", ".wav", sounds},
    {"System", ".png", systems},
    {"Title", ".png", titles},
    {"Battle2", ".png", largeBattleAnimations},
    {"BattleCharSet", ".png", battleCharSets},
    {"BattleWeapon", ".png", battleWeapons},
    {"Frame", ".png", frames},
    {"System2", ".png", battleSystems},
};

} // namespace basekit::contents
