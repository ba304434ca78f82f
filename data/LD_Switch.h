#pragma once

#include "data/Catalog.h"

/** The name of one game switch; the game numbers them from 1. */
class TVekSwitchItem : public TCatalogItem {
public:
    explicit TVekSwitchItem(Integer AID);

    /** "%.4d:%s" of ID and Name, or "%.4d" of the ID when Name is empty. */
    void GetCaption(String& Text) const;

    void DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean Loading) override;
    Boolean FieldsInPlace() const override { return true; }
};

/** The switches of the game: as many entries as the game has switches. */
class TVekSwitch : public TCatalog {
public:
    TVekSwitch() : TCatalog(catalogItemClass<TVekSwitchItem>()) {
        // Its items clear as new: a load reads into the records it holds.
        SetItemsClearAsNew(true);
    }

    /** Checked: outside editor mode a missing switch raises "无效的开关。". */
    TVekSwitchItem* GetItem(Integer Index) const;
    TVekSwitchItem* FindItem(Integer ID) const;
};

/** The switch names of the open project; the database object creates and owns them. */
extern TVekSwitch* VekSwitch;
