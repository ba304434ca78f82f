/*
 * Describes the terrain records of the database and gives checked access to them by index or ID.
 * Construction and Clear give a terrain its default values, and DescribeField ties each chunk id
 * to a member and its default. The catalog reads into terrains it already holds, so both methods
 * have to cover the same fields with the same values.
 */
#include "data/LD_Ground.h"

#include "data/EditorMode.h"

// Stays null until the database object creates the catalog, so it can be used only after that.
TVekGround* VekGround = nullptr;

TVekGroundItem::TVekGroundItem(Integer AID) : TCatalogItem(AID) {
    Clear();
}

// Defaults given here match those in Clear, such as 100 for EncounterRate and 15 for PincerChance;
// change them in both places. An id without a case leaves VarData untouched.
void TVekGroundItem::DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean) {
    switch (ChunkID) {
    case 1:
        VarData.SetString(&Name, true);
        break;
    case 2:
        VarData.SetInteger(&Damage, 0);
        break;
    case 3:
        VarData.SetInteger(&EncounterRate, 100);
        break;
    case 4:
        VarData.SetString(&BattleBackground, true);
        break;
    case 5:
        VarData.SetByte(&SmallShipPass, 0);
        break;
    case 6:
        VarData.SetByte(&BigShipPass, 0);
        break;
    case 7:
        VarData.SetByte(&AirshipPass, 1);
        break;
    case 9:
        VarData.SetByte(&AirshipLand, 1);
        break;
    case 11:
        // The 1 is the length of the byte; the default of HeroDisplay is the 0 set in Clear.
        VarData.SetFixed(&HeroDisplay, 1);
        break;
    case 15:
        VarData.SetRecord(&FootstepSound);
        break;
    case 16:
        VarData.SetByte(&FootstepOnlyOnDamage, 0);
        break;
    case 17:
        VarData.SetInteger(&BackgroundKind, 0);
        break;
    case 21:
        VarData.SetString(&BackPanorama, true);
        break;
    case 22:
        VarData.SetByte(&BackPanoramaHLoop, 0);
        break;
    case 23:
        VarData.SetByte(&BackPanoramaVLoop, 0);
        break;
    case 24:
        VarData.SetInteger(&BackPanoramaHSpeed, 0);
        break;
    case 25:
        VarData.SetInteger(&BackPanoramaVSpeed, 0);
        break;
    case 30:
        VarData.SetByte(&ShowFrontPanorama, 0);
        break;
    case 31:
        VarData.SetString(&FrontPanorama, true);
        break;
    case 32:
        VarData.SetByte(&FrontPanoramaHLoop, 0);
        break;
    case 33:
        VarData.SetByte(&FrontPanoramaVLoop, 0);
        break;
    case 34:
        VarData.SetInteger(&FrontPanoramaHSpeed, 0);
        break;
    case 35:
        VarData.SetInteger(&FrontPanoramaVSpeed, 0);
        break;
    case 40:
        VarData.SetInteger(&SpecialModes, 0);
        break;
    case 41:
        VarData.SetInteger(&PincerChance, 15);
        break;
    case 42:
        VarData.SetInteger(&FirstStrikeChance, 10);
        break;
    case 43:
        VarData.SetInteger(&PincerAgainstChance, 10);
        break;
    case 44:
        VarData.SetInteger(&FirstStrikeAgainstChance, 5);
        break;
    case 45:
        VarData.SetInteger(&GridPosition, 0);
        break;
    case 46:
        VarData.SetInteger(&GridTop, 120);
        break;
    case 47:
        // In thousandths of a radian, 392 is 0.392, about 22.5 degrees.
        VarData.SetInteger(&GridAngle, 392);
        break;
    case 48:
        // In thousandths, 16000 is a spread of 16.
        VarData.SetInteger(&GridScale, 16000);
        break;
    default:
        break;
    }
}

// A field missing here would keep the value of the terrain read into this record before.
void TVekGroundItem::Clear() {
    TCatalogItem::Clear();
    Damage = 0;
    EncounterRate = 100;
    BattleBackground.clear();
    SmallShipPass = 0;
    BigShipPass = 0;
    AirshipPass = 1;
    AirshipLand = 1;
    HeroDisplay = 0;
    FootstepSound.Clear();
    FootstepOnlyOnDamage = 0;
    BackgroundKind = 0;
    BackPanorama.clear();
    BackPanoramaHLoop = 0;
    BackPanoramaVLoop = 0;
    BackPanoramaHSpeed = 0;
    BackPanoramaVSpeed = 0;
    ShowFrontPanorama = 0;
    FrontPanorama.clear();
    FrontPanoramaHLoop = 0;
    FrontPanoramaVLoop = 0;
    FrontPanoramaHSpeed = 0;
    FrontPanoramaVSpeed = 0;
    // Turns all four special modes off, while the chances below keep their own defaults for when a
    // mode bit is set.
    SpecialModes = 0;
    PincerChance = 15;
    FirstStrikeChance = 10;
    PincerAgainstChance = 10;
    FirstStrikeAgainstChance = 5;
    GridPosition = 0;
    // Half of the 240-line battle screen.
    GridTop = 120;
    GridAngle = 392;
    GridScale = 16000;
}

TVekGroundItem* TVekGround::GetItem(Integer Index) const {
    return checkedItem<TVekGroundItem>(TCatalog::GetItem(Index), "无效的地形。");
}

TVekGroundItem* TVekGround::FindItem(Integer ID) const {
    return checkedItem<TVekGroundItem>(FindID(ID), "无效的地形。");
}
