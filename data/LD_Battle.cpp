/*
 * Holds the data of the battle layout and works out where party and troop members stand on the
 * battle screen. Each record class pairs a DescribeField, which maps chunk numbers to fields, with
 * a Clear that sets the matching defaults and also serves the constructor. The placement functions
 * are static and use no layout field: they take a grid from the terrain table or the built-in
 * preset, look up a fraction by member and group size, and turn it into pixels through spreadX or
 * depthY.
 */
#include "data/LD_Battle.h"

#include "data/EditorMode.h"
#include "data/LD_Ground.h"

#include <algorithm>
#include <cmath>

TVekBattle* VekBattle = nullptr;

namespace {

// Both dimensions of the placement tables. Row n - 1 serves a group of n; the language fills its
// slots after the nth with zero, and placementEntry never reaches them.
constexpr int maxMembers = 8;
using PlacementTable = double[maxMembers][maxMembers];

// Depth (and, for party members, horizontal offset) of member i of n, at [n - 1][i]. The
// values are these decimals as 64-bit floats: 0.33, not one third.
constexpr PlacementTable partyAndTroopSpread = {
    {0.5},
    {0, 1},
    {0, 0.5, 1},
    {0, 0.33, 0.66, 1},
    {0, 0.25, 0.5, 0.75, 1},
    {0, 0, 0.5, 0.5, 1, 1},
    {0, 0.25, 0.33, 0.5, 0.66, 0.75, 1},
    {0, 0, 0.33, 0.33, 0.66, 0.66, 1, 1},
};

// Depth of troop member i of n.
constexpr PlacementTable troopDepth = {
    {0.5},
    {0, 1},
    {0, 1, 0.5},
    {0, 0.75, 0.25, 1},
    {0, 0.5, 1, 0.25, 0.75},
    {0, 0.4, 0.8, 0.2, 0.6, 1},
    {0, 0.33, 0.66, 1, 0.25, 0.5, 1},
    {0, 0.28, 0.56, 0.84, 0.14, 0.42, 0.7, 0.98},
};

// Extra x of troop member i of n, pixels.
constexpr Integer troopExtraX[maxMembers][maxMembers] = {
    {0},
    {24, 0},
    {48, 48, 0},
    {48, 48, 0, 0},
    {56, 56, 56, 8, 8},
    {56, 56, 56, 8, 8, 0},
    {64, 64, 64, 64, 16, 16, 16},
    {64, 64, 64, 64, 16, 16, 16, 16},
};

// The initialisers are the high preset itself: gridOf returns an empty brace list to get them.
// Angle is in thousandths of a radian, and Scale divided by 1000 is the widest horizontal spread
// in pixels.
struct BattleGrid {
    Integer Top = 112;
    Integer Angle = 392;
    Integer Scale = 16000;
};

/**
 * The grid of the terrain; the high preset for a TerrainID of 0 or less and for one that
 * names no terrain (the terrain getter answers nil for it in editor mode).
 */
BattleGrid gridOf(Integer TerrainID) {
    // The null test comes before the lookup so that placement also works while no terrain table
    // exists.
    if (TerrainID <= 0 || VekGround == nullptr) {
        return {};
    }
    const TVekGroundItem* terrain = VekGround->FindItem(TerrainID);
    if (terrain == nullptr) {
        return {};
    }
    return {terrain->GridTop, terrain->GridAngle, terrain->GridScale};
}

/**
 * The table entry of member Index of Count. Callers keep 1 <= Count <= 8 and
 * 0 <= Index < Count; anything else is brought into that range rather than read outside
 * the tables.
 */
template <class T>
T placementEntry(const T (&Table)[maxMembers][maxMembers], Integer Index, Integer Count) {
    // Count is clamped first because its result bounds the index. With n at least 1, the upper
    // limit n - 1 is never below 0, as std::clamp requires. Count 0 with Index 3 gives n = 1 and i
    // = 0, the first entry of the first row.
    const Integer n = std::clamp<Integer>(Count, 1, maxMembers);
    const Integer i = std::clamp<Integer>(Index, 0, n - 1);
    return Table[n - 1][i];
}

// The products are formed in extended precision and truncated once. Sums wrap around as
// 32-bit integers do, whatever grid a damaged file holds.
Integer spreadX(const BattleGrid& Grid, double Spread) {
    // A larger spread gives a smaller result. At Scale 16000, spread 0 gives 16, spread 0.33 gives
    // 16 * 0.67 = 10.72, cut to 10, and spread 1 gives 0.
    return static_cast<Integer>(std::trunc(static_cast<long double>(Grid.Scale) / 1000 *
                                           (1 - static_cast<long double>(Spread))));
}

Integer depthY(const BattleGrid& Grid, double Depth) {
    // Only the offset below Top is truncated, then added in 64 bits so the sum itself cannot
    // overflow. With the preset, sin(0.392) * 120 is about 45.84: depth 1 gives 112 + 45 = 157,
    // and depth 0.5 gives 112 + 22 = 134.
    return static_cast<Integer>(
        static_cast<Int64>(Grid.Top) +
        static_cast<Integer>(std::trunc(std::sin(static_cast<long double>(Grid.Angle) / 1000) *
                                        120 * static_cast<long double>(Depth))));
}

} // namespace

