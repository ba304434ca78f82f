#pragma once

#include "vcl/core/List.h"
#include "vcl/core/SystemTypes.h"

#include <memory>
#include <vector>

class TStream;
class TCatalog;
class TCatalogBaseItem;

/** A heap block of a kind-2 field: its bytes exactly as the file holds them. */
using THeapBlock = std::vector<Byte>;

/** The field kinds of the chunked record format (TCatalogVarData::Kind). */
enum : Byte {
    vkInteger = 0, // signed 32-bit, written as a VarInt unless it equals DefaultInt
    vkFixed = 1,   // Size bytes inside the record, always written
    vkHeap = 2,    // a THeapBlock, Size bytes written, always
    vkString = 3,  // a String, unless SkipEmpty and empty
    vkList = 4,    // an owned TCatalog, always
    vkRecord = 5,  // an owned TCatalogBaseItem, always
    vkByte = 6,    // unsigned 8-bit, unless it equals DefaultByte
    vkDouble = 7,  // 64-bit float, unless it equals DefaultDouble
    vkUnknown = 8, // not a field of the record: passed over
};

/**
 * The descriptor of one field, filled by DescribeField for one chunk id. Data points at
 * the field: the Integer, Byte or double itself (kinds 0, 6, 7), the first of the Size
 * bytes of a fixed block (kind 1; multi-byte values in it are kept little-endian, as
 * the file holds them), a THeapBlock (kind 2), a String (kind 3), a TCatalog (kind 4) or a
 * TCatalogBaseItem (kind 5). The setters fill it; the generic SetField takes the address
 * as the kind needs it, the typed forms check the type.
 */
class TCatalogVarData {
public:
    Byte Kind = vkUnknown;
    void* Data = nullptr;
    /** Byte size of a fixed block (kind 1; 1 for kind 6, 8 for kind 7) or of a heap block. */
    Integer Size = 0;
    Integer DefaultInt = 0;
    Byte DefaultByte = 0;
    double DefaultDouble = 0;
    /** Kind 3 only: an empty string is not written. */
    Boolean SkipEmpty = false;

    /** Kind, data and size; DefaultInt becomes 2147483647. */
    void SetField(Byte AKind, void* AData, Integer ASize);
    void SetInteger(Integer* AData, Integer ADefault);
    void SetByte(Byte* AData, Byte ADefault);
    void SetString(String* AData, Boolean ASkipEmpty);

    // Typed forms of SetField.
    void SetFixed(void* AData, Integer ASize) { SetField(vkFixed, AData, ASize); }
    /** ASize bytes are written (never more than the block holds); reading resizes the block. */
    void SetHeap(THeapBlock* AData, Integer ASize) { SetField(vkHeap, AData, ASize); }
    void SetList(TCatalog* AData) { SetField(vkList, AData, 0); }
    void SetRecord(TCatalogBaseItem* AData) { SetField(vkRecord, AData, 0); }
    void SetDouble(double* AData, double ADefault);

    /** Back to an undescribed id (kind 8, every other field zero). */
    void reset() { *this = TCatalogVarData(); }
};

/**
 * A record stored as numbered chunks closed by chunk 0. A record class describes its
 * fields through DescribeField and inherits clear, assign, load, save and the clipboard.
 * Constructors of derived classes create their owned objects and then call their Clear.
 */
class TCatalogBaseItem {
public:
    TCatalogBaseItem() = default;
    TCatalogBaseItem(const TCatalogBaseItem&) = delete;
    TCatalogBaseItem& operator=(const TCatalogBaseItem&) = delete;
    virtual ~TCatalogBaseItem();

    /**
     * Fills VarData for ChunkID, or leaves kind 8 for an id the record does not have.
     * Loading is true while reading: a record may describe a field only then, so that
     * saving leaves it out. The reverse does not hold: every id a record may write must be
     * described while loading, because saving asks only the ids that a probe with Loading
     * true found for the record's class.
     */
    virtual void DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean Loading) = 0;
    /** Every field back to its default. */
    virtual void Clear() {}
    /** Clear, then the source's chunk form read back; nil or the record itself does nothing. */
    virtual void Assign(TCatalogBaseItem* Source);
    /**
     * Clear, then chunks up to the end marker. A damaged stream raises EReadError and the
     * record keeps what it read so far.
     */
    virtual void LoadFromStream(TStream* Stream);
    /** Chunks 1..999 that differ from their defaults (and the always-written kinds), then 00. */
    virtual void SaveToStream(TStream* Stream);
    /** False (record untouched) when the clipboard holds no block of Format. */
    virtual Boolean PasteFromClipboard(Integer Format);
    virtual void CopyToClipboard(Integer Format);
};

