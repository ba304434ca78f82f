/*
 * Reads, writes and resets battle animations and the timings, frames and cells nested in them.
 * Each item lists its fields by chunk number in DescribeField, and loading and saving work through
 * that list. An animation also keeps the bytes of its last record: LoadFromBytes skips a record
 * that matches them, and SaveToStream writes them out again while EncodedStale is false. Code that
 * changes a field must therefore set that flag. During a load, keep flags stop Clear from
 * discarding frames and cells, so that the lists are read into existing objects.
 */
#include "data/LD_Animation.h"

#include "data/EditorMode.h"
#include "data/StreamUtils.h"

#include <cstring>

TVekAnimation* VekAnimation = nullptr;

// ---- TVekAnimationTimingItem ----

TVekAnimationTimingItem::TVekAnimationTimingItem(Integer AID) : TCatalogItem(AID) {
    Clear();
}

// Numbers without a case leave VarData untouched. The values given to SetInteger equal those Clear
// assigns, so change both together.
void TVekAnimationTimingItem::DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean) {
    switch (ChunkID) {
    case 1:
        VarData.SetInteger(&Frame, 0);
        break;
    case 2:
        VarData.SetRecord(&Sound);
        break;
    case 3:
        VarData.SetFixed(&FlashScope, 1);
        break;
    case 4:
        VarData.SetInteger(&FlashRed, 31);
        break;
    case 5:
        VarData.SetInteger(&FlashGreen, 31);
        break;
    case 6:
        VarData.SetInteger(&FlashBlue, 31);
        break;
    case 7:
        VarData.SetInteger(&FlashStrength, 31);
        break;
    case 8:
        VarData.SetInteger(&Shake, 0);
        break;
    default:
        break;
    }
}

void TVekAnimationTimingItem::Clear() {
    TCatalogItem::Clear();
    Frame = 0;
    Sound.Clear();
    FlashScope = 0;
    FlashRed = 31;
    FlashGreen = 31;
    FlashBlue = 31;
    FlashStrength = 31;
    Shake = 0;
}

// The cast holds because the constructor gives the catalogue this item class.
TVekAnimationTimingItem* TVekAnimationTiming::GetItem(Integer Index) const {
    return static_cast<TVekAnimationTimingItem*>(TCatalog::GetItem(Index));
}

// ---- TVekAnimationCellItem ----

TVekAnimationCellItem::TVekAnimationCellItem(Integer AID) : TCatalogItem(AID) {
    Clear();
}

void TVekAnimationCellItem::DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean) {
    switch (ChunkID) {
    case 1:
        VarData.SetByte(&Visible, 1);
        break;
    case 2:
        VarData.SetInteger(&CellIndex, 0);
        break;
    case 3:
        VarData.SetInteger(&X, 0);
        break;
    case 4:
        VarData.SetInteger(&Y, 0);
        break;
    case 5:
        VarData.SetInteger(&Zoom, 100);
        break;
    case 6:
        VarData.SetInteger(&Red, 100);
        break;
    case 7:
        VarData.SetInteger(&Green, 100);
        break;
    case 8:
        VarData.SetInteger(&Blue, 100);
        break;
    case 9:
        VarData.SetInteger(&Saturation, 100);
        break;
    case 10:
        VarData.SetInteger(&Transparency, 0);
        break;
    default:
        break;
    }
}

void TVekAnimationCellItem::Clear() {
    TCatalogItem::Clear();
    Visible = 1;
    CellIndex = 0;
    X = 0;
    Y = 0;
    Zoom = 100;
    Red = 100;
    Green = 100;
    Blue = 100;
    Saturation = 100;
    Transparency = 0;
}

TVekAnimationCellItem* TVekAnimationCell::GetItem(Integer Index) const {
    return static_cast<TVekAnimationCellItem*>(TCatalog::GetItem(Index));
}

// ---- TVekAnimationPatternItem ----

TVekAnimationPatternItem::TVekAnimationPatternItem(Integer AID) : TCatalogItem(AID) {
    Clear();
}

