#include "data/Catalog.h"

#include "data/BusyCursor.h"
#include "data/ByteSink.h"
#include "data/ClipboardBlock.h"
#include "data/FieldTable.h"
#include "data/StreamUtils.h"
#include "vcl/core/Endian.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/Format.h"
#include "vcl/core/List.h"
#include "vcl/core/MemoryStream.h"
#include "vcl/core/RtlConsts.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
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
 * Reads one field at the start of its chunk of Size bytes (the caller checked that they are
 * there). An owned object reads its chunk's payload and nothing after it: were it to read
 * on into the chunks that follow, its owner would read them again after it, at every level
 * of nesting, which takes time exponential in the depth on a hostile file.
 */
inline void readIntegerField(TByteReader& reader, void* Data) {
    // As the file's readers do, the value is read even from a chunk too short for it.
    *static_cast<Integer*>(Data) = static_cast<Integer>(reader.ReadVarInt());
}

inline void readByteField(const TByteReader& reader, void* Data, Cardinal size) {
    if (size == 1) {
        *static_cast<Byte*>(Data) = *reader.At();
    }
}

void readField(TByteReader& reader, const TCatalogVarData& VarData, void* Data, Cardinal size) {
    const Byte* at = reader.At();
    switch (VarData.Kind) {
    case vkInteger:
        readIntegerField(reader, Data);
        break;
    case vkFixed:
        if (static_cast<Int64>(size) == VarData.Size) {
            std::memcpy(Data, at, size);
        }
        break;
    case vkHeap:
        static_cast<THeapBlock*>(Data)->assign(at, at + size);
        break;
    case vkString:
        static_cast<String*>(Data)->assign(reinterpret_cast<const char*>(at), size);
        break;
    case vkList: {
        TByteReader chunk(at, size);
        static_cast<TCatalog*>(Data)->LoadFromBytes(chunk);
        break;
    }
    case vkRecord: {
        TByteReader chunk(at, size);
        static_cast<TCatalogBaseItem*>(Data)->LoadFromBytes(chunk);
        break;
    }
    case vkByte:
        readByteField(reader, Data, size);
        break;
    case vkDouble:
        if (static_cast<Int64>(size) == VarData.Size && size == sizeof(double)) {
            *static_cast<double*>(Data) = std::bit_cast<double>(getU64le(at));
        }
        break;
    default:
        break;
    }
}

// Under the address sanitizer, the build the tests run in, every record read or written
// through its class's field table is checked against DescribeField first.
constexpr bool checkFieldTables = QUESTLOOM_RECORD_POOL == 0;

void loadChunks(TCatalogBaseItem& record, TByteReader& reader) {
    // Only a class whose fields stay in place is probed here, in the middle of a load: the
    // probe asks DescribeField about every id, and some records take note of what they are
    // asked while they load.
    static const TRecordLayout generic;
    const TRecordLayout& layout = record.FieldsInPlace() ? recordLayoutOf(record) : generic;
    if (checkFieldTables && layout.InPlace) {
        checkFieldsInPlace(record, layout, true);
    }
    TCatalogVarData VarData;
    for (;;) {
        const Cardinal id = reader.ReadVarInt();
        if (id == 0) {
            break;
        }
        const Cardinal size = reader.ReadVarInt();
        const size_t start = reader.Consumed();
        reader.RequireLeft(size);
        if (layout.InPlace) {
            // The table knows every id the class describes; integers and bytes, the most
            // common fields, are read here.
            const TFieldSlot* slot = layout.SlotOf(id);
            if (slot == nullptr) {
                reader.SetConsumed(start + size);
                continue;
            }
            if (slot->Field.Kind == vkInteger) {
                readIntegerField(reader, slot->FieldOf(record));
                reader.SetConsumed(start + size);
                continue;
            }
            if (slot->Field.Kind == vkByte) {
                readByteField(reader, slot->FieldOf(record), size);
                reader.SetConsumed(start + size);
                continue;
            }
            if (slot->InPlace()) {
                readField(reader, slot->Field, slot->FieldOf(record), size);
                reader.SetConsumed(start + size);
                continue;
            }
        }
        // Reading uses the kind, the field and the size only.
        VarData.Kind = vkUnknown;
        VarData.Data = nullptr;
        VarData.Size = 0;
        // No record has an id past the last one written; asking about an id near the top
        // of the VarInt range would let a record's id arithmetic overflow.
        if (id <= static_cast<Cardinal>(lastChunkId)) {
            record.DescribeField(static_cast<Integer>(id), VarData, true);
        }
        readField(reader, VarData, VarData.Data, size);
        // Whatever the field read, the next chunk starts after this one.
        reader.SetConsumed(start + size);
    }
}

