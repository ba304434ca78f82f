/*
 * Gives each switch record its caption and its one stored text, and passes lookups by list index
 * or ID through a common check that carries the error message.
 */
#include "data/LD_Switch.h"

#include "data/EditorMode.h"
#include "vcl/core/Format.h"

TVekSwitch* VekSwitch = nullptr;

TVekSwitchItem::TVekSwitchItem(Integer AID) : TCatalogItem(AID) {
    Clear();
}

void TVekSwitchItem::GetCaption(String& Text) const {
    // ID 7 gives "0007", or "0007:Door" with the name Door.
    Text = Name.empty() ? Format("%.4d", {ID}) : Format("%.4d:%s", {ID, Name});
}

void TVekSwitchItem::DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean) {
    if (ChunkID == 1) {
        VarData.SetString(&Name, true);
    }
}

TVekSwitchItem* TVekSwitch::GetItem(Integer Index) const {
    return checkedItem<TVekSwitchItem>(TCatalog::GetItem(Index), "无效的开关。");
}

TVekSwitchItem* TVekSwitch::FindItem(Integer ID) const {
    return checkedItem<TVekSwitchItem>(FindID(ID), "无效的开关。");
}
