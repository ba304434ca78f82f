// Terrains and the two tile sets of the template database, bound to the Basekit's tile
// sheets "Field" and "Dungeon" (their layout: basekit/materials/ChipSetLayout.h).

#include "data/LD_ChipSet.h"
#include "data/LD_Ground.h"
#include "templates/TemplateDatabase.h"
#include "templates/TemplateIds.h"
#include "vcl/core/AnsiText.h"

#include <initializer_list>

namespace {

using namespace templates;

// Passability bytes: the four directions, the star (drawn above the hero), the counter.
constexpr Byte pass = 0x0F;
constexpr Byte block = 0x00;
constexpr Byte above = 0x1F;
/** The top row of a cliff: the ground goes on, but not down the face. */
constexpr Byte lip = 0x0E;
constexpr Byte bridgeAcross = 0x06; // left and right
constexpr Byte bridgeAlong = 0x09;  // up and down
constexpr Byte counter = 0x40;

struct TerrainRow {
    const char* name;
    Integer damage;
    Integer encounterRate;
    const char* backdrop;
    Byte smallShip, bigShip, airshipLand;
    Byte heroDisplay; // 0 normal, 1 lower half translucent
};

void fillTerrains() {
    const TerrainRow rows[] = {
        {"草原", 0, 100, "Grassland", 0, 0, 1, 0}, {"森林", 0, 120, "Forest", 0, 0, 1, 0},
        {"丘陵", 0, 110, "Grassland", 0, 0, 1, 0}, {"浅滩", 0, 100, "Grassland", 1, 0, 0, 1},
        {"海洋", 0, 100, "Grassland", 1, 1, 0, 0}, {"深海", 0, 100, "Grassland", 0, 1, 0, 0},
        {"沙漠", 0, 100, "Grassland", 0, 0, 1, 0}, {"雪原", 0, 100, "Grassland", 0, 0, 1, 0},
        {"沼泽", 0, 100, "Forest", 0, 0, 1, 1},    {"城镇", 0, 100, "Castle", 0, 0, 1, 0},
        {"洞窟", 0, 100, "Cave", 0, 0, 0, 0},      {"城堡", 0, 100, "Castle", 0, 0, 0, 0},
        {"墙壁", 0, 100, "Castle", 0, 0, 0, 0},    {"熔岩", 10, 100, "Cave", 0, 0, 0, 0},
    };
    VekGround->ResetCount(TerrainCount);
    for (Integer id = 1; id <= TerrainCount; ++id) {
        const TerrainRow& row = rows[id - 1];
        auto* terrain = static_cast<TVekGroundItem*>(VekGround->FindID(id));
        terrain->Name = ansiFromUtf8(row.name);
        terrain->Damage = row.damage;
        terrain->EncounterRate = row.encounterRate;
        terrain->BattleBackground = row.backdrop;
        terrain->SmallShipPass = row.smallShip;
        terrain->BigShipPass = row.bigShip;
        terrain->AirshipLand = row.airshipLand;
        terrain->HeroDisplay = row.heroDisplay;
    }
    auto* lava = static_cast<TVekGroundItem*>(VekGround->FindID(Lava));
    lava->FootstepSound.Name = "Fire";
    lava->FootstepOnlyOnDamage = 1;
}

/** Sets the chips of one tile set by the layout of its picture. */
class ChipSetRules {
public:
    explicit ChipSetRules(TVekChipSetItem* Set) : set_(Set) {}