/** True when the field is left out of the file because it holds its default. */
inline bool isAtDefault(const TCatalogVarData& VarData, const void* Data) {
    switch (VarData.Kind) {
    case vkInteger:
        return *static_cast<const Integer*>(Data) == VarData.DefaultInt;
    case vkByte:
        return *static_cast<const Byte*>(Data) == VarData.DefaultByte;
    case vkDouble:
        return *static_cast<const double*>(Data) == VarData.DefaultDouble;
    case vkString:
        return VarData.SkipEmpty && static_cast<const String*>(Data)->empty();
    default:
        return false;
    }
}

void writeSized(TByteWriter& writer, const void* Data, Int64 Size) {
    writer.WriteVarInt(static_cast<Cardinal>(Size));
    writer.WriteBytes(Data, static_cast<size_t>(Size));
}

/**
 * A field of kind integer, fixed, string, byte or double with its chunk id, unless it holds
 * its default, as writeField writes it: through one piece of room taken for the longest form.
 */
inline void writeInPlaceField(TByteBuffer& bytes, Integer id, const TCatalogVarData& Field,
                              const void* Data) {
    if (isAtDefault(Field, Data)) {
        return;
    }
    if (Field.Kind == vkInteger) {
        constexpr size_t most = 2 * maxVarIntBytes + 1;
        Byte* const start = bytes.grow(most);
        Byte* const end = putCountedVarIntAt(putVarIntAt(start, static_cast<Cardinal>(id)),
                                             static_cast<Cardinal>(*static_cast<const Integer*>(Data)));
        bytes.shrinkBy(most - static_cast<size_t>(end - start));
        return;
    }
    Byte scratch[sizeof(double)];
    const void* from = Data;
    size_t size = 0;
    switch (Field.Kind) {
    case vkFixed:
    case vkByte:
        size = static_cast<size_t>(std::max<Integer>(Field.Size, 0));
        break;
    case vkDouble:
        putU64le(scratch, std::bit_cast<uint64_t>(*static_cast<const double*>(Data)));
        from = scratch;
        size = sizeof scratch;
        break;
    case vkString: {
        const auto* text = static_cast<const String*>(Data);
        from = text->data();
        size = text->size();
        break;
    }
    default:
        return;
    }
    const size_t most = 2 * maxVarIntBytes + size;
    Byte* const start = bytes.grow(most);
    Byte* at = putVarIntAt(putVarIntAt(start, static_cast<Cardinal>(id)), static_cast<Cardinal>(size));
    copyBytes(at, from, size);
    at += size;
    bytes.shrinkBy(most - static_cast<size_t>(at - start));
}

/** An owned list or record into the sink, its size in front. */
template <class Owned>
void writeOwned(TByteSinkStream& sink, Owned* object) {
    writeCountedPayload(sink, [&] { object->SaveToStream(&sink); });
}

void writeField(TByteSinkStream& sink, const TCatalogVarData& VarData, void* Data) {
    TByteWriter writer(sink.Bytes());
    switch (VarData.Kind) {
    case vkInteger:
        writer.WriteVarInt(static_cast<Cardinal>(*static_cast<const Integer*>(Data)), true);
        break;
    case vkFixed:
    case vkByte:
        writeSized(writer, Data, std::max<Integer>(VarData.Size, 0));
        break;
    case vkDouble: {
        Byte bytes[sizeof(double)];
        putU64le(bytes, std::bit_cast<uint64_t>(*static_cast<const double*>(Data)));
        writeSized(writer, bytes, sizeof bytes);
        break;
    }
    case vkHeap: {
        // Size comes from the record's count field, which a damaged file can set apart
        // from the block it read; never write past the block.
        const auto* block = static_cast<const THeapBlock*>(Data);
        writeSized(writer, block->data(),
                   std::clamp<Int64>(VarData.Size, 0, static_cast<Int64>(block->size())));
        break;
    }
    case vkString:
        writer.WriteVarString(*static_cast<const String*>(Data));
        break;
    case vkList:
        writeOwned(sink, static_cast<TCatalog*>(Data));
        break;
    case vkRecord:
        writeOwned(sink, static_cast<TCatalogBaseItem*>(Data));
        break;
    default:
        break;
    }
}

} // namespace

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

