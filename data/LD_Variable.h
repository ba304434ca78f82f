#pragma once

#include "data/Catalog.h"

/** The name of one game variable; the game numbers them from 1. */
class TVekVariableItem : public TCatalogItem {
public:
    explicit TVekVariableItem(Integer AID);

    /** "%.4d:%s" of ID and Name, or "%.4d" of the ID when Name is empty. */
    void GetCaption(String& Text) const;

    void DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean Loading) override;
    Boolean FieldsInPlace() const override { return true; }
};

/** The variables of the game: as many entries as the game has variables. */
class TVekVariable : public TCatalog {
public:
    TVekVariable() : TCatalog(catalogItemClass<TVekVariableItem>()) {
        // Its items clear as new: a load reads into the records it holds.
        SetItemsClearAsNew(true);
    }

    /** Checked: outside editor mode a missing variable raises "无效的变量。". */
    TVekVariableItem* GetItem(Integer Index) const;
    TVekVariableItem* FindItem(Integer ID) const;
};

/** The variable names of the open project; the database object creates and owns them. */
extern TVekVariable* VekVariable;
