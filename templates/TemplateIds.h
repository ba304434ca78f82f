/*
 * Fixes the numbers by which the template tables refer to one another, so that a part can name a
 * record whose table another part fills. Numbering starts at 1, which leaves 0 free to mean none.
 * Where a table is filled from an array, its rows must follow the enumerators' order.
 */
#pragma once

// The IDs the parts of the template database refer to each other by.

namespace templates {

// The Count name repeats the last enumerator's value, 8 here, and has to move when an attribute is
// added at the end.
enum Attribute { Sword = 1, Axe, Spear, Bow, Fire, Ice, Thunder, Holy, AttributeCount = Holy };
enum State {
    Incapacitated = 1,
    Poison,
    Blind,
    Silence,
    Confusion,
    Sleep,
    Paralysis,
    Berserk,
    StateCount = Berserk
};
enum Animation {
    SlashAnimation = 1,
    StrikeAnimation,
    FireAnimation,
    IceAnimation,
    ThunderAnimation,
    HealAnimation,
    ExplosionAnimation,
    HolyAnimation,
};
enum Hero { Knight = 1, Mage, Ranger, Cleric, HeroCount = Cleric };
enum Skill {
    HealSkill = 1,
    HealAllSkill,
    FireSkill,
    IceSkill,
    ThunderSkill,
    ExplosionSkill,
    HolySkill,
    PowerSlashSkill,
    DoubleShotSkill,
    AntidoteSkill,
    EscapeSkill,
    ReturnSkill,
};
enum Item {
    Herb = 1,
    MagicWater,
    Antidote,
    PhoenixFeather,
    BronzeSword,
    IronAxe,
    LongSpear,
    WoodenStaff,
    ShortBow,
    LeatherShield,
    LeatherArmor,
    LeatherCap,
    Amulet,
    FireBook,
    PowerSeed,
    OldKey,
    ReturnStone,
    SignalWhistle,
};
enum Terrain {
    Grassland = 1,
    Forest,
    Hills,
    Shoal,
    Sea,
    DeepSea,
    Desert,
    Snowfield,
    Swamp,
    Town,
    Cave,
    Castle,
    Wall,
    Lava,
    TerrainCount = Lava
};
enum BattleCommand { AttackCommand = 1, SkillCommand, DefendCommand, ItemCommand, EscapeCommand };

} // namespace templates
