#pragma once

#include "data/Catalog.h"

#include <cstddef>
#include <cstdint>
#include <vector>

/**
 * A field that every record of its class keeps at the same place: Field as DescribeField
 * gives it, with Data left null, and the field's distance from the record's start. Slots of
 * heap blocks, lists and records hold kind vkUnknown: those are asked for every time.
 */
struct TFieldSlot {
    Integer ChunkID = 0;
    TCatalogVarData Field;
    std::ptrdiff_t Offset = 0;

    /** Whether the field is reached through the slot (kinds integer, fixed, string, byte, double). */
    bool InPlace() const { return Field.Kind != vkUnknown; }
    /** The field in Record, a record of the slot's class. */
    void* FieldOf(TCatalogBaseItem& Record) const {
        return reinterpret_cast<Byte*>(&Record) + Offset;
    }
    /** The field's descriptor for Record. */
    TCatalogVarData For(TCatalogBaseItem& Record) const {
        TCatalogVarData result = Field;
        result.Data = FieldOf(Record);
        return result;
    }
};

/**
 * What the load and save of a record class need, probed once per class with Loading true:
 * the chunk ids it describes, ascending, and, for a class whose fields stay in place
 * (TCatalogBaseItem::FieldsInPlace), one slot per id with an index from chunk id to slot.
 */
struct TRecordLayout {
    std::vector<Integer> Ids;
    bool InPlace = false;
    std::vector<TFieldSlot> Slots;
    /** Chunk id -> slot index + 1; 0 (or an id past the end) for an id the class lacks. */
    std::vector<uint16_t> SlotOfId;

    /** The slot of a chunk id, or null for an id the class does not describe. */
    const TFieldSlot* SlotOf(Cardinal ChunkID) const {
        if (ChunkID >= SlotOfId.size() || SlotOfId[ChunkID] == 0) {
            return nullptr;
        }
        return &Slots[SlotOfId[ChunkID] - 1];
    }
};

/** The layout of the record's class, probed on the record the first time one is asked for. */
const TRecordLayout& recordLayoutOf(TCatalogBaseItem& Record);

/**
 * Raises EInvalidOperation unless DescribeField gives, for every slot in place, the field
 * the slot reaches in Record: the check of a class's promise that its fields stay in place,
 * made on every record the checked builds read or write.
 */
void checkFieldsInPlace(TCatalogBaseItem& Record, const TRecordLayout& Layout, Boolean Loading);
