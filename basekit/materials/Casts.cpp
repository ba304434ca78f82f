/*
 * Holds the tables of looks that the figure painters draw from: eight heroes, eight townspeople
 * and four monsters. Each make function starts from look(), which fills the seven choices that
 * every figure needs, and then sets the extras of single figures. The accessors build their table
 * once and hand out references to it, so all pictures of a figure share one description. An
 * entry's index is also its place in a character set, so reordering a table moves figures in the
 * pictures.
 */
#include "basekit/materials/Casts.h"

namespace basekit {

namespace {

Look look(Ramp hair, int hairLevel, HairStyle style, Outfit outfit, Ramp top, Ramp bottom,
          Ramp accent) {
    // Fields not set here, such as skin, eyes, headgear, cape, beard and small, keep the values a
    // new Look starts with. The callers override them afterwards.
    Look l;
    l.hair = hair;
    l.hairLevel = hairLevel;
    l.hairStyle = style;
    l.outfit = outfit;
    l.top = top;
    l.bottom = bottom;
    l.accent = accent;
    return l;
}

std::array<Look, 8> makeHeroes() {
    std::array<Look, 8> heroes;
    // A knight with a red cape.
    heroes[0] =
        look(Ramp::Hair, 4, HairStyle::Spiky, Outfit::Armor, Ramp::Blue, Ramp::Navy, Ramp::Red);
    heroes[0].cape = true;
    // A mage in a pointed hat.
    heroes[1] =
        look(Ramp::Stone, 6, HairStyle::Bob, Outfit::Robe, Ramp::Purple, Ramp::Plum, Ramp::Gold);
    heroes[1].headgear = Headgear::WizardHat;
    // A hat, bandana, hood, cap or kerchief comes with its own ramp in these tables; the crowns
    // and the helmet leave headgearRamp as it was.
    heroes[1].headgearRamp = Ramp::Purple;
    heroes[1].eyes = Ramp::Purple;
    // A ranger with a ponytail.
    heroes[2] = look(Ramp::Orange, 4, HairStyle::Ponytail, Outfit::Tunic, Ramp::Leaf, Ramp::Soil,
                     Ramp::Wood);
    heroes[2].eyes = Ramp::Leaf;
    // A cleric in white.
    heroes[3] =
        look(Ramp::Gold, 5, HairStyle::Long, Outfit::Robe, Ramp::Ice, Ramp::Ice, Ramp::Gold);
    heroes[3].eyes = Ramp::Sky;
    // A monk with a headband.
    heroes[4] =
        look(Ramp::Navy, 2, HairStyle::Short, Outfit::Tunic, Ramp::Orange, Ramp::Brick, Ramp::Navy);
    heroes[4].headgear = Headgear::Bandana;
    heroes[4].headgearRamp = Ramp::Red;
    heroes[4].skinLevel = 4;
    // A thief in a dark hood.
    heroes[5] =
        look(Ramp::Hair, 2, HairStyle::Short, Outfit::Tunic, Ramp::Navy, Ramp::Navy, Ramp::Teal);
    heroes[5].headgear = Headgear::Hood;
    heroes[5].headgearRamp = Ramp::Teal;
    // A princess.
    heroes[6] =
        look(Ramp::Gold, 6, HairStyle::Long, Outfit::Dress, Ramp::Pink, Ramp::Pink, Ramp::Gold);
    heroes[6].headgear = Headgear::Crown;
    heroes[6].eyes = Ramp::Blue;
    // An old sage.
    heroes[7] =
        look(Ramp::Stone, 6, HairStyle::Bald, Outfit::Robe, Ramp::Soil, Ramp::Soil, Ramp::Leaf);
    heroes[7].beard = true;
    return heroes;
}

std::array<Look, 8> makePeople() {
    std::array<Look, 8> people;
    // A farmer in a straw-coloured cap.
    people[0] =
        look(Ramp::Hair, 3, HairStyle::Short, Outfit::Tunic, Ramp::Moss, Ramp::Soil, Ramp::Wood);
    people[0].headgear = Headgear::Cap;
    people[0].headgearRamp = Ramp::Sand;
    // A village woman with a kerchief.
    people[1] =
        look(Ramp::Hair, 5, HairStyle::Long, Outfit::Dress, Ramp::Red, Ramp::Red, Ramp::Sand);
    people[1].headgear = Headgear::Kerchief;
    people[1].headgearRamp = Ramp::Sand;
    // A boy.
    people[2] =
        look(Ramp::Orange, 3, HairStyle::Spiky, Outfit::Tunic, Ramp::Sky, Ramp::Blue, Ramp::Wood);
    // The two children and the second monster are the entries that use the small build.
    people[2].small = true;
    // A girl.
    people[3] =
        look(Ramp::Hair, 4, HairStyle::Ponytail, Outfit::Dress, Ramp::Gold, Ramp::Gold, Ramp::Red);
    people[3].small = true;
    // A merchant.
    people[4] =
        look(Ramp::Hair, 2, HairStyle::Short, Outfit::Robe, Ramp::Teal, Ramp::Teal, Ramp::Gold);
    people[4].beard = true;
    // A town guard.
    people[5] =
        look(Ramp::Hair, 3, HairStyle::Short, Outfit::Armor, Ramp::Red, Ramp::Navy, Ramp::Gold);
    people[5].headgear = Headgear::Helmet;
    // A king.
    people[6] =
        look(Ramp::Stone, 6, HairStyle::Short, Outfit::Robe, Ramp::Red, Ramp::Red, Ramp::Gold);
    people[6].headgear = Headgear::Crown;
    people[6].beard = true;
    people[6].cape = true;
    // An old woman.
    people[7] =
        look(Ramp::Stone, 5, HairStyle::Bob, Outfit::Dress, Ramp::Plum, Ramp::Plum, Ramp::Stone);
    people[7].skinLevel = 4;
    return people;
}

std::array<Look, 4> makeMonsters() {
    // Four entries fill blocks 0 to 3 of the monsters' character set; blocks 4 to 7 are given to
    // creatures there, so a fifth look would collide with the first slime. Unlike the people, each
    // monster sets its own skin ramp.
    std::array<Look, 4> monsters;
    monsters[0] =
        look(Ramp::Sand, 6, HairStyle::Bald, Outfit::Bones, Ramp::Sand, Ramp::Sand, Ramp::Stone);
    // Skin, hair and clothes all use Sand, which gives the skeleton one bone colour throughout.
    monsters[0].skin = Ramp::Sand;
    monsters[0].skinLevel = 6;
    monsters[0].eyes = Ramp::Red;
    monsters[1] =
        look(Ramp::Hair, 1, HairStyle::Bald, Outfit::Rags, Ramp::Soil, Ramp::Soil, Ramp::Wood);
    // Goblin: green skin and the small build set it apart from the orc below, which has full size,
    // armor and a darker skin level.
    monsters[1].skin = Ramp::Grass;
    monsters[1].skinLevel = 4;
    monsters[1].eyes = Ramp::Red;
    monsters[1].small = true;
    monsters[2] =
        look(Ramp::Navy, 1, HairStyle::Spiky, Outfit::Armor, Ramp::Brick, Ramp::Soil, Ramp::Stone);
    monsters[2].skin = Ramp::Leaf;
    monsters[2].skinLevel = 3;
    monsters[2].eyes = Ramp::Gold;
    monsters[3] =
        look(Ramp::Soil, 2, HairStyle::Long, Outfit::Rags, Ramp::Moss, Ramp::Navy, Ramp::Soil);
    // Zombie: pale Mint skin with long hair and rags.
    monsters[3].skin = Ramp::Mint;
    monsters[3].skinLevel = 3;
    monsters[3].eyes = Ramp::Red;
    return monsters;
}

} // namespace

const std::array<Look, 8>& heroLooks() {
    // Built on the first call and kept until the program ends, so callers may hold references into
    // the table. The language makes concurrent first calls wait for the one that builds it.
    static const std::array<Look, 8> heroes = makeHeroes();
    return heroes;
}

const std::array<Look, 8>& peopleLooks() {
    static const std::array<Look, 8> people = makePeople();
    return people;
}

const std::array<Look, 4>& monsterLooks() {
    static const std::array<Look, 4> monsters = makeMonsters();
    return monsters;
}

} // namespace basekit
