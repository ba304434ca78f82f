/*
 * Reads, writes and edits maps, each kept in a file as a signature followed by a chunked record.
 * The project and temp methods build a path, run the common load or save and then set the ID. A
 * tile layer is cells in memory and a byte block in the file: saving encodes the cells when their
 * chunk is described, while loading collects the blocks and decodes them after the record, once
 * width and height are known. Width, Height and the layers' own sizes have to change together.
 * After a load the loop flags, chip set and character sets are brought in line with the record.
 */
#include "data/LD_Map.h"

#include "data/BusyCursor.h"
#include "data/EditorMode.h"
#include "data/GR_CharSet.h"
#include "data/GR_ChipSet.h"
#include "data/LD_ChipSet.h"
#include "data/StreamUtils.h"
#include "foundation/HelperUtils.h"
#include "foundation/RuntimeData.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/Endian.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/FileRoutines.h"
#include "vcl/core/Format.h"
#include "vcl/core/MemoryStream.h"
#include "vcl/core/RtlConsts.h"
#include "vcl/core/WholeFile.h"

#include <algorithm>

namespace {

constexpr const char* mapUnitHeader = "VekMapUnit";
constexpr Integer lowerDefaultChip = 0;
constexpr Integer upperDefaultChip = 10000;
constexpr Integer generatorSlots = 9;
constexpr Integer generatorChipCount = 18;
// Far beyond what the editor makes (500 x 500), and small enough that a damaged size in a
// file never asks for more than a few megabytes.
constexpr Int64 maxMapCells = Int64{1} << 22;

// The product is formed in 64 bits, where two large 32-bit sides cannot overflow. 2048 x 2048 is
// exactly the limit and passes; 0 x 5000000 counts as 1 x 5000000 and fails.
bool validMapSize(Integer width, Integer height) {
    // A side of 0 makes no cells but would still have every row or column walked.
    return width >= 0 && height >= 0 &&
           Int64{std::max(width, 1)} * std::max(height, 1) <= maxMapCells;
}

/** The layer's cells over the map's size, little-endian, its default chip where it is smaller. */
void encodeLayer(const TVekMapLayer& layer, Integer width, Integer height, THeapBlock& block) {
    const Integer w = std::max(width, 0);
    const Integer h = std::max(height, 0);
    block.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 2);
    Byte* at = block.data();
    for (Integer y = 0; y < h; ++y) {
        // The stride is the layer's own width, not the map's, so cells stay in their columns when
        // the two differ. Rows below the layer have no pointer and are written as default chips
        // throughout.
        const Word* row = y < layer.Height ? layer.Chips.data() + size_t(y) * layer.Width : nullptr;
        for (Integer x = 0; x < w; ++x) {
            const Word chip = row != nullptr && x < layer.Width ? row[x] : layer.DefaultChip;
            putU16le(at, chip);
            at += 2;
        }
    }
}

// Reads two bytes for each cell and does not look at the block's length, so the caller must have
// checked that it is twice the number of cells, as applyLayerChunks does.
void decodeLayer(const THeapBlock& block, TVekMapLayer& layer) {
    const Byte* at = block.data();
    for (Word& chip : layer.Chips) {
        chip = getU16le(at);
        at += 2;
    }
}

/** Value + Offset brought into 0..Size-1; a coordinate read from a file may lie anywhere. */
Integer wrappedCoordinate(Integer value, Integer offset, Integer size) {
    // Size must be above 0. The remainder takes the sign of the dividend, so value 0 with offset
    // -1 and size 20 gives -1, which is lifted to 19. The 64-bit sum keeps large values from
    // overflowing.
    const Int64 rest = (Int64{value} + offset) % size;
    return static_cast<Integer>(rest < 0 ? rest + size : rest);
}

} // namespace

// ---- Files ----

String mapFileName(Integer ID) {
    // Pads to four digits: ID 7 gives Map0007.lmu, and 12345 keeps all five digits.
    return Format("Map%.4d.lmu", {ID});
}

String mapProjectFileName(Integer ID) {
    return resolvePathCase(ProjectFolder + mapFileName(ID));
}

String mapTempFolder() {
    String folder;
    GetTempFolder(folder);
    return folder + "Vorn_TEMP/";
}

// ---- TVekBaseMapUnit ----

void TVekBaseMapUnit::loadFromFileChecked(const String& FileName) {
    // Comes before the read, so that a file that cannot be read leaves a record at its defaults,
    // not the previous map.
    Clear();
    loadFromFileImage(readWholeFile(FileName));
}

