#include "data/Catalog.h"

#include "data/BusyCursor.h"
#include "data/ClipboardBlock.h"
#include "data/StreamUtils.h"
#include "vcl/core/Endian.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/Format.h"
#include "vcl/core/List.h"
#include "vcl/core/MemoryStream.h"
#include "vcl/core/RtlConsts.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <typeindex>
#include <unordered_map>

namespace {

// The highest chunk id a record writes, and the highest ID a clipboard paste creates.
constexpr Integer lastChunkId = 999;
constexpr Int64 lastPastedId = 5000;

// Records may hold lists whose items hold lists of the same kind, so the input decides how
// deep a load goes. No record of the project nests anywhere near this deep.
constexpr int maxRecordDepth = 64;

class RecordDepthGuard {
public:
    RecordDepthGuard() {
        if (depth_ >= maxRecordDepth) {
            throw EReadError(SReadError);
        }
        ++depth_;
    }
    ~RecordDepthGuard() { --depth_; }
    RecordDepthGuard(const RecordDepthGuard&) = delete;
    RecordDepthGuard& operator=(const RecordDepthGuard&) = delete;

private:
    static thread_local int depth_;
};

thread_local int RecordDepthGuard::depth_ = 0;

[[noreturn]] void listIndexError(Integer Index) {
    throw EListError(Format(SListIndexError, {Index}));
}

/**
 * Lets an owned object read its chunk's payload and nothing after it. Were it to read on
 * into the chunks that follow, its owner would read them again after it, at every level of
 * nesting, which takes time exponential in the depth on a hostile file.
 */
template <class Load>
void loadOwned(TStream* Stream, Cardinal size, const Load& load) {
    if (auto* memory = dynamic_cast<TCustomMemoryStream*>(Stream)) {
        TBytesStream chunk(static_cast<const Byte*>(memory->Memory()) + memory->Position(), size);
        load(&chunk);
    } else {
        const String payload = Stream->readBytes(size);
        TBytesStream chunk(payload.data(), size);
        load(&chunk);
    }
}

void readField(TStream* Stream, const TCatalogVarData& VarData, Cardinal size) {
    switch (VarData.Kind) {
    case vkInteger:
        *static_cast<Integer*>(VarData.Data) = static_cast<Integer>(ReadVarInt(Stream));
        break;
    case vkFixed:
        if (static_cast<Int64>(size) == VarData.Size) {
            Stream->ReadBuffer(VarData.Data, size);
        }
        break;
    case vkHeap: {
        // The caller checked the size against the bytes left.
        auto* block = static_cast<THeapBlock*>(VarData.Data);
        block->resize(size);
        Stream->ReadBuffer(block->data(), size);
        break;
    }
    case vkString:
        *static_cast<String*>(VarData.Data) = Stream->readBytes(size);
        break;
    case vkList:
        loadOwned(Stream, size, [&](TStream* chunk) {
            static_cast<TCatalog*>(VarData.Data)->LoadFromStream(chunk);
        });
        break;
    case vkRecord:
        loadOwned(Stream, size, [&](TStream* chunk) {
            static_cast<TCatalogBaseItem*>(VarData.Data)->LoadFromStream(chunk);
        });
        break;
    case vkByte:
        if (size == 1) {
            *static_cast<Byte*>(VarData.Data) = Stream->readU8();
        }
        break;
    case vkDouble:
        if (static_cast<Int64>(size) == VarData.Size && size == sizeof(double)) {
            *static_cast<double*>(VarData.Data) = std::bit_cast<double>(Stream->readU64());
        }
        break;
    default:
        break;
    }
}

/** True when the field is left out of the file because it holds its default. */
bool isAtDefault(const TCatalogVarData& VarData) {
    switch (VarData.Kind) {
    case vkInteger:
        return *static_cast<const Integer*>(VarData.Data) == VarData.DefaultInt;
    case vkByte:
        return *static_cast<const Byte*>(VarData.Data) == VarData.DefaultByte;
    case vkDouble:
        return *static_cast<const double*>(VarData.Data) == VarData.DefaultDouble;
    case vkString:
        return VarData.SkipEmpty && static_cast<const String*>(VarData.Data)->empty();
    default:
        return false;
    }
}

void writeSized(TStream* Stream, const void* Data, Int64 Size) {
    WriteVarInt(Stream, static_cast<Cardinal>(Size));
    Stream->WriteBuffer(Data, Size);
}

void writeField(TStream* Stream, const TCatalogVarData& VarData) {
    switch (VarData.Kind) {
    case vkInteger:
        WriteVarInt(Stream, static_cast<Cardinal>(*static_cast<const Integer*>(VarData.Data)),
                    true);
        break;
    case vkFixed:
    case vkByte:
        writeSized(Stream, VarData.Data, std::max<Integer>(VarData.Size, 0));
        break;
    case vkDouble: {
        Byte bytes[sizeof(double)];
        putU64le(bytes, std::bit_cast<uint64_t>(*static_cast<const double*>(VarData.Data)));
        writeSized(Stream, bytes, sizeof bytes);
        break;
    }
    case vkHeap: {
        // Size comes from the record's count field, which a damaged file can set apart
        // from the block it read; never write past the block.
        const auto* block = static_cast<const THeapBlock*>(VarData.Data);
        writeSized(Stream, block->data(),
                   std::clamp<Int64>(VarData.Size, 0, static_cast<Int64>(block->size())));
        break;
    }
    case vkString:
        WriteVarString(Stream, *static_cast<const String*>(VarData.Data));
        break;
    case vkList:
    case vkRecord: {
        // The size precedes the payload, so the owned object is written aside first.
        TMemoryStream scratch;
        if (VarData.Kind == vkList) {
            static_cast<TCatalog*>(VarData.Data)->SaveToStream(&scratch);
        } else {
            static_cast<TCatalogBaseItem*>(VarData.Data)->SaveToStream(&scratch);
        }
        writeSized(Stream, scratch.Memory(), scratch.Size());
        break;
    }
    default:
        break;
    }
}

/**
 * The chunk ids a record class describes, probed once per class with Loading true. Saving
 * asks only these ids (still in ascending order) instead of all 999, which keeps a save of
 * a record proportional to its fields.
 */
const std::vector<Integer>& describedIds(TCatalogBaseItem& record) {
    thread_local std::unordered_map<std::type_index, std::vector<Integer>> cache;
    const auto found = cache.find(typeid(record));
    if (found != cache.end()) {
        return found->second;
    }
    std::vector<Integer> ids;
    TCatalogVarData VarData;
    for (Integer id = 1; id <= lastChunkId; ++id) {
        VarData.reset();
        record.DescribeField(id, VarData, true);
        if (VarData.Kind < vkUnknown) {
            ids.push_back(id);
        }
    }
    return cache.emplace(typeid(record), std::move(ids)).first->second;
}

} // namespace

