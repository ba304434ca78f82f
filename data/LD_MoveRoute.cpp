/*
 * Converts a move route between its stored byte block and a list of step objects. Data and
 * DataSize are what the record's chunks read and write; after a load the steps are either decoded
 * into steps_ or, if the bytes are already in the form this code writes, held undecoded in kept_.
 * Saving rebuilds Data from whichever of the two holds the route. While kept_ has bytes it takes
 * precedence, so steps_ may be edited only after kept_ has been decoded and emptied.
 */
#include "data/LD_MoveRoute.h"

#include "data/StreamUtils.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/Format.h"
#include "vcl/core/MemoryStream.h"
#include "vcl/core/RtlConsts.h"

#include <algorithm>
#include <array>

namespace {

// Step codes that carry more than their code.
constexpr Integer stepSwitchOn = 32;
constexpr Integer stepSwitchOff = 33;
constexpr Integer stepGraphic = 34;
constexpr Integer stepSound = 35;

// Indexed by step code: entries 32 to 35 are the names of the four codes above. A name inserted in
// the middle would shift all later ones.
constexpr std::array<const char*, 42> moveCommandNames = {
    "上移",         "右移",          "下移",        "左移",         "右上移动",     "右下移动",
    "左下移动",     "左上移动",      "随机移动",    "靠近玩家",     "远离玩家",     "前进一步",
    "面上",         "面右",          "面下",        "面左",         "右转 90度",    "左转 90度",
    "旋转 180度",   "左右旋转 90度", "随机转向",    "转向玩家",     "背对玩家",     "等待",
    "跳跃",         "著地",          "方向固定 ON", "方向固定 OFF", "提升速度",     "降低速度",
    "提高移动频率", "降低移动频率",  "开关 ON",     "开关 OFF",     "选择图像...",  "播放 SE...",
    "穿透 ON",      "穿透 OFF",      "动画 OFF",    "动画 ON",      "降低不透明度", "提高不透明度",
};

[[noreturn]] void listIndexError(Integer Index) {
    throw EListError(Format(SListIndexError, {Index}));
}

} // namespace

// An unknown code leaves Text empty instead of raising an error.
void GetMoveCommandName(Integer Code, String& Text) {
    Text.clear();
    if (Code >= 0 && Code < static_cast<Integer>(moveCommandNames.size())) {
        Text = ansiFromUtf8(moveCommandNames[static_cast<size_t>(Code)]);
    }
}

// ---- TVekMoveRouteItem ----

void TVekMoveRouteItem::LoadFromStream(TStream* Stream) {
    readInMemory(Stream, [this](TByteReader& reader) { loadStep(reader); });
}

// The reset comes first because only the fields belonging to the code are read; a reused object
// would otherwise keep an old switch or sound. The values 32, 5 give Code 32 and SwitchID 5.
void TVekMoveRouteItem::loadStep(TByteReader& reader) {
    *this = TVekMoveRouteItem();
    Code = static_cast<Integer>(reader.ReadVarInt());
    switch (Code) {
    case stepSwitchOn:
    case stepSwitchOff:
        SwitchID = static_cast<Integer>(reader.ReadVarInt());
        break;
    case stepGraphic:
        reader.ReadVarString(GraphicName);
        GraphicIndex = static_cast<Integer>(reader.ReadVarInt());
        break;
    case stepSound:
        reader.ReadVarString(SoundName);
        Volume = static_cast<Integer>(reader.ReadVarInt());
        Tempo = static_cast<Integer>(reader.ReadVarInt());
        Balance = static_cast<Integer>(reader.ReadVarInt());
        break;
    default:
        break;
    }
}