void TVekAnimationPatternItem::DescribeField(Integer ChunkID, TCatalogVarData& VarData,
                                             Boolean Loading) {
    if (ChunkID == 1) {
        VarData.SetList(&Cells);
        // Latches once the list is described during a load; descriptions for saving leave it
        // alone.
        cellsRead_ = cellsRead_ || (Loading && keepCells_);
    }
}

void TVekAnimationPatternItem::Clear() {
    TCatalogItem::Clear();
    if (!keepCells_) {
        Cells.Clear();
    }
}

// Clear runs inside the base load, so keepCells_ must be set beforehand. It is dropped on both
// exits, since a later Clear would otherwise leave old cells behind.
void TVekAnimationPatternItem::LoadFromBytes(TByteReader& Reader) {
    keepCells_ = true;
    cellsRead_ = false;
    try {
        TCatalogItem::LoadFromBytes(Reader);
    } catch (...) {
        keepCells_ = false;
        if (!cellsRead_) {
            Cells.Clear();
        }
        throw;
    }
    keepCells_ = false;
    if (!cellsRead_) {
        Cells.Clear();
    }
}

TVekAnimationPatternItem* TVekAnimationPattern::GetItem(Integer Index) const {
    return static_cast<TVekAnimationPatternItem*>(TCatalog::GetItem(Index));
}

// ---- TVekAnimationItem ----

TVekAnimationItem::TVekAnimationItem(Integer AID) : TCatalogItem(AID) {
    // Both flags already hold their false initialisers here, so this Clear creates the default
    // frames.
    Clear();
}

// Relies on frame IDs running from 1 to the count. Going from 20 to 22 creates IDs 21 and 22;
// going from 20 to 18 deletes 19 and 20. Only one of the two loops ever runs.
void TVekAnimationItem::SetFrameCount(Integer N) {
    const Integer C = Frames.Count();
    for (Integer ID = C + 1; ID <= N; ++ID) {
        Frames.ItemByID(ID);
    }
    for (Integer ID = N + 1; ID <= C; ++ID) {
        Frames.DeleteID(ID);
    }
    EncodedStale = true;
}

void TVekAnimationItem::DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean Loading) {
    switch (ChunkID) {
    case 1:
        VarData.SetString(&Name, true);
        break;
    case 2:
        VarData.SetString(&PictureName, true);
        break;
    case 3:
        VarData.SetByte(&LargeCells, 0);
        break;
    case 6:
        VarData.SetList(&Timings);
        break;
    case 9:
        VarData.SetFixed(&Scope, 1);
        break;
    case 10:
        VarData.SetFixed(&YPosition, 1);
        break;
    case 12:
        VarData.SetList(&Frames);
        // Set when the list is described, before its content is known to be good. A failure inside
        // the list therefore leaves the frames as far as they were read, while an earlier failure
        // brings back the default ones.
        framesRead_ = framesRead_ || (Loading && keepFrames_);
        break;
    default:
        break;
    }
}

void TVekAnimationItem::Clear() {
    TCatalogItem::Clear();
    PictureName.clear();
    LargeCells = 0;
    Timings.Clear();
    Scope = 0;
    YPosition = 2;
    if (!keepFrames_) {
        Frames.ResetCount(DefaultFrameCount);
    }
    Encoded.Clear();
    EncodedStale = true;
}

void TVekAnimationItem::loadFields(TByteReader& Reader) {
    // Remembered before reading moves the reader on, because the record's length is known only
    // afterwards.
    const Byte* start = Reader.At();
    // Clears first, which empties Encoded and leaves the animation stale until the end. The
    // frames stay until the frame list is read, which reads into them (and their cells);
    // without that list, or failing before it, the animation gets its 20 empty frames, as
    // Clear gives them.
    keepFrames_ = true;
    framesRead_ = false;
    try {
        TCatalogItem::LoadFromBytes(Reader);
    } catch (...) {
        keepFrames_ = false;
        if (!framesRead_) {
            Frames.ResetCount(DefaultFrameCount);
        }
        throw;
    }
    keepFrames_ = false;
    if (!framesRead_) {
        Frames.ResetCount(DefaultFrameCount);
    }
    // Exactly the record's bytes: a database holds thousands of animations.
    const size_t size = static_cast<size_t>(Reader.At() - start);
    Encoded.Clear();
    Encoded.Bytes().reserve(size);
    Encoded.WriteBuffer(start, static_cast<Int64>(size));
    // Comes last, so a failure anywhere above leaves the animation stale and its bytes unused.
    EncodedStale = false;
}