void TVekBaseMapUnit::loadFromFileImage(std::string_view Image) {
    Clear();
    TBytesStream stream(Image.data(), static_cast<Int64>(Image.size()));
    String header;
    ReadVarString(&stream, header);
    if (header != mapUnitHeader) {
        throw EReadError("无效的签名。"_ansi);
    }
    LoadFromStream(&stream);
    // The editor writes nothing after the record: bytes left over mean the record ended
    // early, as a damaged chunk size makes it, and what was read is not the whole map.
    if (stream.Position() != stream.Size()) {
        throw EReadError(SReadError);
    }
}

// Outside editor mode a missing or damaged file raises. In editor mode a missing file leaves the
// cleared record, and a damaged one leaves whatever was read before the error, without telling the
// caller.
void TVekBaseMapUnit::LoadFromFile(const String& FileName) {
    Clear();
    if (!InEditorMode()) {
        loadFromFileChecked(FileName);
        return;
    }
    if (!FileExists(FileName)) {
        return;
    }
    try {
        loadFromFileChecked(FileName);
    } catch (const Exception&) {
        // The editor opens what it can of a damaged file.
    }
}

// The whole file is built in memory first, so an error while encoding comes up before the file on
// disk is touched. The string is made with an explicit length because the data may hold zero
// bytes.
String TVekBaseMapUnit::fileImageForWrite() {
    TMemoryStream stream;
    WriteVarString(&stream, mapUnitHeader);
    SaveToStream(&stream);
    return String(static_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
}

void TVekBaseMapUnit::SaveToFile(const String& FileName) {
    writeWholeFile(FileName, fileImageForWrite());
    Modified = false;
}

void TVekBaseMapUnit::LoadFromProject(Integer ID) {
    LoadFromFile(mapProjectFileName(ID));
    SetID(ID);
}

void TVekBaseMapUnit::SaveToProject(Integer ID) {
    SaveToFile(mapProjectFileName(ID));
    SetID(ID);
}

void TVekBaseMapUnit::DeleteFromProject(Integer ID) {
    DeleteFile(mapProjectFileName(ID));
    SetID(ID);
}

void TVekBaseMapUnit::LoadFromTemp(Integer ID) {
    LoadFromFile(mapTempFolder() + mapFileName(ID));
    SetID(ID);
}

void TVekBaseMapUnit::SaveToTemp(Integer ID) {
    const String folder = mapTempFolder();
    ForceDirectories(folder);
    SaveToFile(folder + mapFileName(ID));
    SetID(ID);
}

void TVekBaseMapUnit::DeleteFromTemp(Integer ID) {
    DeleteFile(mapTempFolder() + mapFileName(ID));
    SetID(ID);
}

// ---- TVekMap ----

TVekMap::TVekMap(Integer AID)
    : TVekBaseMapUnit(AID), ChipSetGraphic(std::make_unique<TVekChipSetGraphic>()),
      CharSetGraphic(std::make_unique<TVekCharSetGraphic>()) {
    LowerLayer.DefaultChip = lowerDefaultChip;
    UpperLayer.DefaultChip = upperDefaultChip;
    // The layers point back at this object, so the pointers hold only as long as the map stays at
    // its address.
    LowerLayer.Map = this;
    UpperLayer.Map = this;
    // Borrowed from ChipSetGraphic, which must therefore be cleared and refilled, not replaced by
    // a new object.
    AutotileLinks = ChipSetGraphic.get();
}

TVekMap::~TVekMap() = default;

void TVekMap::Clear() {
    TVekBaseMapUnit::Clear();
    ChipSetID = 1;
    Width = 20;
    Height = 15;
    ScrollType = 0;
    PanoramaEnabled = 0;
    PanoramaName.clear();
    PanoramaHorizontalLoop = 0;
    PanoramaVerticalLoop = 0;
    PanoramaHorizontalScroll = 0;
    PanoramaHorizontalSpeed = 0;
    PanoramaVerticalScroll = 0;
    PanoramaVerticalSpeed = 0;
    GeneratorEnabled = 0;
    GeneratorMode = 0;
    TopLevelMap = 0;
    GeneratorReserved43 = 0;
    GeneratorReserved44 = 0;
    GeneratorReserved45 = 0;
    GeneratorReserved46 = 0;
    GeneratorReserved47 = 0;
    GeneratorPassageWidth = 0;
    GeneratorRoomWidth = 4;
    GeneratorRoomHeight = 2;
    GeneratorSurround = 1;
    GeneratorUseHighWall = 1;
    GeneratorUseFloorB = 1;
    GeneratorUseFloorC = 1;
    GeneratorUseObstacleB = 1;
    GeneratorUseObstacleC = 1;
    LowerLayer.Reset();
    UpperLayer.Reset();
    Events.Clear();
    SaveCount = 0;
    Modified = false;
}

// Leaves no map at all, unlike Clear, which gives a new 20 x 15 one: the setters take both layers
// to size 0 along with the map, and the chip set ID becomes 0 instead of 1. The loaded graphics
// are not touched.
void TVekMap::Unload() {
    Modified = false;
    SetID(0);
    SetWidth(0);
    SetHeight(0);
    Events.Clear();
    ChipSetID = 0;
}

void TVekMap::DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean Loading) {
    switch (ChunkID) {
    case 1:
        VarData.SetInteger(&ChipSetID, 1);
        break;
    case 2:
        VarData.SetInteger(&Width, 20);
        break;
    case 3:
        VarData.SetInteger(&Height, 15);
        break;
    case 11:
        VarData.SetFixed(&ScrollType, 1);
        break;
    case 31:
        VarData.SetByte(&PanoramaEnabled, 0);
        break;
    case 32:
        VarData.SetString(&PanoramaName, true);
        break;
    case 33:
        VarData.SetByte(&PanoramaHorizontalLoop, 0);
        break;
    case 34:
        VarData.SetByte(&PanoramaVerticalLoop, 0);
        break;
    case 35:
        VarData.SetByte(&PanoramaHorizontalScroll, 0);
        break;
    case 36:
        VarData.SetInteger(&PanoramaHorizontalSpeed, 0);
        break;
    case 37:
        VarData.SetByte(&PanoramaVerticalScroll, 0);
        break;
    case 38:
        VarData.SetInteger(&PanoramaVerticalSpeed, 0);
        break;
    case 40:
        VarData.SetByte(&GeneratorEnabled, 0);
        break;
    case 41:
        VarData.SetInteger(&GeneratorMode, 0);
        break;
    case 42:
        VarData.SetByte(&TopLevelMap, 0);
        break;
    case 43:
        VarData.SetInteger(&GeneratorReserved43, 0);
        break;
    case 44:
        VarData.SetInteger(&GeneratorReserved44, 0);
        break;
    case 45:
        VarData.SetInteger(&GeneratorReserved45, 0);
        break;
    case 46:
        VarData.SetInteger(&GeneratorReserved46, 0);
        break;
    case 47:
        VarData.SetInteger(&GeneratorReserved47, 0);
        break;
    case 48:
        VarData.SetInteger(&GeneratorPassageWidth, 0);
        break;
    case 49:
        VarData.SetInteger(&GeneratorRoomWidth, 4);
        break;
    case 50:
        // Written unless 1, while Clear gives 2: a map without the chunk reads as 2.
        VarData.SetInteger(&GeneratorRoomHeight, 1);
        break;
    case 51:
        VarData.SetByte(&GeneratorSurround, 1);
        break;
    case 52:
        VarData.SetByte(&GeneratorUseHighWall, 1);
        break;
    case 53:
        VarData.SetByte(&GeneratorUseFloorB, 1);
        break;
    case 54:
        VarData.SetByte(&GeneratorUseFloorC, 1);
        break;
    case 55:
        VarData.SetByte(&GeneratorUseObstacleB, 1);
        break;
    case 56:
        VarData.SetByte(&GeneratorUseObstacleC, 1);
        break;
    case 60:
        VarData.SetFixed(GeneratorChoiceX.data(), static_cast<Integer>(GeneratorChoiceX.size()));
        break;
    case 61:
        VarData.SetFixed(GeneratorChoiceY.data(), static_cast<Integer>(GeneratorChoiceY.size()));
        break;
    case 62:
        VarData.SetFixed(GeneratorChips.data(), static_cast<Integer>(GeneratorChips.size()));
        break;
    case 71:
    case 72: {
        // The blocks are members because VarData gets their address, which must outlive this call.
        // On saving, the cells are encoded here at the map's size. On loading, the chunk is only
        // noted as seen, and only while LoadFromBytes runs, since Width and Height are not final
        // until the record ends.
        const size_t layer = ChunkID == 71 ? 0 : 1;
        THeapBlock& block = layerBlocks_[layer];
        if (Loading) {
            if (readingRecord_) {
                layerChunkRead_[layer] = true;
            }
        } else {
            encodeLayer(layer == 0 ? LowerLayer : UpperLayer, Width, Height, block);
        }
        VarData.SetHeap(&block, static_cast<Integer>(block.size()));
        break;
    }
    case 81:
        VarData.SetList(&Events);
        break;
    case 90:
        VarData.SetInteger(&SaveCount, 0);
        break;
    default:
        break;
    }
}

