/*
 * Holds the map tree in memory and moves it between the project's tree file and the catalogue. The
 * DescribeField methods bind chunk IDs to fields for both loading and saving. The catalogue holds
 * the items while TreeOrder only points at them, so every removal or reload has to take the
 * pointers out first. Loading discards the working copies of the open tree before it reads; saving
 * gathers all modified maps in memory, then writes maps and tree, and only afterwards removes
 * files and resets the change records.
 */
#include "data/LD_MapTree.h"

#include "data/EditorMode.h"
#include "data/LD_Map.h"
#include "data/StreamUtils.h"
#include "foundation/HelperUtils.h"
#include "foundation/RuntimeData.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/Endian.h"
#include "vcl/core/FileRoutines.h"
#include "vcl/core/Format.h"
#include "vcl/core/MemoryStream.h"
#include "vcl/core/RtlConsts.h"
#include "vcl/core/WholeFile.h"

#include <algorithm>
#include <unordered_set>

namespace {

constexpr const char* mapTreeHeader = "VekMapTree";
constexpr const char* invalidMapMessage = "无效的地图。";
constexpr const char* workingCopyFailedMessage =
    "无法保存项目：地图 %.4d 的工作副本缺失或已损坏。\r%s";

String treeFilePath() {
    return resolvePathCase(ProjectFolder + MapTreeFileName);
}

// Writing each value as little-endian bytes keeps the stored form independent of the host's byte
// order; -1 becomes four bytes of 255.
void putRect(std::array<Byte, 16>& bytes, const TRect& rect) {
    putU32le(&bytes[0], static_cast<uint32_t>(rect.Left));
    putU32le(&bytes[4], static_cast<uint32_t>(rect.Top));
    putU32le(&bytes[8], static_cast<uint32_t>(rect.Right));
    putU32le(&bytes[12], static_cast<uint32_t>(rect.Bottom));
}

TRect getRect(const std::array<Byte, 16>& bytes) {
    return Rect(getI32le(&bytes[0]), getI32le(&bytes[4]), getI32le(&bytes[8]),
                getI32le(&bytes[12]));
}

} // namespace

// ---- TVekEncountItem ----

TVekEncountItem::TVekEncountItem(Integer AID) : TCatalogItem(AID) {
    Clear();
}

void TVekEncountItem::DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean) {
    if (ChunkID == 1) {
        VarData.SetInteger(&TroopID, 0);
    }
}

void TVekEncountItem::Clear() {
    TCatalogItem::Clear();
    TroopID = 1;
}

TVekEncountItem* TVekEncount::GetItem(Integer Index) const {
    return static_cast<TVekEncountItem*>(TCatalog::GetItem(Index));
}

// ---- TVekMapTreeItem ----

TVekMapTreeItem::TVekMapTreeItem(Integer AID) : TCatalogItem(AID) {
    Clear();
}

// An unknown chunk ID binds no field. Loading matters only to chunk 51, whose stored form differs
// from the field it stands for.
void TVekMapTreeItem::DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean Loading) {
    switch (ChunkID) {
    case 1:
        VarData.SetString(&Name, true);
        break;
    case 2:
        VarData.SetInteger(&ParentID, 0);
        break;
    case 3:
        VarData.SetInteger(&Depth, 0);
        break;
    case 4:
        VarData.SetFixed(&ItemType, 1);
        break;
    case 5:
        VarData.SetInteger(&ScrollX, 0);
        break;
    case 6:
        VarData.SetInteger(&ScrollY, 0);
        break;
    case 7:
        VarData.SetByte(&Expanded, 0);
        break;
    case 11:
        VarData.SetFixed(&MusicMode, 1);
        break;
    case 12:
        VarData.SetRecord(&Music);
        break;
    case 21:
        VarData.SetFixed(&BackdropMode, 1);
        break;
    case 22:
        VarData.SetString(&BackdropName, true);
        break;
    case 31:
        VarData.SetFixed(&TeleportMode, 1);
        break;
    case 32:
        VarData.SetFixed(&EscapeMode, 1);
        break;
    case 33:
        VarData.SetFixed(&SaveMode, 1);
        break;
    case 41:
        VarData.SetList(&Encounters);
        break;
    case 44:
        // Clear sets the same 25, so a record without this chunk reads back as 25; the two values
        // must change together.
        VarData.SetInteger(&EncounterSteps, 25);
        break;
    case 51:
        // Saving fills the buffer from AreaRect here. Loading only binds the buffer, and
        // LoadFromBytes carries it over to AreaRect once the record has been read.
        if (!Loading) {
            putRect(areaRectBytes_, AreaRect);
        }
        VarData.SetFixed(areaRectBytes_.data(), static_cast<Integer>(areaRectBytes_.size()));
        break;
    default:
        break;
    }
}