// ---- TVekCBADataItem ----

TVekCBADataItem::TVekCBADataItem(Integer AID) : TCatalogItem(AID) {
    // During construction this virtual call runs this class's own Clear, even for an object of a
    // derived class.
    Clear();
}

// Pose and ReservedCba14 are the two fields whose default is not 0. Each default given here
// repeats the one in Clear. A chunk number without a case leaves VarData untouched.
void TVekCBADataItem::DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean) {
    switch (ChunkID) {
    case 2:
        VarData.SetInteger(&ReservedCba2, 0);
        break;
    case 3:
        VarData.SetInteger(&AnimationKind, 0);
        break;
    case 4:
        VarData.SetInteger(&WeaponAnimation, 0);
        break;
    case 5:
        VarData.SetInteger(&Movement, 0);
        break;
    case 6:
        VarData.SetInteger(&Afterimage, 0);
        break;
    case 7:
        VarData.SetInteger(&AttackCount, 0);
        break;
    case 8:
        VarData.SetByte(&Ranged, 0);
        break;
    case 9:
        VarData.SetInteger(&FlyingPicture, 0);
        break;
    case 12:
        VarData.SetInteger(&FlightSpeed, 0);
        break;
    case 13:
        VarData.SetInteger(&Pose, 1);
        break;
    case 14:
        VarData.SetInteger(&ReservedCba14, 3);
        break;
    default:
        break;
    }
}

void TVekCBADataItem::Clear() {
    TCatalogItem::Clear();
    ReservedCba2 = 0;
    AnimationKind = 0;
    WeaponAnimation = 0;
    Movement = 0;
    Afterimage = 0;
    AttackCount = 0;
    Ranged = 0;
    FlyingPicture = 0;
    FlightSpeed = 0;
    Pose = 1;
    ReservedCba14 = 3;
}

TVekCBADataItem* TVekCBAData::GetItem(Integer Index) const {
    return checkedItem<TVekCBADataItem>(TCatalog::GetItem(Index), "无效的 CBAData。");
}

// ---- TVekBattleCMDItem ----

TVekBattleCMDItem::TVekBattleCMDItem(Integer AID) : TCatalogItem(AID) {
    Clear();
}

void TVekBattleCMDItem::DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean) {
    switch (ChunkID) {
    case 1:
        VarData.SetString(&Name, false);
        break;
    case 2:
        VarData.SetInteger(&Kind, 0);
        break;
    default:
        break;
    }
}

void TVekBattleCMDItem::Clear() {
    TCatalogItem::Clear();
    Kind = 0;
}

TVekBattleCMDItem* TVekBattleCMD::GetItem(Integer Index) const {
    return checkedItem<TVekBattleCMDItem>(TCatalog::GetItem(Index), "无效的战斗指令。");
}