// Turns the collected blocks into cells. At 20 x 15 a block must be 600 bytes; one of another
// length is not decoded and the layer is filled instead. A layer whose chunk did not come is left
// as it is. Blocks and marks are dropped in either case, so the next load starts without them.
void TVekMap::applyLayerChunks() {
    const bool sized = validMapSize(Width, Height);
    for (size_t i = 0; i < layerBlocks_.size(); ++i) {
        TVekMapLayer& layer = i == 0 ? LowerLayer : UpperLayer;
        if (layerChunkRead_[i] && sized) {
            layer.Resize(Width, Height);
            if (layerBlocks_[i].size() == layer.Chips.size() * 2) {
                decodeLayer(layerBlocks_[i], layer);
            } else {
                layer.Fill();
            }
        }
        layerBlocks_[i] = THeapBlock();
        layerChunkRead_[i] = false;
    }
    if (!sized) {
        // A rejected size was not applied to the layers, so the map goes back to the size its
        // cells still have before the error is raised.
        Width = LowerLayer.Width;
        Height = LowerLayer.Height;
        throw EReadError(SReadError);
    }
}

void TVekMap::LoadFromBytes(TByteReader& Reader) {
    layerChunkRead_ = {};
    readingRecord_ = true;
    try {
        TVekBaseMapUnit::LoadFromBytes(Reader);
    } catch (...) {
        readingRecord_ = false;
        // Even a record that broke off gets its layers decoded, because in editor mode
        // LoadFromFile swallows the error and goes on with what was read. The handler of its own
        // keeps a second read error from hiding the first.
        try {
            applyLayerChunks();
        } catch (const EReadError&) {
            // The first error is the one to report.
        }
        throw;
    }
    readingRecord_ = false;
    applyLayerChunks();
}