// ---- TCatalogVarData ----

void TCatalogVarData::SetField(Byte AKind, void* AData, Integer ASize) {
    Kind = AKind;
    Data = AData;
    Size = ASize;
    DefaultInt = 2147483647;
}

void TCatalogVarData::SetInteger(Integer* AData, Integer ADefault) {
    SetField(vkInteger, AData, 0);
    DefaultInt = ADefault;
}

void TCatalogVarData::SetByte(Byte* AData, Byte ADefault) {
    SetField(vkByte, AData, 1);
    DefaultByte = ADefault;
}

void TCatalogVarData::SetString(String* AData, Boolean ASkipEmpty) {
    SetField(vkString, AData, 0);
    SkipEmpty = ASkipEmpty;
}

void TCatalogVarData::SetDouble(double* AData, double ADefault) {
    SetField(vkDouble, AData, sizeof(double));
    DefaultDouble = ADefault;
}

// ---- TCatalogBaseItem ----

TCatalogBaseItem::~TCatalogBaseItem() = default;

void TCatalogBaseItem::Assign(TCatalogBaseItem* Source) {
    if (Source == nullptr || Source == this) {
        return;
    }
    Clear();
    TMemoryStream scratch;
    Source->SaveToStream(&scratch);
    scratch.SetPosition(0);
    LoadFromStream(&scratch);
}

void TCatalogBaseItem::LoadFromStream(TStream* Stream) {
    RecordDepthGuard depth;
    Clear();
    TCatalogVarData VarData;
    for (;;) {
        const Cardinal id = ReadVarInt(Stream);
        if (id == 0) {
            break;
        }
        const Cardinal size = ReadVarInt(Stream);
        const Int64 p = Stream->Position();
        requireBytesLeft(Stream, size);
        VarData.reset();
        // No record has an id past the last one written; asking about an id near the top
        // of the VarInt range would let a record's id arithmetic overflow.
        if (id <= static_cast<Cardinal>(lastChunkId)) {
            DescribeField(static_cast<Integer>(id), VarData, true);
        }
        readField(Stream, VarData, size);
        // Whatever the field read, the next chunk starts after this one.
        Stream->SetPosition(p + size);
    }
}