bool TVekAnimationItem::bytesHoldEncoded(const TByteReader& Reader) {
    const size_t size = static_cast<size_t>(Encoded.Size());
    // An empty copy never matches, and the length test comes first so that memcmp cannot run past
    // the end of the data.
    return size != 0 && Reader.Left() >= size &&
           std::memcmp(Reader.At(), Encoded.Memory(), size) == 0;
}

void TVekAnimationItem::LoadFromBytes(TByteReader& Reader) {
    // Passing over by the kept copy's length alone would misread every later record of a
    // file that someone else changed; comparing the bytes costs far less than decoding.
    if (!EncodedStale && bytesHoldEncoded(Reader)) {
        Reader.Take(static_cast<size_t>(Encoded.Size()));
        return;
    }
    loadFields(Reader);
}

void TVekAnimationItem::SaveToStream(TStream* Stream) {
    if (EncodedStale) {
        // Emptied first because encoding appends. If encoding fails, the flag stays set and the
        // next save starts over.
        Encoded.Clear();
        TCatalogItem::SaveToStream(&Encoded);
        EncodedStale = false;
    }
    Stream->WriteBuffer(Encoded.Memory(), Encoded.Size());
}

// ---- TVekAnimation ----

TVekAnimationItem* TVekAnimation::GetItem(Integer Index) const {
    return checkedItem<TVekAnimationItem>(TCatalog::GetItem(Index), "无效的战斗动画。");
}

TVekAnimationItem* TVekAnimation::FindItem(Integer ID) const {
    return checkedItem<TVekAnimationItem>(FindID(ID), "无效的战斗动画。");
}

namespace {

void markStale(TCatalog& table, Integer Index) {
    // Uses the base lookup instead of the checked one, so an index without an item is passed over.
    if (auto* item = static_cast<TVekAnimationItem*>(table.TCatalog::GetItem(Index))) {
        item->EncodedStale = true;
    }
}

} // namespace

void TVekAnimation::MarkAllStale() {
    for (Integer i = 0; i < Count(); ++i) {
        markStale(*this, i);
    }
}

void TVekAnimation::ResetCountKeepingItems(Integer N) {
    // Must come before the count changes, as it reaches only the items the list still counts.
    MarkAllStale();
    TCatalog::ResetCountKeepingItems(N);
}

void TVekAnimation::LoadItem(Integer Index, TStream* Stream) {
    markStale(*this, Index);
    TCatalog::LoadItem(Index, Stream);
    // The load has just cleared the flag, so it is set again; the next database load then decodes
    // this item.
    markStale(*this, Index);
}

void TVekAnimation::SaveItem(Integer Index, TStream* Stream) {
    // Forces SaveToStream to encode the current fields even if a change was not marked.
    markStale(*this, Index);
    TCatalog::SaveItem(Index, Stream);
    markStale(*this, Index);
}

void TVekAnimation::LoadFromBytes(TByteReader& Reader) {
    try {
        const Cardinal n = Reader.ReadVarInt();
        // Every item takes at least two bytes: its ID and its record's end marker.
        Reader.RequireLeft(2 * static_cast<Int64>(n));
        // The items with the highest IDs go first. Deleting the last item, rather than the
        // item whose ID is the count, also ends on a table with gaps in its IDs.
        while (static_cast<Int64>(Count()) > static_cast<Int64>(n)) {
            // With IDs 1, 2 and 5 and n = 2, this deletes ID 5; looking for ID 3, the count, would
            // find nothing and loop forever.
            DeleteID(TCatalog::GetItem(Count() - 1)->ID);
        }
        LoadItemRecords(Reader, n);
    } catch (...) {
        // Items already loaded go too, so no half-read table remains.
        Clear();
        throw;
    }
}