void TVekMap::SaveToStream(TStream* Stream) {
    // The encoded blocks are needed only while writing; both ways out release them.
    try {
        TVekBaseMapUnit::SaveToStream(Stream);
    } catch (...) {
        layerBlocks_ = {};
        throw;
    }
    layerBlocks_ = {};
}

void TVekMap::checkChipSetID() {
    // An ID missing from the table falls back to 1; without a table nothing can be judged and the
    // ID stays.
    if (VekChipSet != nullptr && VekChipSet->FindID(ChipSetID) == nullptr) {
        ChipSetID = 1;
    }
}

void TVekMap::LoadFromFile(const String& FileName) {
    TEditorHourglass hourglass;
    TVekBaseMapUnit::LoadFromFile(FileName);
    // Not without effect: loading writes ScrollType directly, and this call passes the loop flags
    // on to the layers. The ID check below has to precede showChipSet, which looks the ID up.
    SetScrollType(ScrollType);
    checkChipSetID();
    showChipSet();
    LoadCharSets();
}

void TVekMap::showChipSet() {
    TVekChipSetItem* tileSet = nullptr;
    if (VekChipSet != nullptr) {
        tileSet = static_cast<TVekChipSetItem*>(VekChipSet->FindID(ChipSetID));
    }
    ChipSetGraphic->SetChipSet(tileSet);
}

void TVekMap::LoadCharSets() {
    // Marks, loads, then drops: character sets that no page asks for between the two calls are
    // released, also when a load fails.
    CharSetGraphic->MarkAllIdle();
    try {
        for (Integer i = 0; i < Events.Count(); ++i) {
            const auto* event = static_cast<const TVekEventItem*>(Events.TCatalog::GetItem(i));
            for (Integer j = 0; j < event->Pages.Count(); ++j) {
                const auto* page =
                    static_cast<const TVekEventPageItem*>(event->Pages.TCatalog::GetItem(j));
                if (!page->CharSetName.empty()) {
                    CharSetGraphic->LoadCharSet(page->CharSetName);
                }
            }
        }
    } catch (...) {
        CharSetGraphic->DropIdle();
        throw;
    }
    CharSetGraphic->DropIdle();
}

void TVekMap::LoadChipSet() {
    TEditorHourglass hourglass;
    checkChipSetID();
    ChipSetGraphic->Clear();
    showChipSet();
}