void TCatalogBaseItem::SaveToStream(TStream* Stream) {
    TCatalogVarData VarData;
    for (Integer id : describedIds(*this)) {
        VarData.reset();
        DescribeField(id, VarData, false);
        if (VarData.Kind >= vkUnknown || isAtDefault(VarData)) {
            continue;
        }
        WriteVarInt(Stream, static_cast<Cardinal>(id));
        writeField(Stream, VarData);
    }
    WriteVarInt(Stream, 0);
}

Boolean TCatalogBaseItem::PasteFromClipboard(Integer Format) {
    const std::optional<String> block = takeClipboardBlock(Format);
    if (!block) {
        return false;
    }
    // The record count is not read: the block holds this one record.
    const ClipboardBlockView view = decodeClipboardBlock(*block);
    TBytesStream scratch(view.Payload.data(), static_cast<Int64>(view.Payload.size()));
    LoadFromStream(&scratch);
    return true;
}

void TCatalogBaseItem::CopyToClipboard(Integer Format) {
    TMemoryStream scratch;
    SaveToStream(&scratch);
    putClipboardBlock(Format, scratch, 1);
}

// ---- TCatalogItem ----

void TCatalogItem::Clear() {
    Name.clear();
}

// ---- TCatalog ----

TCatalog::~TCatalog() {
    Clear();
}

std::unique_ptr<TCatalogItem> TCatalog::createItem(Integer ID) {
    return itemClass_(ID);
}

TCatalogItem* TCatalog::insertNew(size_t index, Integer ID) {
    auto item = createItem(ID);
    TCatalogItem* result = item.get();
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
    return result;
}

void TCatalog::Clear() {
    items_.clear();
}

TCatalogItem* TCatalog::GetItem(Integer Index) const {
    if (Index < 0) {
        listIndexError(Index);
    }
    if (Index >= Count()) {
        return nullptr;
    }
    return items_[static_cast<size_t>(Index)].get();
}

TCatalogItem* TCatalog::existingItem(Integer Index) const {
    TCatalogItem* item = GetItem(Index);
    if (item == nullptr) {
        listIndexError(Index);
    }
    return item;
}

TCatalogItem* TCatalog::FindID(Integer ID) const {
    if (!items_.empty() && ID > items_.back()->ID) {
        return nullptr;
    }
    // Dense tables hold ID at index ID - 1.
    if (ID >= 1 && ID <= Count() && items_[static_cast<size_t>(ID - 1)]->ID == ID) {
        return items_[static_cast<size_t>(ID - 1)].get();
    }
    for (const auto& item : items_) {
        if (item->ID == ID) {
            return item.get();
        }
    }
    return nullptr;
}

TCatalogItem* TCatalog::ItemByID(Integer ID) {
    if (items_.empty() || ID > items_.back()->ID) {
        return insertNew(items_.size(), ID);
    }
    // A search, not a walk: loading a table that keeps its items (the battle animations)
    // asks for every ID in turn.
    const auto at = std::lower_bound(items_.begin(), items_.end(), ID,
                                     [](const auto& item, Integer id) { return item->ID < id; });
    if ((*at)->ID == ID) {
        return at->get();
    }
    return insertNew(static_cast<size_t>(at - items_.begin()), ID);
}

TCatalogItem* TCatalog::AppendItem() {
    const Integer ID = items_.empty() ? 1 : items_.back()->ID + 1;
    return insertNew(items_.size(), ID);
}

TCatalogItem* TCatalog::InsertID(Integer ID) {
    if (!items_.empty() && ID <= items_.back()->ID) {
        for (size_t i = 0; i < items_.size(); ++i) {
            if (items_[i]->ID >= ID) {
                TCatalogItem* item = insertNew(i, ID);
                for (size_t k = i + 1; k < items_.size(); ++k) {
                    items_[k]->SetID(items_[k]->ID + 1);
                }
                return item;
            }
        }
    }
    return insertNew(items_.size(), ID);
}