namespace {

/**
 * An item a list load has just made: its constructor cleared it, so its own load need not
 * clear it again. Only the item's own LoadFromStream takes the mark.
 */
thread_local const TCatalogBaseItem* newItemLoading = nullptr;

} // namespace

void TCatalogBaseItem::LoadFromStream(TStream* Stream) {
    readInMemory(Stream, [this](TByteReader& reader) { LoadFromBytes(reader); });
}

void TCatalogBaseItem::LoadFromBytes(TByteReader& Reader) {
    RecordDepthGuard depth;
    if (newItemLoading == this) {
        newItemLoading = nullptr;
    } else {
        Clear();
    }
    loadChunks(*this, Reader);
}

void TCatalogBaseItem::SaveToStream(TStream* Stream) {
    encodeThroughSink(Stream, [this](TByteSinkStream& sink) {
        const TRecordLayout& layout = recordLayoutOf(*this);
        if (checkFieldTables && layout.InPlace) {
            checkFieldsInPlace(*this, layout, false);
        }
        TCatalogVarData VarData;
        for (size_t i = 0; i < layout.Ids.size(); ++i) {
            const Integer id = layout.Ids[i];
            if (layout.InPlace && layout.Slots[i].InPlace()) {
                const TFieldSlot& slot = layout.Slots[i];
                writeInPlaceField(sink.Bytes(), id, slot.Field, slot.FieldOf(*this));
                continue;
            }
            // Every setter sets all the rest.
            VarData.Kind = vkUnknown;
            DescribeField(id, VarData, false);
            if (VarData.Kind >= vkUnknown || isAtDefault(VarData, VarData.Data)) {
                continue;
            }
            TByteWriter(sink.Bytes()).WriteVarInt(static_cast<Cardinal>(id));
            writeField(sink, VarData, VarData.Data);
        }
        TByteWriter(sink.Bytes()).WriteVarInt(0);
    });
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

/** The items a load may read into, in ascending ID order; taken ones are left null. */
struct TCatalog::SpareItems {
    std::vector<std::unique_ptr<TCatalogItem>, TRecordAllocator<std::unique_ptr<TCatalogItem>>>
        items;
    /** The items' IDs, which stay when an item is taken. */
    std::vector<Integer, TRecordAllocator<Integer>> ids;
    size_t next = 0;

    /** Fills ids once items holds the spares. */
    void indexIDs() {
        ids.reserve(items.size());
        for (const auto& item : items) {
            ids.push_back(item->ID);
        }
    }
    /** The spare of that ID, or null. */
    std::unique_ptr<TCatalogItem> take(Integer ID) {
        // A load asks for IDs in ascending order but for a file listing them otherwise.
        while (next < ids.size() && ids[next] < ID) {
            ++next;
        }
        if (next < ids.size() && ids[next] == ID) {
            return std::move(items[next++]);
        }
        const auto at = std::lower_bound(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(next), ID);
        if (at != ids.begin() + static_cast<std::ptrdiff_t>(next) && *at == ID) {
            return std::move(items[static_cast<size_t>(at - ids.begin())]);
        }
        return nullptr;
    }
};

TCatalog::~TCatalog() {
    Clear();
}

std::unique_ptr<TCatalogItem> TCatalog::createItem(Integer ID) {
    return itemClass_(ID);
}

TCatalogItem* TCatalog::insertNew(size_t index, Integer ID, bool* Made) {
    std::unique_ptr<TCatalogItem> item;
    if (spares_ != nullptr) {
        item = spares_->take(ID);
    }
    if (item == nullptr) {
        item = createItem(ID);
        if (Made != nullptr) {
            *Made = true;
        }
    }
    TCatalogItem* result = item.get();
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
    return result;
}

void TCatalog::Clear() {
    items_.clear();
    setAside_.clear();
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
    if (items_.empty() || ID > items_.back()->ID) {
        return nullptr;
    }
    // Dense tables hold ID at index ID - 1.
    if (ID >= 1 && ID <= Count() && items_[static_cast<size_t>(ID - 1)]->ID == ID) {
        return items_[static_cast<size_t>(ID - 1)].get();
    }
    const auto at = std::lower_bound(items_.begin(), items_.end(), ID,
                                     [](const auto& item, Integer id) { return item->ID < id; });
    return at != items_.end() && (*at)->ID == ID ? at->get() : nullptr;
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
    if (itemsClearAsNew_) {
        // The items of IDs 1..N it holds are cleared in place; the others go.
        decltype(items_) kept;
        kept.reserve(static_cast<size_t>(std::max<Integer>(N, 0)));
        size_t next = 0;
        for (Integer ID = 1; ID <= N; ++ID) {
            while (next < items_.size() && items_[next]->ID < ID) {
                ++next;
            }
            if (next < items_.size() && items_[next]->ID == ID) {
                kept.push_back(std::move(items_[next++]));
                kept.back()->Clear();
            } else {
                kept.push_back(createItem(ID));
            }
        }
        items_.swap(kept);
        return;
    }
    Clear();
    items_.reserve(static_cast<size_t>(std::max<Integer>(N, 0)));
    for (Integer ID = 1; ID <= N; ++ID) {
        ItemByID(ID);
    }
}

void TCatalog::ResetCountKeepingItems(Integer N) {
    if (itemsClearAsNew_) {
        const auto beyond =
            std::partition_point(items_.begin(), items_.end(),
                                 [N](const auto& item) { return item->ID <= N; });
        if (beyond != items_.end()) {
            const bool appendable =
                setAside_.empty() || setAside_.back()->ID < (*beyond)->ID;
            setAside_.insert(setAside_.end(), std::make_move_iterator(beyond),
                             std::make_move_iterator(items_.end()));
            items_.erase(beyond, items_.end());
            if (!appendable) {
                std::stable_sort(setAside_.begin(), setAside_.end(),
                                 [](const auto& a, const auto& b) { return a->ID < b->ID; });
            }
        }
    }
    ResetCount(N);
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
    readInMemory(Stream, [this](TByteReader& reader) { LoadFromBytes(reader); });
}

void TCatalog::LoadFromBytes(TByteReader& Reader) {
    if (itemsClearAsNew_) {
        loadIntoHeldItems(Reader);
        return;
    }
    Clear();
    try {
        const Cardinal n = Reader.ReadVarInt();
        // Every item takes at least two bytes: its ID and its record's end marker.
        Reader.RequireLeft(2 * static_cast<Int64>(n));
        LoadItemRecords(Reader, n);
    } catch (...) {
        Clear();
        throw;
    }
}

void TCatalog::loadIntoHeldItems(TByteReader& Reader) {
    try {
        const Cardinal n = Reader.ReadVarInt();
        // Every item takes at least two bytes: its ID and its record's end marker.
        Reader.RequireLeft(2 * static_cast<Int64>(n));
        // While the file lists the IDs of the items held (then of those set aside) in their
        // order, each is read into in place: its load clears it first.
        size_t k = 0;
        size_t nextAside = 0;
        for (; k < n; ++k) {
            const size_t before = Reader.Consumed();
            const Integer ID = static_cast<Integer>(Reader.ReadVarInt());
            TCatalogItem* item = nullptr;
            if (k < items_.size()) {
                item = items_[k]->ID == ID ? items_[k].get() : nullptr;
            } else if (nextAside < setAside_.size() && setAside_[nextAside]->ID == ID &&
                       (items_.empty() || items_.back()->ID < ID)) {
                items_.push_back(std::move(setAside_[nextAside++]));
                item = items_.back().get();
            }
            if (item == nullptr) {
                Reader.SetConsumed(before);
                break;
            }
            item->LoadFromBytes(Reader);
        }
        if (k < n) {
            // Any other order: the rest of the items held and set aside become the spares
            // of the general load, in ascending ID order.
            SpareItems spares;
            spares.items.reserve(items_.size() - k + setAside_.size() - nextAside);
            std::merge(std::make_move_iterator(items_.begin() + static_cast<std::ptrdiff_t>(k)),
                       std::make_move_iterator(items_.end()),
                       std::make_move_iterator(setAside_.begin() +
                                               static_cast<std::ptrdiff_t>(nextAside)),
                       std::make_move_iterator(setAside_.end()), std::back_inserter(spares.items),
                       [](const auto& a, const auto& b) { return a->ID < b->ID; });
            spares.indexIDs();
            items_.resize(k);
            setAside_.clear();
            spares_ = &spares;
            LoadItemRecords(Reader, static_cast<Cardinal>(n - k));
            spares_ = nullptr;
        } else {
            items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(k), items_.end());
        }
        setAside_.clear();
    } catch (...) {
        spares_ = nullptr;
        Clear();
        throw;
    }
}