void TVekMap::ClearChipSetGraphic() {
    ChipSetGraphic->Clear();
}

// Counts before the image is made, so the file holds the new number. Adding as unsigned wraps
// 2147483647 to -2147483648, where a signed sum would be undefined.
String TVekMap::fileImageForWrite() {
    // The count comes from the file, so it may already stand at the top of its range.
    SaveCount = static_cast<Integer>(static_cast<Cardinal>(SaveCount) + 1);
    return TVekBaseMapUnit::fileImageForWrite();
}

// Making the image raises SaveCount, so a failed write puts the old value back: 5 becomes 6 for
// the image and returns to 5.
void TVekMap::SaveToFile(const String& FileName) {
    const Integer count = SaveCount;
    try {
        TVekBaseMapUnit::SaveToFile(FileName);
    } catch (...) {
        SaveCount = count;
        throw;
    }
}

void TVekMap::SetWidth(Integer AWidth) {
    LowerLayer.SetWidth(AWidth);
    UpperLayer.SetWidth(AWidth);
    Width = AWidth;
}

void TVekMap::SetHeight(Integer AHeight) {
    LowerLayer.SetHeight(AHeight);
    UpperLayer.SetHeight(AHeight);
    Height = AHeight;
}

void TVekMap::SetScrollType(Integer T) {
    ScrollType = static_cast<Byte>(T);
    for (TVekMapLayer* layer : {&LowerLayer, &UpperLayer}) {
        layer->LoopHorizontal = LoopsHorizontally();
        layer->LoopVertical = LoopsVertically();
    }
}

void TVekMap::Shift(Integer DX, Integer DY) {
    for (TVekMapLayer* layer : {&LowerLayer, &UpperLayer}) {
        TVekMapLayer scratch;
        // Reads come from a looping copy, since writing in place would overwrite cells still to be
        // moved. With width 20 and DX 1, cell 0 takes column -1 of the copy, which loops round to
        // 19.
        scratch.Assign(layer);
        scratch.LoopHorizontal = 1;
        scratch.LoopVertical = 1;
        for (Integer y = 0; y < Height; ++y) {
            for (Integer x = 0; x < Width; ++x) {
                layer->SetChip(x, y, scratch.GetChip(x - DX, y - DY));
            }
        }
    }
    // An empty map has no coordinates to wrap into, and the remainder would divide by zero.
    if (Width <= 0 || Height <= 0) {
        return;
    }
    for (Integer i = 0; i < Events.Count(); ++i) {
        TVekEventItem* event = Events.GetItem(i);
        event->X = wrappedCoordinate(event->X, DX, Width);
        event->Y = wrappedCoordinate(event->Y, DY, Height);
    }
}

Integer TVekMap::GetGeneratorChip(Integer Index) const {
    if (Index < 0 || Index >= generatorChipCount) {
        return 0;
    }
    return getU16le(&GeneratorChips[2 * static_cast<size_t>(Index)]);
}

void TVekMap::SetGeneratorChip(Integer Index, Integer ID) {
    if (Index >= 0 && Index < generatorChipCount) {
        // Keeps the low 16 bits: 65536 is stored as 0, and -1 reads back as 65535.
        putU16le(&GeneratorChips[2 * static_cast<size_t>(Index)], static_cast<uint16_t>(ID));
    }
}

Integer TVekMap::GetGeneratorChipX(Integer Index) const {
    if (Index < 0 || Index >= generatorSlots) {
        return 0;
    }
    // Signed and little-endian: slot 2 is bytes 8 to 11, and a stored -1 comes back as -1.
    return getI32le(&GeneratorChoiceX[4 * static_cast<size_t>(Index)]);
}

void TVekMap::SetGeneratorChipX(Integer Index, Integer X) {
    if (Index >= 0 && Index < generatorSlots) {
        putU32le(&GeneratorChoiceX[4 * static_cast<size_t>(Index)], static_cast<uint32_t>(X));
    }
}

Integer TVekMap::GetGeneratorChipY(Integer Index) const {
    if (Index < 0 || Index >= generatorSlots) {
        return 0;
    }
    return getI32le(&GeneratorChoiceY[4 * static_cast<size_t>(Index)]);
}

void TVekMap::SetGeneratorChipY(Integer Index, Integer Y) {
    if (Index >= 0 && Index < generatorSlots) {
        putU32le(&GeneratorChoiceY[4 * static_cast<size_t>(Index)], static_cast<uint32_t>(Y));
    }
}