void TVekMapTreeItem::Clear() {
    // Name, place, type, scroll position, expansion and the area stay as they are.
    MusicMode = 0;
    Music.Clear();
    BackdropMode = 0;
    BackdropName.clear();
    TeleportMode = 0;
    EscapeMode = 0;
    SaveMode = 0;
    Encounters.Clear();
    EncounterSteps = 25;
}

// The buffer starts with the current rectangle, so a record without chunk 51 hands the same one
// back. The copy back is repeated on an exception, so AreaRect matches the buffer in either case.
void TVekMapTreeItem::LoadFromBytes(TByteReader& Reader) {
    putRect(areaRectBytes_, AreaRect);
    try {
        TCatalogItem::LoadFromBytes(Reader);
    } catch (...) {
        AreaRect = getRect(areaRectBytes_);
        throw;
    }
    AreaRect = getRect(areaRectBytes_);
}

// ---- TVekMapStartPosition ----

TVekMapStartPosition::TVekMapStartPosition() {
    Clear();
}

// Kind is checked but Part is not: callers must pass 0 for the map ID, 1 for X or 2 for Y.
Integer* TVekMapStartPosition::field(Integer Kind, Integer Part) {
    Integer* const fields[4][3] = {
        {&PartyMapID, &PartyX, &PartyY},
        {&SmallShipMapID, &SmallShipX, &SmallShipY},
        {&BigShipMapID, &BigShipX, &BigShipY},
        {&AirshipMapID, &AirshipX, &AirshipY},
    };
    if (Kind < 0 || Kind > 3) {
        return nullptr;
    }
    return fields[Kind][Part];
}

Integer TVekMapStartPosition::GetMapID(Integer Kind) const {
    // The cast lets the const getters share the table in field; the value is only read.
    const Integer* value = const_cast<TVekMapStartPosition*>(this)->field(Kind, 0);
    return value != nullptr ? *value : 0;
}

Integer TVekMapStartPosition::GetX(Integer Kind) const {
    const Integer* value = const_cast<TVekMapStartPosition*>(this)->field(Kind, 1);
    return value != nullptr ? *value : 0;
}

Integer TVekMapStartPosition::GetY(Integer Kind) const {
    const Integer* value = const_cast<TVekMapStartPosition*>(this)->field(Kind, 2);
    return value != nullptr ? *value : 0;
}

void TVekMapStartPosition::SetMapID(Integer Kind, Integer Value) {
    if (Integer* value = field(Kind, 0)) {
        *value = Value;
    }
}

void TVekMapStartPosition::SetX(Integer Kind, Integer Value) {
    if (Integer* value = field(Kind, 1)) {
        *value = Value;
    }
}

void TVekMapStartPosition::SetY(Integer Kind, Integer Value) {
    if (Integer* value = field(Kind, 2)) {
        *value = Value;
    }
}

void TVekMapStartPosition::DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean) {
    // Chunks 1..3 the party, 11..13 the small ship, 21..23 the big ship, 31..33 the airship.
    const Integer kind = ChunkID / 10;
    // Chunk 12 gives kind 1 and part 1, which is SmallShipX. Chunk 10 gives part -1 and chunk 41
    // gives kind 4, so neither binds anything.
    const Integer part = ChunkID % 10 - 1;
    if (ChunkID > 0 && part >= 0 && part < 3) {
        if (Integer* value = field(kind, part)) {
            VarData.SetInteger(value, 0);
        }
    }
}

void TVekMapStartPosition::Clear() {
    for (Integer kind = 0; kind < 4; ++kind) {
        for (Integer part = 0; part < 3; ++part) {
            *field(kind, part) = 0;
        }
    }
}

// ---- TVekMapTree ----

TVekMapTreeItem* TVekMapTree::GetItem(Integer Index) const {
    return checkedItem<TVekMapTreeItem>(TCatalog::GetItem(Index), invalidMapMessage);
}

TVekMapTreeItem* TVekMapTree::FindItem(Integer ID) const {
    return checkedItem<TVekMapTreeItem>(itemWithID(ID), invalidMapMessage);
}

