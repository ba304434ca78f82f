/*
 * Turns database IDs and list positions into text for display. The name getters share one path:
 * findEntry looks the ID up in a global table, and entryName writes the name found or "?".
 * Switches and variables go through findEntry as well but let the item build its own caption.
 * FormatCatalogLine stands apart, since it takes a position in the list instead of an ID and
 * raises when there is nothing there.
 */
#include "data/DataBaseUtils.h"

#include "data/LD_Animation.h"
#include "data/LD_Battle.h"
#include "data/LD_ChipSet.h"
#include "data/LD_CmnEvent.h"
#include "data/LD_Ground.h"
#include "data/LD_Item.h"
#include "data/LD_Job.h"
#include "data/LD_MonGroup.h"
#include "data/LD_Player.h"
#include "data/LD_Skill.h"
#include "data/LD_Status.h"
#include "data/LD_Switch.h"
#include "data/LD_Variable.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/Format.h"
#include "vcl/core/RtlConsts.h"

namespace {

// The unchecked lookup: the getters answer "?" for a missing entry in every mode, where the
// tables' checked FindItem raises outside the editor.
TCatalogItem* findEntry(const TCatalog* Table, Integer ID) {
    return Table != nullptr ? Table->FindID(ID) : nullptr;
}

void entryName(const TCatalog* Table, Integer ID, String& Text) {
    const TCatalogItem* item = findEntry(Table, ID);
    Text = item != nullptr ? item->Name : String("?");
}

} // namespace

// Catalog must not be null here, unlike in the getters. An item with ID 7 and the name Sword gives
// "0007:Sword", whatever its Index is.
void FormatCatalogLine(const TCatalog* Catalog, Integer Index, String& Text) {
    const TCatalogItem* item = Catalog->GetItem(Index);
    if (item == nullptr) {
        throw EListError(Format(SListIndexError, {Index}));
    }
    Text = Format("%.4d:%s", {item->ID, item->Name});
}

void GetSwitchText(Integer ID, String& Text) {
    // The cast relies on the switch table holding TVekSwitchItem entries; a null result stays null
    // through it, so a missing entry reaches the else branch.
    if (const auto* item = static_cast<TVekSwitchItem*>(findEntry(VekSwitch, ID))) {
        item->GetCaption(Text);
    } else {
        Text = "?";
    }
}

void GetVariableText(Integer ID, String& Text) {
    if (const auto* item = static_cast<TVekVariableItem*>(findEntry(VekVariable, ID))) {
        item->GetCaption(Text);
    } else {
        Text = "?";
    }
}

void GetPlayerName(Integer ID, String& Text) {
    entryName(VekPlayer, ID, Text);
}

void GetSkillName(Integer ID, String& Text) {
    entryName(VekSkill, ID, Text);
}

void GetItemName(Integer ID, String& Text) {
    entryName(VekItem, ID, Text);
}

void GetMonGroupName(Integer ID, String& Text) {
    entryName(VekMonGroup, ID, Text);
}

void GetStatusName(Integer ID, String& Text) {
    entryName(VekStatus, ID, Text);
}

void GetAnimationName(Integer ID, String& Text) {
    entryName(VekAnimation, ID, Text);
}

void GetJobName(Integer ID, String& Text) {
    entryName(VekJob, ID, Text);
}

void GetBattleCMDName(Integer ID, String& Text) {
    // Commands is a member of the VekBattle object, so the null test has to come before its
    // address is taken.
    entryName(VekBattle != nullptr ? &VekBattle->Commands : nullptr, ID, Text);
}

void GetGroundName(Integer ID, String& Text) {
    entryName(VekGround, ID, Text);
}

void GetChipSetName(Integer ID, String& Text) {
    entryName(VekChipSet, ID, Text);
}

void GetCommonEventName(Integer ID, String& Text) {
    entryName(VekCommonEvent, ID, Text);
}