void TCatalog::DeleteID(Integer ID) {
    for (size_t i = 0; i < items_.size(); ++i) {
        if (items_[i]->ID == ID) {
            items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void TCatalog::RemoveID(Integer ID) {
    for (size_t i = 0; i < items_.size(); ++i) {
        if (items_[i]->ID == ID) {
            items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
            for (size_t k = i; k < items_.size(); ++k) {
                items_[k]->SetID(items_[k]->ID - 1);
            }
            return;
        }
    }
}

void TCatalog::ResetCount(Integer N) {
    Clear();
    for (Integer ID = 1; ID <= N; ++ID) {
        ItemByID(ID);
    }
}

void TCatalog::ResetToFirstItem() {
    if (Count() == 1 && items_.front()->ID == 1) {
        items_.front()->Clear();
    } else {
        Clear();
        ItemByID(1);
    }
}

Boolean TCatalog::SetCount(Integer N) {
    TEditorHourglass hourglass; // a table of thousands of records takes a moment
    const Integer C = Count();
    for (Integer ID = C + 1; ID <= N; ++ID) {
        ItemByID(ID);
    }
    for (Integer ID = N + 1; ID <= C; ++ID) {
        DeleteID(ID);
    }
    return true;
}

void TCatalog::SortAndRenumber(TListSortCompare Compare) {
    // The class library's list sort, so items that compare equal end where stored projects
    // expect them; ownership moves over only once the order stands.
    TList order;
    order.SetCapacity(Count());
    for (const auto& item : items_) {
        order.Add(item.get());
    }
    order.Sort(Compare);
    for (auto& item : items_) {
        item.release();
    }
    for (Integer i = 0; i < order.Count(); ++i) {
        items_[static_cast<size_t>(i)].reset(static_cast<TCatalogItem*>(order.Items(i)));
        items_[static_cast<size_t>(i)]->SetID(i + 1);
    }
}

void TCatalog::LoadItem(Integer Index, TStream* Stream) {
    existingItem(Index)->LoadFromStream(Stream);
}

void TCatalog::SaveItem(Integer Index, TStream* Stream) {
    existingItem(Index)->SaveToStream(Stream);
}

void TCatalog::Assign(TCatalog* Source) {
    if (Source == nullptr || Source == this) {
        return;
    }
    Clear();
    for (const auto& item : Source->items_) {
        ItemByID(item->ID)->Assign(item.get());
    }
}

void TCatalog::LoadFromStream(TStream* Stream) {
    Clear();
    try {
        const Cardinal n = ReadVarInt(Stream);
        // Every item takes at least two bytes: its ID and its record's end marker.
        requireBytesLeft(Stream, 2 * static_cast<Int64>(n));
        for (Cardinal k = 0; k < n; ++k) {
            const Integer ID = static_cast<Integer>(ReadVarInt(Stream));
            ItemByID(ID)->LoadFromStream(Stream);
        }
    } catch (...) {
        Clear();
        throw;
    }
}

void TCatalog::SaveToStream(TStream* Stream) {
    WriteVarInt(Stream, static_cast<Cardinal>(Count()));
    for (const auto& item : items_) {
        WriteVarInt(Stream, static_cast<Cardinal>(item->ID));
        item->SaveToStream(Stream);
    }
}

Integer TCatalog::PasteFromClipboard(Integer Format, Integer StartIndex) {
    const std::optional<String> block = takeClipboardBlock(Format);
    if (!block) {
        return 0;
    }
    const ClipboardBlockView view = decodeClipboardBlock(*block);
    TBytesStream scratch(view.Payload.data(), static_cast<Int64>(view.Payload.size()));
    Integer pasted = 0;
    for (Integer k = 0; k < view.RecordCount; ++k) {
        const Int64 c = static_cast<Int64>(StartIndex) + k;
        if (c + 1 > lastPastedId) {
            break; // the rest lies beyond the last ID as well
        }
        ItemByID(static_cast<Integer>(c + 1));
        LoadItem(static_cast<Integer>(c), &scratch);
        ++pasted;
    }
    return pasted;
}

void TCatalog::CopyToClipboard(Integer Format, Integer StartIndex, Integer ACount) {
    TMemoryStream scratch;
    const Integer count = std::max(ACount, 0);
    for (Integer k = 0; k < count; ++k) {
        SaveItem(StartIndex + k, &scratch);
    }
    putClipboardBlock(Format, scratch, count);
}
