#pragma once

#include "data/RecordPool.h"
#include "data/StreamUtils.h"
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

    /** Kind, data and size; DefaultInt becomes 2147483647, the other defaults 0 and false. */
    void SetField(Byte AKind, void* AData, Integer ASize) {
        Kind = AKind;
        Data = AData;
        Size = ASize;
        DefaultInt = 2147483647;
        DefaultByte = 0;
        DefaultDouble = 0;
        SkipEmpty = false;
    }
    void SetInteger(Integer* AData, Integer ADefault) {
        SetField(vkInteger, AData, 0);
        DefaultInt = ADefault;
    }
    void SetByte(Byte* AData, Byte ADefault) {
        SetField(vkByte, AData, 1);
        DefaultByte = ADefault;
    }
    void SetString(String* AData, Boolean ASkipEmpty) {
        SetField(vkString, AData, 0);
        SkipEmpty = ASkipEmpty;
    }

    // Typed forms of SetField.
    void SetFixed(void* AData, Integer ASize) { SetField(vkFixed, AData, ASize); }
    /** ASize bytes are written (never more than the block holds); reading resizes the block. */
    void SetHeap(THeapBlock* AData, Integer ASize) { SetField(vkHeap, AData, ASize); }
    void SetList(TCatalog* AData) { SetField(vkList, AData, 0); }
    void SetRecord(TCatalogBaseItem* AData) { SetField(vkRecord, AData, 0); }
    void SetDouble(double* AData, double ADefault) {
        SetField(vkDouble, AData, sizeof(double));
        DefaultDouble = ADefault;
    }

    /** Back to an undescribed id (kind 8, every other field zero). */
    void reset() { *this = TCatalogVarData(); }
};

/**
 * A record stored as numbered chunks closed by chunk 0. A record class describes its
 * fields through DescribeField and inherits clear, assign, load, save and the clipboard.
 * Constructors of derived classes create their owned objects and then call their Clear.
 */
class TCatalogBaseItem : public TPooledObject {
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
    /**
     * True for a class whose fields stay in place: every record of it describes the same
     * chunk ids with the same kinds while loading, and its integer, fixed, string, byte and
     * double fields as the same members with the same defaults and sizes, loading or saving.
     * Load and save then reach those fields through a table made once for the class instead
     * of asking DescribeField for each; heap blocks, lists and records are still asked for
     * (they may differ from record to record, or be left out when saving). The table is made
     * by asking DescribeField about every id in the middle of the first load or save, so it
     * must change nothing when asked. False unless a class says so.
     */
    virtual Boolean FieldsInPlace() const { return false; }
    /** Every field back to its default. */
    virtual void Clear() {}
    /** Clear, then the source's chunk form read back; nil or the record itself does nothing. */
    virtual void Assign(TCatalogBaseItem* Source);
    /**
     * Clear, then chunks up to the end marker, from the stream's position; the position ends
     * after the end marker. A damaged stream raises EReadError and the record keeps what it
     * read so far. Reads through LoadFromBytes.
     */
    void LoadFromStream(TStream* Stream);
    /**
     * The same from bytes in memory, the form in which lists and records read what they own.
     * A record with more to do when it is read overrides this and calls it.
     */
    virtual void LoadFromBytes(TByteReader& Reader);
    /** Chunks 1..999 that differ from their defaults (and the always-written kinds), then 00. */
    virtual void SaveToStream(TStream* Stream);
    /**
     * Asks for the memory a save of the record will read, one level of indirection per
     * Stage (0, 1, 2, ...): a list saving its items calls it on the items ahead, with lower
     * stages further ahead, so that when an item's turn comes what it owns is at hand. A
     * record whose owned objects lie apart from it overrides this; it changes nothing.
     */
    virtual void PrefetchForSave(Integer Stage) const { (void)Stage; }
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
     * ResetCount, except that a list whose items clear as new sets the items beyond N aside,
     * out of reach, instead of freeing them: its next load reads into those it needs and
     * frees the rest (as Clear does), so that a table reset and then loaded again makes
     * none of its records anew. Other lists: ResetCount.
     */
    virtual void ResetCountKeepingItems(Integer N);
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
    /**
     * The count, then ID and record pairs. A damaged stream clears the list and raises.
     * Reads through LoadFromBytes.
     */
    void LoadFromStream(TStream* Stream);
    /** The same from bytes in memory; lists with more to do when read override this. */
    virtual void LoadFromBytes(TByteReader& Reader);
    virtual void SaveToStream(TStream* Stream);
    /**
     * For an owner's PrefetchForSave: stage 0 asks for the list of items, stage 1 for the
     * items, stage 2 and on for the items' own stages 0 and on.
     */
    void PrefetchForSave(Integer Stage) const;
    /**
     * Overwrites the items from StartIndex on with the records of the clipboard block,
     * creating them as needed but never an ID above 5000; answers the number pasted (0 when
     * the clipboard holds no block of Format).
     */
    virtual Integer PasteFromClipboard(Integer Format, Integer StartIndex);
    /** The records (without IDs) of ACount items from StartIndex as one clipboard block. */
    virtual void CopyToClipboard(Integer Format, Integer StartIndex, Integer ACount);

protected:
    /**
     * Reads Count pairs of an ID and a record into the items of those IDs, each found or
     * created, in the stream's order; the list ends in ascending ID order again. Time grows
     * with n log n whatever order the IDs come in. A caller clears the list when it raises.
     */
    void LoadItemRecords(TByteReader& Reader, Cardinal Count);
    /**
     * For lists whose items' Clear leaves them exactly as new ones: LoadFromStream and
     * ResetCount then keep the items they hold under the IDs they need (cleared) instead of
     * freeing them and making new ones. Owners that make their lists' items in their own
     * Clear (an event's page 1, an animation's 20 frames) so read straight into them.
     */
    void SetItemsClearAsNew(bool Flag) { itemsClearAsNew_ = Flag; }

private:
    std::unique_ptr<TCatalogItem> createItem(Integer ID);
    /** LoadFromBytes of a list whose items clear as new. */
    void loadIntoHeldItems(TByteReader& Reader);
    TCatalogItem* existingItem(Integer Index) const;
    /** A new item (a spare one during a load) at index; Made tells whether it was made now. */
    TCatalogItem* insertNew(size_t index, Integer ID, bool* Made = nullptr);

    TCatalogItemClass itemClass_;
    bool itemsClearAsNew_ = false;
    struct SpareItems;
    /** While a load of a list whose items clear as new runs: the items held before it. */
    SpareItems* spares_ = nullptr;
    std::vector<std::unique_ptr<TCatalogItem>, TRecordAllocator<std::unique_ptr<TCatalogItem>>>
        items_;
    /** The items ResetCountKeepingItems set aside, in ascending ID order, until the next load. */
    std::vector<std::unique_ptr<TCatalogItem>, TRecordAllocator<std::unique_ptr<TCatalogItem>>>
        setAside_;
};