// Searches by ID, while GetItem takes a position in the list. Both pass the result through the
// same check and message.
TVekBattleCMDItem* TVekBattleCMD::FindItem(Integer ID) const {
    return checkedItem<TVekBattleCMDItem>(FindID(ID), "无效的战斗指令。");
}

// ---- TVekBattle ----

TVekBattle::TVekBattle() {
    Clear();
}

void TVekBattle::DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean) {
    switch (ChunkID) {
    case 2:
        VarData.SetInteger(&PartyLayout, 0);
        break;
    case 4:
    case 15:
        VarData.SetInteger(&DefeatAction, 0);
        break;
    case 6:
        VarData.SetInteger(&PreviewRow, 0);
        break;
    case 7:
        VarData.SetInteger(&InterfaceMode, 0);
        break;
    case 9:
        VarData.SetByte(&ShowNormalParams, 1);
        break;
    case 10:
        // The commands form a nested list, whose entries are described by
        // TVekBattleCMDItem::DescribeField.
        VarData.SetList(&Commands);
        break;
    case 16:
        VarData.SetInteger(&DefeatCommonEvent, 1);
        break;
    case 20:
        VarData.SetInteger(&WindowSize, 0);
        break;
    case 24:
        VarData.SetByte(&TransparentWindows, 0);
        break;
    case 25:
        VarData.SetByte(&TeleportOnDefeat, 0);
        break;
    case 26:
        VarData.SetInteger(&TeleportMapID, 1);
        break;
    case 27:
        VarData.SetInteger(&TeleportX, 0);
        break;
    case 28:
        VarData.SetInteger(&TeleportY, 0);
        break;
    case 29:
        VarData.SetInteger(&TeleportDirection, 0);
        break;
    default:
        break;
    }
}

// Must assign the same defaults that DescribeField passes for each chunk; the map and common event
// IDs start at 1, not 0.
void TVekBattle::Clear() {
    PartyLayout = 0;
    DefeatAction = 0;
    PreviewRow = 0;
    InterfaceMode = 0;
    ShowNormalParams = 1;
    Commands.ResetCount(1);
    DefeatCommonEvent = 1;
    WindowSize = 0;
    TransparentWindows = 0;
    TeleportOnDefeat = 0;
    TeleportMapID = 1;
    TeleportX = 0;
    TeleportY = 0;
    TeleportDirection = 0;
}

// Measured leftwards from x = 296, with 64-bit arithmetic so that an extreme Offset cannot
// overflow on the way. A lone hero with Offset 24 on the preset grid has spread 0.5, so x = 296 -
// 24 - 8 = 264.
Integer TVekBattle::GetPartyX(Integer Offset, Integer Index, Integer Count, Integer TerrainID) {
    return static_cast<Integer>(
        Int64{296} - Offset -
        spreadX(gridOf(TerrainID), placementEntry(partyAndTroopSpread, Index, Count)));
}

// Reads the same table entry as GetPartyX, so the two coordinates move together: a member with a
// larger entry stands both lower and further right.
Integer TVekBattle::GetPartyY(Integer Index, Integer Count, Integer TerrainID) {
    return depthY(gridOf(TerrainID), placementEntry(partyAndTroopSpread, Index, Count));
}

// Adds a per-member shift from troopExtraX to the spread. On the preset grid, the first of two
// members with Offset 20 gets 16 + 24 + 20 = 60, and the second 0 + 0 + 20 = 20.
Integer TVekBattle::GetEnemyX(Integer Offset, Integer Index, Integer Count, Integer TerrainID) {
    return static_cast<Integer>(
        static_cast<Int64>(
            spreadX(gridOf(TerrainID), placementEntry(partyAndTroopSpread, Index, Count))) +
        placementEntry(troopExtraX, Index, Count) + Offset);
}

// Depth has its own table here, so a troop member's height does not follow its x as it does for
// the party. The second of three takes spread 0.5 for x but depth 1 for y, which is 157 on the
// preset grid.
Integer TVekBattle::GetEnemyY(Integer Index, Integer Count, Integer TerrainID) {
    return depthY(gridOf(TerrainID), placementEntry(troopDepth, Index, Count));
}