void TCatalog::LoadItemRecords(TByteReader& Reader, Cardinal Count) {
    // Items set aside by ResetCountKeepingItems are read into before any is made anew.
    SpareItems aside;
    struct SparesScope {
        TCatalog& list;
        bool own;
        ~SparesScope() {
            if (own) {
                list.spares_ = nullptr;
            }
        }
    } scope{*this, spares_ == nullptr && !setAside_.empty()};
    if (scope.own) {
        aside.items = std::move(setAside_);
        setAside_.clear();
        aside.indexIDs();
        spares_ = &aside;
    }
    // Files list their items in ascending ID order, and an item loaded into a list that
    // keeps its items is found by a search. Any other order switches to a table of the IDs
    // and a sort at the end, so that a file of descending IDs takes no quadratic time.
    std::unordered_map<Integer, TCatalogItem*> byID;
    bool indexed = false;
    bool sorted = true;
    items_.reserve(items_.size() + Count);
    for (Cardinal k = 0; k < Count; ++k) {
        const Integer ID = static_cast<Integer>(Reader.ReadVarInt());
        TCatalogItem* item = nullptr;
        bool made = false;
        if (!indexed) {
            if (items_.empty() || ID > items_.back()->ID) {
                item = insertNew(items_.size(), ID, &made);
            } else if (TCatalogItem* existing = FindID(ID)) {
                item = existing;
            } else {
                indexed = true;
                byID.reserve(items_.size() + (Count - k));
                for (const auto& held : items_) {
                    byID.emplace(held->ID, held.get());
                }
            }
        }
        if (item == nullptr) {
            auto [at, isNew] = byID.try_emplace(ID, nullptr);
            if (isNew) {
                sorted = sorted && (items_.empty() || ID > items_.back()->ID);
                at->second = insertNew(items_.size(), ID, &made);
            }
            item = at->second;
        }
        newItemLoading = made ? item : nullptr;
        try {
            item->LoadFromBytes(Reader);
        } catch (...) {
            newItemLoading = nullptr;
            throw;
        }
        newItemLoading = nullptr;
    }
    if (!sorted) {
        std::sort(items_.begin(), items_.end(),
                  [](const auto& a, const auto& b) { return a->ID < b->ID; });
    }
}

