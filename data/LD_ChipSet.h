#pragma once

#include "data/Catalog.h"

#include <array>

/**
 * One tile set: a chipset picture with the terrain of every lower-layer chip, the
 * passability of every lower- and upper-layer chip and how animated chips cycle. Chips
 * are numbered row by row in a palette six chips wide (chip = column + 6 x row).
 */
class TVekChipSetItem : public TCatalogItem {
public:
    static constexpr Integer LowerChipCount = 162;
    static constexpr Integer UpperChipCount = 144;

    explicit TVekChipSetItem(Integer AID);

    /** Picture in the material folder "ChipSet". */
    String ChipSetPicture;
    /** Terrain ID of each lower chip: 162 unsigned 16-bit words, little-endian as in the file. */
    std::array<Byte, 2 * LowerChipCount> Terrains{};
    /**
     * Passability of each lower chip: bit 0 down, 1 left, 2 right, 3 up, 4 star mark,
     * 5 square mark.
     */
    std::array<Byte, LowerChipCount> LowerFlags{};
    /** Passability of each upper chip, as LowerFlags plus bit 6 counter; chip 0 keeps 31. */
    std::array<Byte, UpperChipCount> UpperFlags{};
    /** 0 "1-2-3-2", 1 "1-2-3". */
    Integer AnimationOrder = 0;
    /** 0 slow, 1 fast. */
    Integer AnimationSpeed = 0;

    /** The terrain ID of lower chip 0..161; 0 outside. */
    Integer GetTerrain(Integer Chip) const;
    /** Ignored outside 0..161; the file keeps 16 bits. */
    void SetTerrain(Integer Chip, Integer TerrainID);
    /** Lower chips 0..161: the getter answers 0 outside, the setter ignores it. */
    Byte GetLowerFlags(Integer Chip) const;
    void SetLowerFlags(Integer Chip, Byte Flags);
    /** Upper chips 0..143, the same way. */
    Byte GetUpperFlags(Integer Chip) const;
    void SetUpperFlags(Integer Chip, Byte Flags);

    /**
     * The three chip blocks are written only when they differ from their cleared content
     * (upper chip 0 is not compared) and always accepted when read.
     */
    void DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean Loading) override;
    void Clear() override;

private:
    bool terrainsCleared() const;
    bool lowerFlagsCleared() const;
    bool upperFlagsCleared() const;
};

/** The tile sets of the database. */
class TVekChipSet : public TCatalog {
public:
    TVekChipSet() : TCatalog(catalogItemClass<TVekChipSetItem>()) {
        // Its items clear as new: a load reads into the records it holds.
        SetItemsClearAsNew(true);
    }

    /** Checked: outside editor mode a missing tile set raises "无效的地图图块。". */
    TVekChipSetItem* GetItem(Integer Index) const;
    TVekChipSetItem* FindItem(Integer ID) const;
};

/** The tile-set table of the open database; created and freed with the database. */
extern TVekChipSet* VekChipSet;