// Has to write the same values in the same order as loadStep. A step stores no length, so one
// value too many or too few would make the reader take the rest of the route for the wrong codes.
// isCanonicalRoute knows the same layout and has to change with both.
void TVekMoveRouteItem::saveStep(TByteWriter& writer) const {
    writer.WriteVarInt(static_cast<Cardinal>(Code));
    switch (Code) {
    case stepSwitchOn:
    case stepSwitchOff:
        writer.WriteVarInt(static_cast<Cardinal>(SwitchID));
        break;
    case stepGraphic:
        writer.WriteVarString(GraphicName);
        writer.WriteVarInt(static_cast<Cardinal>(GraphicIndex));
        break;
    case stepSound:
        writer.WriteVarString(SoundName);
        writer.WriteVarInt(static_cast<Cardinal>(Volume));
        writer.WriteVarInt(static_cast<Cardinal>(Tempo));
        writer.WriteVarInt(static_cast<Cardinal>(Balance));
        break;
    default:
        break;
    }
}

void TVekMoveRouteItem::SaveToStream(TStream* Stream) const {
    TByteBuffer bytes;
    TByteWriter writer(bytes);
    saveStep(writer);
    Stream->WriteBuffer(bytes.data(), static_cast<Int64>(bytes.size()));
}

// ---- TVekMoveRoute ----

TVekMoveRoute::TVekMoveRoute() {
    Clear();
}

TVekMoveRouteItem* TVekMoveRoute::GetItem(Integer Index) const {
    if (Index < 0 || Index >= Count()) {
        listIndexError(Index);
    }
    return steps_[static_cast<size_t>(Index)].get();
}

TVekMoveRouteItem* TVekMoveRoute::Add(std::unique_ptr<TVekMoveRouteItem> Step) {
    return Insert(Count(), std::move(Step));
}

TVekMoveRouteItem* TVekMoveRoute::Insert(Integer Index, std::unique_ptr<TVekMoveRouteItem> Step) {
    // Index may equal Count() here, which appends; GetItem and Delete refuse that value.
    if (Index < 0 || Index > Count()) {
        listIndexError(Index);
    }
    // Taken before the move, which leaves Step empty. The route owns the step from then on and the
    // caller gets a plain pointer.
    TVekMoveRouteItem* step = Step.get();
    steps_.insert(steps_.begin() + Index, std::move(Step));
    return step;
}

void TVekMoveRoute::Delete(Integer Index) {
    if (Index < 0 || Index >= Count()) {
        listIndexError(Index);
    }
    // Destroys the step, so pointers to it from GetItem or Add become invalid.
    steps_.erase(steps_.begin() + Index);
}

void TVekMoveRoute::EncodeSteps() {
    // Undecoded bytes are already in the form saveStep would produce, so copying them gives the
    // same block without creating any steps.
    if (!kept_.empty()) {
        Data.assign(kept_.data(), kept_.data() + kept_.size());
        DataSize = static_cast<Integer>(Data.size());
        return;
    }
    // Encoded aside, then copied into the block the record keeps.
    thread_local TByteBuffer encoded;
    // The buffer outlives the call and still holds the previous route encoded on this thread.
    encoded.clear();
    TByteWriter writer(encoded);
    // The steps lie apart: all are asked for at once.
    for (const auto& step : steps_) {
        prefetchRecord(step.get());
    }
    for (const auto& step : steps_) {
        step->saveStep(writer);
    }
    Data.assign(encoded.data(), encoded.data() + encoded.size());
    DataSize = static_cast<Integer>(Data.size());
}

namespace {

/** True when the block is whole steps whose every code is in the form the route writes. */
bool isCanonicalRoute(const Byte* at, const Byte* end) {
    Cardinal value;
    auto skipString = [&] {
        // The length is compared with the bytes left before moving on, so the position cannot pass
        // the end: length 5 with 3 bytes left is refused.
        if (!readCanonicalVarInt(at, end, value) || value > static_cast<size_t>(end - at)) {
            return false;
        }
        at += value;
        return true;
    };
    while (at != end) {
        if (!readCanonicalVarInt(at, end, value)) {
            return false;
        }
        bool whole = true;
        switch (static_cast<Integer>(value)) {
        case stepSwitchOn:
        case stepSwitchOff:
            whole = skipCanonicalVarInt(at, end);
            break;
        case stepGraphic:
            whole = skipString() && skipCanonicalVarInt(at, end);
            break;
        case stepSound:
            whole = skipString() && skipCanonicalVarInt(at, end) && skipCanonicalVarInt(at, end) &&
                    skipCanonicalVarInt(at, end);
            break;
        // Any other code, known or not, is a step of its code alone, just as in loadStep and
        // saveStep.
        default:
            break;
        }
        if (!whole) {
            return false;
        }
    }
    return true;
}

} // namespace

