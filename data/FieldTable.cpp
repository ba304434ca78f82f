/*
 * Works out once per record class which chunk ids the class describes and where its simple fields
 * lie, so that loading and saving need not ask DescribeField about each id again. probeLayout
 * builds that layout from a sample record, recordLayoutOf caches it per thread by the record's
 * dynamic type, and checkFieldsInPlace compares a cached layout with what a given record answers.
 */
#include "data/FieldTable.h"

#include "vcl/core/Exceptions.h"

#include <array>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace {

// The highest chunk id a record writes.
constexpr Integer lastChunkId = 999;

bool isInPlaceKind(Byte Kind) {
    return Kind == vkInteger || Kind == vkFixed || Kind == vkString || Kind == vkByte ||
           Kind == vkDouble;
}

std::unique_ptr<TRecordLayout> probeLayout(TCatalogBaseItem& Record) {
    auto layout = std::make_unique<TRecordLayout>();
    layout->InPlace = Record.FieldsInPlace();
    TCatalogVarData VarData;
    for (Integer id = 1; id <= lastChunkId; ++id) {
        // The descriptor is reused for all ids, so it is cleared first to keep the previous id's
        // answer from showing through.
        VarData.reset();
        Record.DescribeField(id, VarData, true);
        if (VarData.Kind >= vkUnknown) {
            continue;
        }
        layout->Ids.push_back(id);
        if (!layout->InPlace) {
            continue;
        }
        // A slot is added for other kinds too, with its default Field, so that Slots and Ids keep
        // matching positions.
        TFieldSlot slot;
        slot.ChunkID = id;
        if (isInPlaceKind(VarData.Kind)) {
            slot.Field = VarData;
            slot.Field.Data = nullptr;
            slot.Offset = reinterpret_cast<const Byte*>(VarData.Data) -
                          reinterpret_cast<const Byte*>(&Record);
        }
        layout->Slots.push_back(slot);
    }
    if (layout->InPlace && !layout->Ids.empty()) {
        // Ids are ascending, so the last one sets the size. Ids 1, 3 and 7 give eight entries,
        // with 1, 2 and 3 stored at those places and 0 elsewhere.
        layout->SlotOfId.assign(static_cast<size_t>(layout->Ids.back()) + 1, 0);
        for (size_t i = 0; i < layout->Slots.size(); ++i) {
            layout->SlotOfId[static_cast<size_t>(layout->Slots[i].ChunkID)] =
                static_cast<uint16_t>(i + 1);
        }
    }
    return layout;
}

// NaN differs from itself, so two NaN defaults are matched explicitly; otherwise such a field
// would fail the check on an unchanged record.
bool sameField(const TCatalogVarData& A, const TCatalogVarData& B) {
    return A.Kind == B.Kind && A.Data == B.Data && A.Size == B.Size &&
           A.DefaultInt == B.DefaultInt && A.DefaultByte == B.DefaultByte &&
           (A.DefaultDouble == B.DefaultDouble ||
            (A.DefaultDouble != A.DefaultDouble && B.DefaultDouble != B.DefaultDouble)) &&
           A.SkipEmpty == B.SkipEmpty;
}

} // namespace

const TRecordLayout& recordLayoutOf(TCatalogBaseItem& Record) {
    // Asked for every record read or written: the classes seen are looked up by the address
    // of their type record in a small table before the map, which hashes their names.
    struct Known {
        const std::type_info* type = nullptr;
        const TRecordLayout* layout = nullptr;
    };
    constexpr size_t knownCount = 64;
    thread_local std::array<Known, knownCount> known;
    thread_local std::unordered_map<std::type_index, std::unique_ptr<TRecordLayout>> layouts;

    const std::type_info& type = typeid(Record);
    // Two types may fall on the same entry; the later one overwrites it, and the earlier is found
    // again through the map. The layouts are held by pointer and not erased, so a returned
    // reference stays valid while its thread lives.
    Known& slot = known[(reinterpret_cast<uintptr_t>(&type) >> 4) % knownCount];
    if (slot.type == &type) {
        return *slot.layout;
    }
    auto found = layouts.find(type);
    if (found == layouts.end()) {
        found = layouts.emplace(type, probeLayout(Record)).first;
    }
    slot = {&type, found->second.get()};
    return *found->second;
}

void checkFieldsInPlace(TCatalogBaseItem& Record, const TRecordLayout& Layout, Boolean Loading) {
    TCatalogVarData VarData;
    for (const TFieldSlot& slot : Layout.Slots) {
        if (!slot.InPlace()) {
            continue;
        }
        VarData.reset();
        Record.DescribeField(slot.ChunkID, VarData, Loading);
        if (!sameField(VarData, slot.For(Record))) {
            throw EInvalidOperation(std::string("Chunk ") + std::to_string(slot.ChunkID) + " of " +
                                    typeid(Record).name() + " is not kept in place");
        }
    }
}
