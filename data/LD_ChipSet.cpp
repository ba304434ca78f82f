/*
 * Keeps the terrain and passability of every chip in a tile set as raw byte blocks that go to and
 * from the file unchanged. The accessors check the chip number and translate between bytes and
 * values. Clear fills the blocks with fixed defaults, and DescribeField compares against those
 * same defaults to decide whether a block is worth writing, so both rely on the constants below.
 */
#include "data/LD_ChipSet.h"

#include "data/EditorMode.h"
#include "vcl/core/Endian.h"

#include <algorithm>

TVekChipSet* VekChipSet = nullptr;

namespace {

constexpr Integer clearedTerrain = 1;
// Bits 0 to 3: all four directions.
constexpr Byte clearedFlags = 15;
// Bits 0 to 4: the four directions plus the star mark, 15 + 16.
constexpr Byte clearedUpperChip0 = 31;

// Callers cast the chip to size_t after this test; a negative number let through would become a
// huge index.
bool inRange(Integer Chip, Integer Count) {
    return Chip >= 0 && Chip < Count;
}

} // namespace

// ---- TVekChipSetItem ----

TVekChipSetItem::TVekChipSetItem(Integer AID) : TCatalogItem(AID) {
    Clear();
}

Integer TVekChipSetItem::GetTerrain(Integer Chip) const {
    if (!inRange(Chip, LowerChipCount)) {
        return 0;
    }
    // Each terrain takes two bytes, so chip 5 is read from bytes 10 and 11.
    return getU16le(&Terrains[2 * static_cast<size_t>(Chip)]);
}

void TVekChipSetItem::SetTerrain(Integer Chip, Integer TerrainID) {
    if (inRange(Chip, LowerChipCount)) {
        // The cast keeps the low 16 bits: 65537 would be stored as 1.
        putU16le(&Terrains[2 * static_cast<size_t>(Chip)], static_cast<uint16_t>(TerrainID));
    }
}

Byte TVekChipSetItem::GetLowerFlags(Integer Chip) const {
    return inRange(Chip, LowerChipCount) ? LowerFlags[static_cast<size_t>(Chip)] : 0;
}

void TVekChipSetItem::SetLowerFlags(Integer Chip, Byte Flags) {
    if (inRange(Chip, LowerChipCount)) {
        LowerFlags[static_cast<size_t>(Chip)] = Flags;
    }
}

Byte TVekChipSetItem::GetUpperFlags(Integer Chip) const {
    return inRange(Chip, UpperChipCount) ? UpperFlags[static_cast<size_t>(Chip)] : 0;
}

void TVekChipSetItem::SetUpperFlags(Integer Chip, Byte Flags) {
    if (inRange(Chip, UpperChipCount)) {
        UpperFlags[static_cast<size_t>(Chip)] = Flags;
    }
}

bool TVekChipSetItem::terrainsCleared() const {
    for (Integer chip = 0; chip < LowerChipCount; ++chip) {
        if (GetTerrain(chip) != clearedTerrain) {
            return false;
        }
    }
    return true;
}

bool TVekChipSetItem::lowerFlagsCleared() const {
    return std::all_of(LowerFlags.begin(), LowerFlags.end(),
                       [](Byte flags) { return flags == clearedFlags; });
}

bool TVekChipSetItem::upperFlagsCleared() const {
    // Starts at chip 1 because chip 0 is cleared to 31, not 15; including it would make a freshly
    // cleared block look changed.
    return std::all_of(UpperFlags.begin() + 1, UpperFlags.end(),
                       [](Byte flags) { return flags == clearedFlags; });
}

void TVekChipSetItem::DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean Loading) {
    switch (ChunkID) {
    case 1:
        VarData.SetString(&Name, true);
        break;
    case 2:
        VarData.SetString(&ChipSetPicture, true);
        break;
    case 3:
        // Loading has to skip the comparison: a record just cleared would otherwise refuse the
        // block about to be read into it. The next two cases follow the same rule.
        if (Loading || !terrainsCleared()) {
            VarData.SetFixed(Terrains.data(), static_cast<Integer>(Terrains.size()));
        }
        break;
    case 4:
        if (Loading || !lowerFlagsCleared()) {
            VarData.SetFixed(LowerFlags.data(), static_cast<Integer>(LowerFlags.size()));
        }
        break;
    case 5:
        if (Loading || !upperFlagsCleared()) {
            VarData.SetFixed(UpperFlags.data(), static_cast<Integer>(UpperFlags.size()));
        }
        break;
    case 11:
        VarData.SetInteger(&AnimationOrder, 0);
        break;
    case 12:
        VarData.SetInteger(&AnimationSpeed, 0);
        break;
    default:
        break;
    }
}

void TVekChipSetItem::Clear() {
    TCatalogItem::Clear();
    ChipSetPicture.clear();
    // Set chip by chip because a terrain spans two bytes, 1 then 0, which a plain byte fill cannot
    // produce.
    for (Integer chip = 0; chip < LowerChipCount; ++chip) {
        SetTerrain(chip, clearedTerrain);
    }
    LowerFlags.fill(clearedFlags);
    UpperFlags.fill(clearedFlags);
    // Has to follow the fill, which would overwrite it with 15.
    UpperFlags[0] = clearedUpperChip0;
    AnimationOrder = 0;
    AnimationSpeed = 0;
}

// ---- TVekChipSet ----

TVekChipSetItem* TVekChipSet::GetItem(Integer Index) const {
    return checkedItem<TVekChipSetItem>(TCatalog::GetItem(Index), "无效的地图图块。");
}

TVekChipSetItem* TVekChipSet::FindItem(Integer ID) const {
    return checkedItem<TVekChipSetItem>(FindID(ID), "无效的地图图块。");
}
