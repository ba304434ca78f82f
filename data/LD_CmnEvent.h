#pragma once

#include "data/LD_Event.h"

/** One common event: a named command list that runs by trigger or by call. */
class TVekCommonEventItem : public TVekBaseEventPageItem {
public:
    explicit TVekCommonEventItem(Integer AID);

    /** 3 automatic start, 4 parallel process, 5 none (runs only when called). */
    Byte Trigger = 5;
    /** 1 = the trigger applies only while Switch is ON. */
    Byte UseSwitch = 0;
    Integer Switch = 1;

    /** "%.4d:%s" of ID and Name, or "%.4d" of the ID when Name is empty. */
    void GetCaption(String& Text) const;

    void DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean Loading) override;
    void Clear() override;
};

/** The common events of the game. */
class TVekCommonEvent : public TCatalog {
public:
    TVekCommonEvent() : TCatalog(catalogItemClass<TVekCommonEventItem>()) {
        // Its items clear as new: a load reads into the records it holds.
        SetItemsClearAsNew(true);
    }

    /** Checked: outside editor mode a missing common event raises "无效的公共事件。". */
    TVekCommonEventItem* GetItem(Integer Index) const;
    TVekCommonEventItem* FindItem(Integer ID) const;
};

/** The common events of the open project; the database object creates and owns them. */
extern TVekCommonEvent* VekCommonEvent;
