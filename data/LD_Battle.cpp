#include "data/LD_Battle.h"

#include "data/EditorMode.h"

TVekBattle* VekBattle = nullptr;

// ---- TVekCBADataItem ----

TVekCBADataItem::TVekCBADataItem(Integer AID) : TCatalogItem(AID) {
    Clear();
}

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
