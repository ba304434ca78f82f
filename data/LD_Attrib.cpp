/*
 * Ties the numbered chunks of an attribute record to its fields and gives those fields their
 * defaults. Construction goes through Clear, DescribeField hands over the field that belongs to
 * one chunk number, and GetItem returns table entries in their own type.
 */
#include "data/LD_Attrib.h"

#include "data/EditorMode.h"

TVekAttrib* VekAttrib = nullptr;

TVekAttribItem::TVekAttribItem(Integer AID) : TCatalogItem(AID) {
    Clear();
}

// The second argument of each rate equals the value Clear assigns, so the two lists have to change
// together.
void TVekAttribItem::DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean) {
    switch (ChunkID) {
    case 1:
        VarData.SetString(&Name, true);
        break;
    case 2:
        VarData.SetFixed(&Kind, 1);
        break;
    case 11:
        VarData.SetInteger(&RateA, 300);
        break;
    case 12:
        VarData.SetInteger(&RateB, 200);
        break;
    case 13:
        VarData.SetInteger(&RateC, 100);
        break;
    case 14:
        VarData.SetInteger(&RateD, 50);
        break;
    case 15:
        VarData.SetInteger(&RateE, 0);
        break;
    default:
        break;
    }
}

void TVekAttribItem::Clear() {
    TCatalogItem::Clear();
    Kind = 0;
    RateA = 300;
    RateB = 200;
    RateC = 100;
    RateD = 50;
    RateE = 0;
}

TVekAttribItem* TVekAttrib::GetItem(Integer Index) const {
    return checkedItem<TVekAttribItem>(TCatalog::GetItem(Index), "无效的元素。");
}
