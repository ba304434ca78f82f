#pragma once

#include "data/Catalog.h"

/** One attribute: a kind of damage with a damage rate for each rank A to E. */
class TVekAttribItem : public TCatalogItem {
public:
    explicit TVekAttribItem(Integer AID);

    /** 0 physical, 1 magical. */
    Byte Kind = 0;
    /** Damage rates in per cent against targets of rank A to E. */
    Integer RateA = 300;
    Integer RateB = 200;
    Integer RateC = 100;
    Integer RateD = 50;
    Integer RateE = 0;

    void DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean Loading) override;
    Boolean FieldsInPlace() const override { return true; }
    void Clear() override;
};

/** The attributes of the game. */
class TVekAttrib : public TCatalog {
public:
    TVekAttrib() : TCatalog(catalogItemClass<TVekAttribItem>()) {
        // Its items clear as new: a load reads into the records it holds.
        SetItemsClearAsNew(true);
    }

    /** Checked: outside editor mode a missing attribute raises "无效的元素。". */
    TVekAttribItem* GetItem(Integer Index) const;
};

/** The attributes of the open project; the database object creates and owns them. */
extern TVekAttrib* VekAttrib;
