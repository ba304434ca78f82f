/*
 * Gives each variable record its caption and its one stored text, and passes lookups by list index
 * or ID through a common check that carries the error message.
 */
#include "data/LD_Variable.h"

#include "data/EditorMode.h"
#include "vcl/core/Format.h"

TVekVariable* VekVariable = nullptr;

TVekVariableItem::TVekVariableItem(Integer AID) : TCatalogItem(AID) {
    Clear();
}

void TVekVariableItem::GetCaption(String& Text) const {
    // ID 7 gives "0007", or "0007:Gold" with the name Gold.
    Text = Name.empty() ? Format("%.4d", {ID}) : Format("%.4d:%s", {ID, Name});
}

void TVekVariableItem::DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean) {
    if (ChunkID == 1) {
        VarData.SetString(&Name, true);
    }
}

TVekVariableItem* TVekVariable::GetItem(Integer Index) const {
    return checkedItem<TVekVariableItem>(TCatalog::GetItem(Index), "无效的变量。");
}

TVekVariableItem* TVekVariable::FindItem(Integer ID) const {
    return checkedItem<TVekVariableItem>(FindID(ID), "无效的变量。");
}
