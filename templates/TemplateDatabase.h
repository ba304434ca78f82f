#pragma once

// The starter database a new project receives as Vorn_RT.ldb (the editor keeps it beside
// itself as Vorn_RT.ldb.dat): a few heroes with their classes and skills, items of every
// kind, enemies and troops, terrains, attributes, states, battle animations, the battler
// sets, the two tile sets of the Basekit's tile sheets, the system record and the
// vocabulary. Every material it names is one of the default Basekit.

/** The tile set a new map uses (its chip-set ID 1): the Basekit's "Field". */
inline constexpr int FieldTileSet = 1;
inline constexpr int DungeonTileSet = 2;

/** Fills the tables of the live database object (VekPlayer, VekSkill, ...) with it. */
void FillTemplateDatabase();

// The parts, each filling its own tables; FillTemplateDatabase runs them in this order.
void FillTemplateElements(); // attributes, states, battle animations
void FillTemplateParty();    // skills, items, classes, heroes, battler sets
void FillTemplateEnemies();  // enemies, troops, battle layout
void FillTemplateTileSets(); // terrains and tile sets
void FillTemplateSystem();   // system record, vocabulary, switches, variables