void TCatalog::PrefetchForSave(Integer Stage) const {
    if (Stage == 0) {
        prefetchObject(items_.data(), items_.size() * sizeof(items_[0]));
        return;
    }
    for (const auto& item : items_) {
        if (Stage == 1) {
            prefetchRecord(item.get());
        } else {
            item->PrefetchForSave(Stage - 2);
        }
    }
}

void TCatalog::SaveToStream(TStream* Stream) {
    encodeThroughSink(Stream, [this](TByteSinkStream& sink) {
        TByteWriter(sink.Bytes()).WriteVarInt(static_cast<Cardinal>(Count()));
        // The items and what they own lie apart. While one is written, the item `spacing`
        // places ahead is asked for its last stage, the one twice as far for the stage
        // before, and so on, out to the item's own first line (stage -1): each stage finds
        // the memory the stage before asked for. Six stages reach the deepest records saved
        // in bulk, map events (the event, its list of pages, a page, the page's blocks and
        // lists, its script lines and move steps).
        constexpr size_t spacing = 2;
        constexpr Integer stages = 6;
        const size_t count = items_.size();
        auto ask = [&](size_t index, Integer stage) {
            if (index < count) {
                if (stage < 0) {
                    prefetchRecord(items_[index].get());
                } else {
                    items_[index]->PrefetchForSave(stage);
                }
            }
        };
        // A short list (an event's pages) is left to its owner's prefetching. In a longer one
        // the first items get their stages in order before the walk starts.
        const bool ahead = count > 2 * spacing;
        for (Integer stage = -1; ahead && stage < stages; ++stage) {
            const size_t from = static_cast<size_t>(stages - 1 - stage) * spacing + spacing;
            for (size_t i = 0; i < std::min(from, count); ++i) {
                ask(i, stage);
            }
        }
        for (size_t i = 0; i < count; ++i) {
            for (Integer stage = -1; ahead && stage < stages; ++stage) {
                ask(i + static_cast<size_t>(stages - stage) * spacing, stage);
            }
            TCatalogItem* item = items_[i].get();
            TByteWriter(sink.Bytes()).WriteVarInt(static_cast<Cardinal>(item->ID));
            item->SaveToStream(&sink);
        }
    });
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