// This binary search depends on the catalogue's ascending order. low ends at the first ID not
// below the wanted one: among 0, 3, 7 and 9 a search for 5 ends at 7, which does not match, and
// returns nullptr. AddMap uses it instead of FindItem because a missing parent is allowed there.
TVekMapTreeItem* TVekMapTree::itemWithID(Integer ID) const {
    // IDs are ascending but have gaps (and the root is 0), so the direct index rarely hits.
    Integer low = 0;
    Integer high = Count();
    while (low < high) {
        const Integer middle = low + (high - low) / 2;
        if (TCatalog::GetItem(middle)->ID < ID) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    TCatalogItem* item = low < Count() ? TCatalog::GetItem(low) : nullptr;
    return item != nullptr && item->ID == ID ? static_cast<TVekMapTreeItem*>(item) : nullptr;
}

// Deletions need their own test because the deleted items took their flags with them. A change to
// CurrentMapID or StartPositions alone does not count.
bool TVekMapTree::IsModified() const {
    if (!DeletedMaps.empty()) {
        return true;
    }
    for (Integer i = 0; i < Count(); ++i) {
        if (static_cast<TVekMapTreeItem*>(TCatalog::GetItem(i))->Modified) {
            return true;
        }
    }
    return false;
}

Integer TVekMapTree::OrderIndexOf(Integer ID) const {
    for (size_t i = 0; i < TreeOrder.size(); ++i) {
        if (TreeOrder[i]->ID == ID) {
            return static_cast<Integer>(i);
        }
    }
    return -1;
}

void TVekMapTree::ClearTree() {
    // The order is emptied first, as it points at the items Clear removes.
    TreeOrder.clear();
    Clear();
}

TVekMapTreeItem* TVekMapTree::AddMap(Integer ParentID, Integer NewID) {
    auto* item = static_cast<TVekMapTreeItem*>(ItemByID(NewID));
    // If the ID stayed listed, SaveToFile would delete the map's file right after writing it.
    std::erase(DeletedMaps, NewID);
    item->ParentID = ParentID;
    // The root is added under parent 0, which is itself: it stays at depth 0.
    TVekMapTreeItem* parent = ParentID != NewID ? itemWithID(ParentID) : nullptr;
    // When no parent is found, the item keeps the depth it has and goes to the end of the order.
    if (parent != nullptr) {
        item->Depth = parent->Depth + 1;
    }
    const Integer parentIndex = parent != nullptr ? OrderIndexOf(ParentID) : -1;
    auto at = TreeOrder.end();
    // With depths 0, 1, 2, 1 and the parent at index 1, the search passes index 2 and stops at 3,
    // so the new item lands before the parent's next sibling.
    if (parentIndex >= 0) {
        // The parent's subtree ends at the first entry that is not deeper than the parent.
        at = std::find_if(
            TreeOrder.begin() + parentIndex + 1, TreeOrder.end(),
            [&](const TVekMapTreeItem* entry) { return entry->Depth <= parent->Depth; });
    }
    TreeOrder.insert(at, item);
    return item;
}

// The subtree is the run of deeper entries following the item, so TreeOrder and Depth must agree.
// The IDs are collected separately because the entries can no longer be read once DeleteID has
// run.
void TVekMapTree::DeleteMap(Integer ID) {
    const Integer index = OrderIndexOf(ID);
    if (index < 0) {
        return;
    }
    const Integer depth = TreeOrder[static_cast<size_t>(index)]->Depth;
    std::unordered_set<const TVekMapTreeItem*> removed;
    std::vector<Integer> removedIDs;
    for (size_t i = static_cast<size_t>(index); i < TreeOrder.size(); ++i) {
        TVekMapTreeItem* entry = TreeOrder[i];
        if (i > static_cast<size_t>(index) && entry->Depth <= depth) {
            break;
        }
        // An item listed twice in the order is recorded once, so DeleteID gets each ID a single
        // time.
        if (removed.insert(entry).second) {
            removedIDs.push_back(entry->ID);
        }
    }
    // Every reference goes, so that none is left to an item that is freed.
    std::erase_if(TreeOrder, [&](const TVekMapTreeItem* entry) { return removed.contains(entry); });
    for (Integer removedID : removedIDs) {
        DeleteID(removedID);
        if (std::find(DeletedMaps.begin(), DeletedMaps.end(), removedID) == DeletedMaps.end()) {
            DeletedMaps.push_back(removedID);
        }
    }
    for (Integer kind = 0; kind < 4; ++kind) {
        if (StartPositions.GetMapID(kind) == ID) {
            StartPositions.SetMapID(kind, 0);
            StartPositions.SetX(kind, 0);
            StartPositions.SetY(kind, 0);
        }
    }
}

// TreeOrder is emptied before the catalogue loads, because its pointers would not outlast the old
// items. An exception rolls nothing back: the parts read up to then stay.
void TVekMapTree::readTreeFile(TStream* Stream) {
    TreeOrder.clear();
    String header;
    ReadVarString(Stream, header);
    if (header != mapTreeHeader) {
        throw EReadError("无效的签名。"_ansi);
    }
    TCatalog::LoadFromStream(Stream);
    const Cardinal count = ReadVarInt(Stream);
    // Each ID takes at least one byte, so a count above the bytes left is refused before the loop
    // starts.
    requireBytesLeft(Stream, count);
    std::unordered_set<const TVekMapTreeItem*> placed;
    for (Cardinal k = 0; k < count; ++k) {
        const Integer ID = static_cast<Integer>(ReadVarInt(Stream));
        TVekMapTreeItem* item = FindItem(ID);
        // In the editor an entry naming no item is dropped, and so is a repeated one.
        if (item != nullptr && placed.insert(item).second) {
            TreeOrder.push_back(item);
        }
    }
    CurrentMapID = static_cast<Integer>(ReadVarInt(Stream));
    // Positions that are 0 are not written to the file, so without this the old values would
    // survive the load.
    StartPositions.Clear();
    StartPositions.LoadFromStream(Stream);
    // The editor writes nothing after the start positions: bytes left over mean a record
    // ended early, as a damaged chunk size makes it.
    if (Stream->Position() != Stream->Size()) {
        throw EReadError(SReadError);
    }
}

// Parts and order must mirror readTreeFile exactly, which also refuses surplus bytes at the end.
void TVekMapTree::writeTreeFile(TStream* Stream) {
    WriteVarString(Stream, mapTreeHeader);
    TCatalog::SaveToStream(Stream);
    WriteVarInt(Stream, static_cast<Cardinal>(TreeOrder.size()));
    for (const TVekMapTreeItem* item : TreeOrder) {
        WriteVarInt(Stream, static_cast<Cardinal>(item->ID));
    }
    WriteVarInt(Stream, static_cast<Cardinal>(CurrentMapID));
    StartPositions.SaveToStream(Stream);
}

void TVekMapTree::LoadFromFile() {
    DeletedMaps.clear();
    TVekMap scratch(0);
    // This has to run while the old items are in the catalogue, since they name the copies to
    // delete. Unsaved edits are gone even if the read below fails; the cleared flags then keep
    // SaveToFile from looking for copies that no longer exist.
    for (Integer i = 0; i < Count(); ++i) {
        auto* item = static_cast<TVekMapTreeItem*>(TCatalog::GetItem(i));
        scratch.DeleteFromTemp(item->ID);
        item->Modified = 0;
    }
    const String bytes = readWholeFile(treeFilePath());
    TBytesStream stream(bytes.data(), static_cast<Int64>(bytes.size()));
    readTreeFile(&stream);
}

void TVekMapTree::SaveToFile() {
    if (Count() == 0) {
        return;
    }
    // Every working copy is read before anything is written: a copy that is missing or
    // damaged would otherwise replace the project's map with an empty or partial one.
    struct PendingMap {
        Integer ID;
        String image;
    };
    std::vector<PendingMap> pending;
    for (Integer i = 0; i < Count(); ++i) {
        auto* item = static_cast<TVekMapTreeItem*>(TCatalog::GetItem(i));
        // The root and the areas are skipped even when modified, because writeTreeFile stores
        // their settings.
        if (!item->Modified || item->ItemType != mtMap) {
            continue;
        }
        TVekMap map(item->ID);
        try {
            map.loadFromFileChecked(mapTempFolder() + mapFileName(item->ID));
        } catch (const Exception& error) {
            throw EMapTreeSaveError(
                Format(ansiFromUtf8(workingCopyFailedMessage), {item->ID, error.Message()}),
                item->ID);
        }
        // Exceptions from here on are not turned into EMapTreeSaveError, but they too come before
        // the first write.
        map.checkChipSetID();
        pending.push_back({item->ID, map.fileImageForWrite()});
    }

    // The maps first, then the tree that names them, then the files of deleted maps: each
    // file is replaced whole, so a crash leaves every map in its old or its new state and
    // never a tree naming a map whose file is gone.
    for (const PendingMap& map : pending) {
        writeWholeFile(mapProjectFileName(map.ID), map.image);
    }
    // The tree is built in memory first, so a failure while describing it leaves the file on disk
    // untouched.
    TMemoryStream tree;
    writeTreeFile(&tree);
    writeWholeFile(treeFilePath(), std::string_view(static_cast<const char*>(tree.Memory()),
                                                    static_cast<size_t>(tree.Size())));
    for (Integer ID : DeletedMaps) {
        DeleteFile(mapProjectFileName(ID));
    }
    // Reached only if the writes above raised nothing. After a failed write the deletion list, the
    // working copies and the Modified flags are all still there, so another SaveToFile starts over
    // from them.
    DeletedMaps.clear();
    for (const PendingMap& map : pending) {
        DeleteFile(mapTempFolder() + mapFileName(map.ID));
    }
    // This includes the items skipped when the maps were gathered, since the tree file now holds
    // their settings.
    for (Integer i = 0; i < Count(); ++i) {
        static_cast<TVekMapTreeItem*>(TCatalog::GetItem(i))->Modified = 0;
    }
}