    /** Palette cells 0..17: water A and B, deep water, the three animated tiles and the twelve
     *  autotile blocks (cell = kind). */
    void cell(Integer Cell, Byte Flags, Integer Terrain) {
        set_->SetLowerFlags(Cell, Flags);
        set_->SetTerrain(Cell, Terrain);
    }
    /** Lower tiles 0..143 of the picture (palette cell 18 + tile). */
    void lower(std::initializer_list<Integer> Tiles, Byte Flags, Integer Terrain) {
        for (const Integer tile : Tiles) {
            cell(firstLowerTile + tile, Flags, Terrain);
        }
    }
    void lowerRange(Integer First, Integer Last, Byte Flags, Integer Terrain) {
        for (Integer tile = First; tile <= Last; ++tile) {
            cell(firstLowerTile + tile, Flags, Terrain);
        }
    }
    /** A 3 x 3 block of lower tiles from First (rows of six): a cliff whose top row is its
     *  lip, or a block of one kind throughout. */
    void cliff(Integer First, Integer Terrain) {
        lower({First, First + 1, First + 2}, lip, Terrain);
        block3x3(First + 6, 2, block, Terrain);
    }
    void block3x3(Integer First, Integer Rows, Byte Flags, Integer Terrain) {
        for (Integer row = 0; row < Rows; ++row) {
            lowerRange(First + row * 6, First + row * 6 + 2, Flags, Terrain);
        }
    }
    /** Upper tiles 0..143. */
    void upper(std::initializer_list<Integer> Tiles, Byte Flags) {
        for (const Integer tile : Tiles) {
            set_->SetUpperFlags(tile, Flags);
        }
    }
    /** Things two tiles high over upper tiles K and K + 6: the top drawn above the hero. */
    void tall(std::initializer_list<Integer> Tops, Byte Foot) {
        for (const Integer top : Tops) {
            set_->SetUpperFlags(top, above);
            set_->SetUpperFlags(top + 6, Foot);
        }
    }

private:
    static constexpr Integer firstLowerTile = 18;
    TVekChipSetItem* set_;
};

void fillField(TVekChipSetItem* Set) {
    Set->Name = ansiFromUtf8("野外");
    Set->ChipSetPicture = "Field";
    ChipSetRules rules(Set);
    rules.cell(0, block, Sea);
    rules.cell(1, block, Sea);
    rules.cell(2, block, DeepSea);
    rules.cell(3, block, Sea);     // waterfall
    rules.cell(4, block, DeepSea); // whirlpool
    rules.cell(5, pass, Shoal);
    const Integer autotiles[12] = {Grassland, Grassland, Grassland, Desert,    Forest,    Hills,
                                   Snowfield, Swamp,     Town,      Grassland, Grassland, Forest};
    for (Integer kind = 6; kind <= 17; ++kind) {
        rules.cell(kind, pass, autotiles[kind - 6]);
    }
    rules.cell(15, block, Grassland); // hedge

    rules.lowerRange(0, 7, pass, Grassland);
    rules.lower({8, 9, 35}, pass, Desert);
    rules.lower({10, 14, 15, 16, 121, 124, 125}, pass, Grassland);
    rules.lower({11, 33, 34}, pass, Snowfield);
    rules.lower({12, 13}, pass, Town);
    rules.lower({17}, pass, Swamp);
    rules.cliff(18, Hills);
    rules.lower({21, 22, 28, 29}, pass, Grassland); // stairs and stairwells
    rules.lower({23}, bridgeAcross, Grassland);
    rules.lower({27}, bridgeAlong, Grassland);
    rules.lowerRange(36, 53, block, Wall);   // walls
    rules.lowerRange(54, 89, block, Wall);   // roofs
    rules.lowerRange(90, 113, pass, Castle); // floors and rugs
    rules.lowerRange(114, 119, block, Wall); // wall tops
    rules.lower({120}, pass, Cave);
    rules.lower({122, 123}, pass, Castle);

    rules.upper({1, 2, 3, 4, 10, 11, 25, 26, 27, 28, 29}, block);
    rules.upper({30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47}, block);
    rules.upper({72, 73, 74, 75, 95, 96, 97, 100, 101}, block);
    rules.upper({81, 82, 83}, counter);
    rules.upper({94}, above); // a torch on the wall
    rules.tall({12, 13, 14, 15, 16, 17, 52, 62, 63, 64, 65, 86}, block);
    rules.tall({53, 87}, pass);                           // doors: the hero steps into them
    rules.upper({60, 61, 66, 67}, block);                 // beds
    rules.upper({48, 49, 54, 55, 50, 51, 56, 57}, block); // well and fountain
    rules.upper({84, 85}, above);
    rules.upper({90, 91}, block); // fireplace
}

void fillDungeon(TVekChipSetItem* Set) {
    Set->Name = ansiFromUtf8("地下城");
    Set->ChipSetPicture = "Dungeon";
    ChipSetRules rules(Set);
    rules.cell(0, block, Sea);
    rules.cell(1, block, Sea);
    rules.cell(2, block, DeepSea);
    rules.cell(3, block, Lava); // lava flow
    rules.cell(4, block, Sea);  // waterfall
    rules.cell(5, pass, Swamp);
    const Integer autotiles[12] = {Wall,   Wall, Lava,  Cave,   Cave,   Cave,
                                   Castle, Wall, Swamp, Castle, Desert, Cave};
    const Byte autotileFlags[12] = {block, block, pass, pass, pass, pass,
                                    pass,  block, pass, pass, pass, block};
    for (Integer kind = 6; kind <= 17; ++kind) {
        rules.cell(kind, autotileFlags[kind - 6], autotiles[kind - 6]);
    }

    rules.lower({0, 1, 2, 3, 7, 8, 9}, pass, Cave);
    rules.lower({4, 5, 6, 72, 75}, pass, Castle);
    rules.lower({10}, pass, Lava);
    rules.lower({11}, pass, Swamp);
    rules.cliff(12, Wall);
    rules.cliff(15, Wall);
    for (const Integer column : {30, 31, 32, 33}) {
        rules.lower({column, column + 6, column + 12}, block, Wall); // walls
    }
    rules.lower({34, 35, 40, 41}, pass, Cave); // stairs and stairwells
    rules.lower({46}, bridgeAcross, Cave);
    rules.lower({47}, bridgeAlong, Cave);
    rules.lowerRange(48, 53, block, Wall);  // wall tops
    rules.lowerRange(54, 71, pass, Castle); // rugs
    rules.lower({73}, pass, Desert);
    rules.lower({74}, pass, Snowfield);
    rules.lower({76, 77}, block, Cave);

    rules.upper({7, 8, 9, 10, 11, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34}, block);
    rules.upper({36, 37, 41, 42, 43, 44, 45, 46, 47}, block);
    rules.upper({1, 4, 5, 6}, above); // torch, cobwebs and chains hang above
    rules.tall({12, 13, 15, 17}, block);
    rules.upper({14, 20}, block); // coffin
    rules.tall({16}, pass);       // door
}

} // namespace

void FillTemplateTileSets() {
    fillTerrains();
    VekChipSet->ResetCount(2);
    fillField(static_cast<TVekChipSetItem*>(VekChipSet->FindID(FieldTileSet)));
    fillDungeon(static_cast<TVekChipSetItem*>(VekChipSet->FindID(DungeonTileSet)));
}
