/*
 * Adds a name, a trigger and an optional switch condition to the event page it inherits from, and
 * leaves the remaining page data to that base class.
 */
#include "data/LD_CmnEvent.h"

#include "data/EditorMode.h"
#include "vcl/core/Format.h"

TVekCommonEvent* VekCommonEvent = nullptr;

TVekCommonEventItem::TVekCommonEventItem(Integer AID) : TVekBaseEventPageItem(AID, 21, 22) {
    Clear();
}

void TVekCommonEventItem::GetCaption(String& Text) const {
    // The number is padded to at least four digits: ID 7 gives "0007", or "0007:" followed by the
    // name.
    Text = Name.empty() ? Format("%.4d", {ID}) : Format("%.4d:%s", {ID, Name});
}

void TVekCommonEventItem::DescribeField(Integer ChunkID, TCatalogVarData& VarData,
                                        Boolean Loading) {
    switch (ChunkID) {
    case 1:
        VarData.SetString(&Name, true);
        break;
    case 11:
        VarData.SetFixed(&Trigger, 1);
        break;
    case 12:
        VarData.SetByte(&UseSwitch, 0);
        break;
    case 13:
        VarData.SetInteger(&Switch, 1);
        break;
    default:
        // Chunk numbers not handled above go to the base page; without this call its own fields
        // would be neither read nor written.
        TVekBaseEventPageItem::DescribeField(ChunkID, VarData, Loading);
        break;
    }
}

void TVekCommonEventItem::Clear() {
    // The base page is reset first, then the fields added here.
    TVekBaseEventPageItem::Clear();
    Trigger = 5;
    UseSwitch = 0;
    Switch = 1;
}

TVekCommonEventItem* TVekCommonEvent::GetItem(Integer Index) const {
    return checkedItem<TVekCommonEventItem>(TCatalog::GetItem(Index), "无效的公共事件。");
}

TVekCommonEventItem* TVekCommonEvent::FindItem(Integer ID) const {
    return checkedItem<TVekCommonEventItem>(FindID(ID), "无效的公共事件。");
}