void TVekMoveRoute::DecodeSteps() {
    // DataSize and Data come from separate chunks; never read beyond the block.
    const Int64 size = std::clamp<Int64>(DataSize, 0, static_cast<Int64>(Data.size()));
    const Byte* bytes = Data.data();
    // Holding the block is possible only when the route has no steps yet, because kept_ is
    // replaced, not extended. With a DataSize of 10 and 6 bytes in Data, only those 6 are looked
    // at.
    if (steps_.empty() && kept_.empty() && isCanonicalRoute(bytes, bytes + size)) {
        kept_.assign(bytes, static_cast<size_t>(size));
        return;
    }
    // Decoding appends, so steps still held as bytes have to be turned into objects first to stay
    // ahead of the new ones.
    decodeKept();
    TByteReader reader(bytes, static_cast<size_t>(size));
    decodeBlock(reader);
}

// Const because it changes only the form in which the steps are held. The reader points into
// kept_, so the bytes may be released only after decoding.
void TVekMoveRoute::decodeKeptBlock() const {
    TByteReader reader(kept_.data(), kept_.size());
    decodeBlock(reader);
    kept_.release();
}

void TVekMoveRoute::decodeBlock(TByteReader& reader) const {
    // Every step takes at least one byte.
    steps_.reserve(steps_.size() + reader.Left());
    while (!reader.AtEnd()) {
        auto step = std::make_unique<TVekMoveRouteItem>();
        step->loadStep(reader);
        steps_.push_back(std::move(step));
    }
}

// Replaces the route. Emptying both forms first keeps the new steps from being appended to the old
// ones. A negative Size counts as 0.
void TVekMoveRoute::SetData(const void* Bytes, Integer Size) {
    steps_.clear();
    kept_.clear();
    DataSize = std::max<Integer>(Size, 0);
    const auto* bytes = static_cast<const Byte*>(Bytes);
    Data.assign(bytes, bytes + DataSize);
    DecodeSteps();
}

// Encodes first, so Buffer reflects the current steps; the result is the number of bytes, not of
// steps.
Integer TVekMoveRoute::GetData(THeapBlock& Buffer) {
    EncodeSteps();
    Buffer = Data;
    return DataSize;
}

void TVekMoveRoute::DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean) {
    switch (ChunkID) {
    case 11:
        VarData.SetInteger(&DataSize, 0);
        break;
    case 12:
        VarData.SetHeap(&Data, DataSize);
        break;
    case 21:
        VarData.SetByte(&Repeat, 1);
        break;
    case 22:
        VarData.SetByte(&Skippable, 0);
        break;
    default:
        break;
    }
}

// All forms are emptied together: bytes left in kept_ would bring the old route back at the next
// EncodeSteps.
void TVekMoveRoute::Clear() {
    DataSize = 0;
    Data.clear();
    Repeat = 1;
    Skippable = 0;
    steps_.clear();
    kept_.clear();
}

void TVekMoveRoute::LoadFromBytes(TByteReader& Reader) {
    TCatalogBaseItem::LoadFromBytes(Reader);
    DecodeSteps();
}

// Works in two stages because the addresses of the steps are in the steps_ array: stage 0 asks for
// that array and the byte blocks, stage 1 reads it to ask for the steps.
void TVekMoveRoute::PrefetchForSave(Integer Stage) const {
    if (Stage == 0) {
        prefetchRecord(Data.data());
        prefetchRecord(kept_.data());
        prefetchObject(steps_.data(), steps_.size() * sizeof(steps_[0]));
    } else if (Stage == 1) {
        for (const auto& step : steps_) {
            prefetchRecord(step.get());
        }
    }
}

// Without encoding first, the record would be written with the Data of the last load or encoding,
// and later edits to the steps would be lost.
void TVekMoveRoute::SaveToStream(TStream* Stream) {
    EncodeSteps();
    TCatalogBaseItem::SaveToStream(Stream);
}