/** A record with an ID (its 1-based place in its list) and a name. */
class TCatalogItem : public TCatalogBaseItem {
public:
    /** The virtual constructor of the lists: stores the ID; derived classes then Clear. */
    explicit TCatalogItem(Integer AID) : ID(AID) {}

    Integer ID = 0;
    /** Not described by the base; records with a name describe it as their chunk 1. */
    String Name;

    void Clear() override;
    virtual void SetID(Integer AID) { ID = AID; }
};

/** The item class of a list: the virtual constructor Create (ID). The list owns the result. */
using TCatalogItemClass = std::unique_ptr<TCatalogItem> (*)(Integer ID);

/** The item class of T, for TCatalog's constructor: catalogItemClass<TVekEventItem>. */
template <class T>
TCatalogItemClass catalogItemClass() {
    return [](Integer ID) -> std::unique_ptr<TCatalogItem> { return std::make_unique<T>(ID); };
}

/**
 * An owning list of records of one item class, kept in ascending ID order. IDs are 1-based
 * and may have gaps; the tables are kept dense by the operations the editor uses.
 */
class TCatalog {
public:
    explicit TCatalog(TCatalogItemClass AItemClass) : itemClass_(AItemClass) {}
    TCatalog(const TCatalog&) = delete;
    TCatalog& operator=(const TCatalog&) = delete;
    virtual ~TCatalog();

    TCatalogItemClass ItemClass() const { return itemClass_; }

    void Clear();
    Integer Count() const { return static_cast<Integer>(items_.size()); }
    /** The item at the 0-based list index; nil at or beyond Count (below 0: the list error). */
    TCatalogItem* GetItem(Integer Index) const;
    /** The item with that ID, or nil. */
    TCatalogItem* FindID(Integer ID) const;
    /** The item with that ID, created in its place when missing. */
    TCatalogItem* ItemByID(Integer ID);
    /** A new item with the last ID + 1 (1 in an empty list). */
    TCatalogItem* AppendItem();
    /** A new item with that ID before the first item with an ID >= ID; later IDs go up by 1. */
    TCatalogItem* InsertID(Integer ID);
    /** Frees the item with that ID; other IDs stay. */
    void DeleteID(Integer ID);
    /** Frees the item with that ID; later IDs go down by 1. */
    void RemoveID(Integer ID);
    /** Clear, then IDs 1..N. */
    void ResetCount(Integer N);
    /**
     * Leaves the list holding one item of ID 1 at its defaults; a list that holds just that
     * item keeps it and only clears it.
     */
    void ResetToFirstItem();
    /** Creates IDs Count+1..N or deletes IDs N+1..Count; always true. */
    Boolean SetCount(Integer N);
    /**
     * Sorts with the class library's list sort, then renumbers the IDs 1..n. Compare gets
     * two TCatalogItem pointers and answers negative, 0 or positive.
     */
    void SortAndRenumber(TListSortCompare Compare);

    virtual void LoadItem(Integer Index, TStream* Stream);
    virtual void SaveItem(Integer Index, TStream* Stream);
    /** Clear, then a copy of every source item under its ID; nil or the list itself: nothing. */
    virtual void Assign(TCatalog* Source);
    /** The count, then ID and record pairs. A damaged stream clears the list and raises. */
    virtual void LoadFromStream(TStream* Stream);
    virtual void SaveToStream(TStream* Stream);
    /**
     * Overwrites the items from StartIndex on with the records of the clipboard block,
     * creating them as needed but never an ID above 5000; answers the number pasted (0 when
     * the clipboard holds no block of Format).
     */
    virtual Integer PasteFromClipboard(Integer Format, Integer StartIndex);
    /** The records (without IDs) of ACount items from StartIndex as one clipboard block. */
    virtual void CopyToClipboard(Integer Format, Integer StartIndex, Integer ACount);

private:
    std::unique_ptr<TCatalogItem> createItem(Integer ID);
    TCatalogItem* existingItem(Integer Index) const;
    TCatalogItem* insertNew(size_t index, Integer ID);

    TCatalogItemClass itemClass_;
    std::vector<std::unique_ptr<TCatalogItem>> items_;
};
