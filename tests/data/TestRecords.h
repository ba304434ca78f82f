#pragma once

// Records made for the tests and the fuzz target: together they use every field kind,
// lists whose items hold lists of their own kind (so the input decides the nesting depth),
// a sub-record, a field described only while loading, and map events with pages, scripts
// and move routes.

#include "data/Catalog.h"
#include "data/LD_Event.h"

#include <array>

/** A sub-record of integers only: at its defaults it is the single byte 00. */
class TTestSub : public TCatalogBaseItem {
public:
    TTestSub() { Clear(); }

    Integer A = 0; // chunk 1, default 0
    Integer B = 7; // chunk 2, default 7

    void DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean) override {
        if (ChunkID == 1) {
            VarData.SetInteger(&A, 0);
        } else if (ChunkID == 2) {
            VarData.SetInteger(&B, 7);
        }
    }
    void Clear() override {
        A = 0;
        B = 7;
    }
};

class TTestList : public TCatalog {
public:
    TTestList();
};

/** A list item: name, a value and a list of children of its own kind. */
class TTestItem : public TCatalogItem {
public:
    explicit TTestItem(Integer AID) : TCatalogItem(AID) { Clear(); }

    Integer Value = 0;  // chunk 2, default 0
    TTestList Children; // chunk 3

    void DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean) override {
        switch (ChunkID) {
        case 1:
            VarData.SetString(&Name, true);
            break;
        case 2:
            VarData.SetInteger(&Value, 0);
            break;
        case 3:
            VarData.SetList(&Children);
            break;
        default:
            break;
        }
    }
    void Clear() override {
        TCatalogItem::Clear();
        Value = 0;
        Children.Clear();
    }
};

inline TTestList::TTestList() : TCatalog(catalogItemClass<TTestItem>()) {}

/** A record with a field of every kind. */
class TTestRecord : public TCatalogBaseItem {
public:
    TTestRecord() { Clear(); }

    String Name;                 // 1 string, SkipEmpty
    Integer Count = 0;           // 2 integer, default 0
    Integer Level = 5;           // 3 integer, default 5
    std::array<Byte, 4> Flags{}; // 4 fixed block of 4 bytes
    Integer BlockSize = 0;       // 5 integer, default 0
    THeapBlock Block;            // 6 heap block of BlockSize bytes
    String Title;                // 7 string, written also when empty
    TTestSub Sub;                // 8 record object
    TTestList Items;             // 9 list object
    Byte Option = 1;             // 10 byte, default 1
    double Ratio = 0.5;          // 11 double, default 0.5
    Integer Legacy = 0;          // 12 integer, described only while loading
    TVekEvent Events;            // 13 list of map events

    void DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean Loading) override {
        switch (ChunkID) {
        case 1:
            VarData.SetString(&Name, true);
            break;
        case 2:
            VarData.SetInteger(&Count, 0);
            break;
        case 3:
            VarData.SetInteger(&Level, 5);
            break;
        case 4:
            VarData.SetFixed(Flags.data(), static_cast<Integer>(Flags.size()));
            break;
        case 5:
            VarData.SetInteger(&BlockSize, 0);
            break;
        case 6:
            VarData.SetHeap(&Block, BlockSize);
            break;
        case 7:
            VarData.SetString(&Title, false);
            break;
        case 8:
            VarData.SetRecord(&Sub);
            break;
        case 9:
            VarData.SetList(&Items);
            break;
        case 10:
            VarData.SetByte(&Option, 1);
            break;
        case 11:
            VarData.SetDouble(&Ratio, 0.5);
            break;
        case 12:
            if (Loading) {
                VarData.SetInteger(&Legacy, 0);
            }
            break;
        case 13:
            VarData.SetList(&Events);
            break;
        default:
            break;
        }
    }
    void Clear() override {
        Name.clear();
        Count = 0;
        Level = 5;
        Flags.fill(0);
        BlockSize = 0;
        Block.clear();
        Title.clear();
        Sub.Clear();
        Items.Clear();
        Option = 1;
        Ratio = 0.5;
        Legacy = 0;
        Events.Clear();
    }
};
