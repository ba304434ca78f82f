#pragma once

#include "data/Catalog.h"
#include "data/LD_Event.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

class TVekCharSetGraphic;
class TVekChipSetGraphic;
class TVekMap;

// Chip IDs (16-bit, one per cell and layer): 0..2999 water (kind = ID div 1000: water A,
// water B, deep water; ID mod 1000 = 50 * deep-water corners + shape), 3000..3149 three
// animated tiles, 4000..4599 twelve autotile kinds (shape = ID mod 50), 5000..5143 lower
// tiles, 10000..10143 upper tiles. Below 5000 a shape of 49 is a placeholder whose shape is
// still to be chosen. MapEditUtils.h converts chip IDs to chip indexes and back.

/** Neighbour bits of an autotile mask; a set bit means the neighbour there is a border. */
enum : Byte {
    nbUpLeft = 1,
    nbUpRight = 2,
    nbDownRight = 4,
    nbDownLeft = 8,
    nbLeft = 16,
    nbUp = 32,
    nbRight = 64,
    nbDown = 128,
};

/** The canonical neighbour mask of each shape 0..46; 47..49 hold 0. */
extern const std::array<Byte, 50> AutotileShapeMask;
/** The shape 0..46 for every neighbour mask. */
extern const std::array<Byte, 256> AutotileMaskShape;

/**
 * The autotile links of a tile set picture: the chip index of the kind that each kind joins
 * without a border (the map's chip set graphic answers it); -1 for a kind outside 0..17.
 */
class TAutotileLinkSource {
public:
    virtual Integer GetAutotileLink(Integer Kind) const = 0;

protected:
    ~TAutotileLinkSource() = default;
};

class TVekMapLayer;
class TVekMapTree;

/**
 * The random numbers the dungeon generator draws; Random(Range) answers a number from 0 to
 * Range - 1, each alike. The generator draws them in a fixed order, so the same numbers make
 * the same dungeon.
 */
class TDungeonRandom {
public:
    virtual Integer Random(Integer Range) = 0;

protected:
    ~TDungeonRandom() = default;
};

/** The class library's generator (RandSeed); a range of 0 or less answers 0. */
TDungeonRandom& ProgramRandom();

/** The chips a dungeon is made of, by slot (see TVekMapLayer::GenerateDungeon). */
using TDungeonChips = std::array<Integer, 18>;

/**
 * The autotile rule for cell (X, Y) of Layer holding chip ID: the chip with the shape (and,
 * for water, the deep-water corners) its eight neighbours give. Only the mask bits in
 * SelectMask are recomputed; the others keep their value in ID's present shape. Neighbours
 * outside a non-looping axis are borders when OutsideIsBorder is set. Links nil reads every
 * kind as unlinked. Ordinary tiles (5000 and above) come back unchanged, a placeholder as its
 * resolved shape; a negative ID comes back as it is.
 */
Integer resolveAutotileChip(const TVekMapLayer& Layer, Integer X, Integer Y, Integer ID,
                            Integer SelectMask, bool OutsideIsBorder,
                            const TAutotileLinkSource* Links);

/**
 * What the autotile rule reads around a cell for an autotile kind (0 .. 17): the kinds of the
 * eight neighbours and the mask bits of those that are borders to it. A cell's surroundings
 * serve every resolution of that kind there while no neighbour changes its kind.
 */
struct TAutotileSurroundings {
    Integer Own = 0;
    /** The chip of Own's base shape. */
    Integer Base = 0;
    Integer Borders = 0;
    std::array<Integer, 8> Kinds{};
};
TAutotileSurroundings autotileSurroundings(const TVekMapLayer& Layer, Integer X, Integer Y,
                                           Integer Own, bool OutsideIsBorder,
                                           const TAutotileLinkSource* Links);

/**
 * autotileChipIn applied with each of Count select masks in turn, each time to the chip the one
 * before gave; ID itself when Count is 0.
 */
Integer autotileChipAfter(const TAutotileSurroundings& Around, Integer ID,
                          const Integer* SelectMasks, size_t Count);

/** The deep-water corners (1 + 2 + 4 + 8 of the four) of water with a mask in surroundings. */
Integer autotileWaterCorners(const TAutotileSurroundings& Around, Integer Mask);

/**
 * resolveAutotileChip for an autotile ID (0 .. 4999) of the surroundings' kind: the mask bits of
 * SelectMask come from the surroundings, the others from ID's present shape.
 */
inline Integer autotileChipIn(const TAutotileSurroundings& Around, Integer ID, Integer SelectMask) {
    if (ID % 50 == 49) {
        ID -= 49;
    }
    const Integer previous = AutotileShapeMask[static_cast<size_t>(ID % 50)];
    const Integer mask = ((Around.Borders & SelectMask) | (previous & ~SelectMask)) & 0xFF;
    Integer result = Around.Base + AutotileMaskShape[static_cast<size_t>(mask)];
    if (Around.Own <= 2) {
        result += 50 * autotileWaterCorners(Around, mask);
    }
    return result;
}

/**
 * One tile layer of a map: a grid of chip IDs, row-major (cell (x, y) at x + y * Width),
 * with the loop flags of the map's scroll type and the chip that fills new cells.
 */
class TVekMapLayer {
public:
    Integer Width = 0;
    Integer Height = 0;
    Byte LoopHorizontal = 0;
    Byte LoopVertical = 0;
    std::vector<Word> Chips;
    /** Fills new and cleared cells: 0 in a map's lower layer, 10000 in its upper layer. */
    Word DefaultChip = 0;
    /** The chip PlacePenChip places. */
    Word PenChip = 0;
    /** The owning map, not owned; the autotile rule reads its tile set's links through it. */
    TVekMap* Map = nullptr;

    /** Resize (20, 15), then Fill. */
    void Reset();
    /** Every cell := DefaultChip. */
    void Fill();
    /**
     * A grid of the new size filled with DefaultChip, keeping the cells inside both sizes.
     * A negative size counts as 0.
     */
    void Resize(Integer AWidth, Integer AHeight);
    void SetWidth(Integer AWidth) { Resize(AWidth, Height); }
    void SetHeight(Integer AHeight) { Resize(Width, AHeight); }

    /** The chip at (X, Y), wrapped on the looping axes; -1 outside. */
    Integer GetChip(Integer X, Integer Y) const;
    /** Stores the chip; nothing outside the grid (no wrapping). */
    void SetChip(Integer X, Integer Y, Integer ID);
    /** Size, chips, both loop flags and DefaultChip of Source. */
    void Assign(const TVekMapLayer* Source);

    /** The autotile rule for a cell inside the grid (outside borders off); nothing outside. */
    void ResolveAutotileAt(Integer X, Integer Y, Integer ID, Integer SelectMask);
    /** X and Y wrapped on the looping axes, then ResolveAutotileAt. */
    void ResolveAutotileWrapped(Integer X, Integer Y, Integer ID, Integer SelectMask);
    /** PenChip at (X, Y), then the eight neighbours' shapes refreshed towards it. */
    void PlacePenChip(Integer X, Integer Y);

    /**
     * Fills the layer, which belongs to a map, with a random dungeon laid around the map's
     * events and vehicle start positions (of Tree, nil for none) so that they stay reachable:
     * Mode 0 passages, 1 rooms, 2 a maze, 3 obstacles; the settings are the map's Generator
     * fields. The upper layer (IsUpper) is cleared to DefaultChip, with mode 3 scattering
     * obstacle blocks on it. Chips: 0 ceiling, 1 low wall, 2 high wall, 3..5 floors A..C
     * (lower chips), 6..9, 10..13, 14..17 the 2 x 2 obstacle blocks A..C (upper chips:
     * top-left, top-right, bottom-left, bottom-right). X and Y, when X is 0 or more, name one
     * more cell to keep reachable. Every tile goes in through PlacePenChip; nothing is drawn
     * outside the layer (anchors outside it are moved to its nearest cell).
     */
    void GenerateDungeon(Boolean IsUpper, Integer Mode, Integer X, Integer Y,
                         const TVekEvent* Events, const TVekMapTree* Tree,
                         const TDungeonChips& Chips, TDungeonRandom& Random = ProgramRandom());

    /** X wrapped into 0..Width-1 when the layer loops horizontally; else X itself. */
    Integer wrapX(Integer X) const;
    /** Y wrapped into 0..Height-1 when the layer loops vertically; else Y itself. */
    Integer wrapY(Integer Y) const;
    bool contains(Integer X, Integer Y) const {
        return X >= 0 && X < Width && Y >= 0 && Y < Height;
    }

private:
    const TAutotileLinkSource* autotileLinks() const;
};

/**
 * A record kept in a file of its own with the header "VekMapUnit", in the project folder
 * as Map%.4d.lmu of its ID or, while it is edited, as a working copy of the same name in
 * Vorn_TEMP under the work folder.
 */
class TVekBaseMapUnit : public TCatalogItem {
public:
    explicit TVekBaseMapUnit(Integer AID) : TCatalogItem(AID) {}

    /** The unit differs from the file it was last written to. */
    Byte Modified = 0;

    /**
     * Clear, then the file. Outside editor mode a missing file, another header ("无效的签名。")
     * or a damaged record raise; in editor mode a missing file leaves the defaults and any
     * other error the state reached.
     */
    virtual void LoadFromFile(const String& FileName);
    /** The header and the record, replacing the file whole; then Modified := false. */
    virtual void SaveToFile(const String& FileName);

    /**
     * Map%.4d.lmu of the project folder (its name matched ignoring case): load, save or
     * delete it (a missing file is no error); then SetID(ID).
     */
    void LoadFromProject(Integer ID);
    void SaveToProject(Integer ID);
    void DeleteFromProject(Integer ID);
    /**
     * The same with Map%.4d.lmu in Vorn_TEMP of the work folder; saving makes the folder
     * when it is missing.
     */
    void LoadFromTemp(Integer ID);
    void SaveToTemp(Integer ID);
    void DeleteFromTemp(Integer ID);

    /**
     * Clear, then the file, raising in every mode: a missing file, another header and a
     * damaged record are errors even in editor mode.
     */
    void loadFromFileChecked(const String& FileName);
    /** Clear, then the bytes of a whole file, raising as loadFromFileChecked does. */
    void loadFromFileImage(std::string_view Image);
    /** The bytes the next write puts in the file: the header and the record. */
    virtual String fileImageForWrite();
};

/** "Map%.4d.lmu" of the ID. */
String mapFileName(Integer ID);
/** The project folder's file of map ID, as it is spelled on disk when it exists. */
String mapProjectFileName(Integer ID);
/** The work folder's Vorn_TEMP folder, with a trailing delimiter. */
String mapTempFolder();

/**
 * A map: its size, tile set, scroll type, panorama, the settings of the random dungeon
 * generator, the two tile layers and the map events.
 */
class TVekMap : public TVekBaseMapUnit {
public:
    /** The layers get their default chips and this map as owner; the map is not cleared. */
    explicit TVekMap(Integer AID);
    ~TVekMap() override;

    Integer ChipSetID = 0;
    Integer Width = 0;
    Integer Height = 0;
    /** 0 none, 1 vertical loop, 2 horizontal loop, 3 both. */
    Byte ScrollType = 0;
    Byte PanoramaEnabled = 0;
    /** Picture in the material folder "Panorama". */
    String PanoramaName;
    Byte PanoramaHorizontalLoop = 0;
    Byte PanoramaVerticalLoop = 0;
    Byte PanoramaHorizontalScroll = 0;
    Integer PanoramaHorizontalSpeed = 0; // -8..8
    Byte PanoramaVerticalScroll = 0;
    Integer PanoramaVerticalSpeed = 0; // -8..8
    Byte GeneratorEnabled = 0;
    /** 0 passages, 1 rooms, 2 maze, 3 obstacles. */
    Integer GeneratorMode = 0;
    /** 1 when the map's parent was the tree's root when its properties were last confirmed. */
    Byte TopLevelMap = 0;
    Integer GeneratorReserved43 = 0;
    Integer GeneratorReserved44 = 0;
    Integer GeneratorReserved45 = 0;
    Integer GeneratorReserved46 = 0;
    Integer GeneratorReserved47 = 0;
    /** 0 one cell, 1 two cells. */
    Integer GeneratorPassageWidth = 0;
    Integer GeneratorRoomWidth = 0;  // 2..20
    Integer GeneratorRoomHeight = 0; // 2..15; not written when 1
    Byte GeneratorSurround = 0;
    Byte GeneratorUseHighWall = 0;
    Byte GeneratorUseFloorB = 0;
    Byte GeneratorUseFloorC = 0;
    Byte GeneratorUseObstacleB = 0;
    Byte GeneratorUseObstacleC = 0;
    /** Palette column of each of the 9 generator slots: 9 signed 32-bit, little-endian. */
    std::array<Byte, 36> GeneratorChoiceX{};
    /** Palette row of each slot, the same way. */
    std::array<Byte, 36> GeneratorChoiceY{};
    /** 18 unsigned 16-bit chip IDs derived from the slots, little-endian. */
    std::array<Byte, 36> GeneratorChips{};
    TVekMapLayer LowerLayer;
    TVekMapLayer UpperLayer;
    TVekEvent Events;
    /** How many times the map was written. */
    Integer SaveCount = 0;

    /** The picture of the map's tile set, owned; loaded with the map. */
    std::unique_ptr<TVekChipSetGraphic> ChipSetGraphic;
    /** The character set pictures of the map's events, owned; loaded with the map. */
    std::unique_ptr<TVekCharSetGraphic> CharSetGraphic;

    /**
     * Where the layers' autotile rule reads the links of the map's tile set picture: the
     * map's chip set graphic; nil reads every kind as unlinked.
     */
    const TAutotileLinkSource* AutotileLinks = nullptr;

    /**
     * Every field to its default, both layers to 20 x 15 of their default chip, no events,
     * not modified. The generator choices and chips keep their values.
     */
    void Clear() override;
    /** Not modified, ID 0, size 0 x 0, no events, tile set 0: the state of the tree's root. */
    void Unload();
    /** Chunks 71 and 72 hold the layers at the map's size; a layer chunk of another size is
     * passed over and that layer takes the map's size with its default chip. */
    void DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean Loading) override;
    /**
     * The record; a width or height below 0, or a map of more than 4194304 cells (a side
     * of 0 counting as 1), raises the stream read error with the size taken back to the
     * layers'.
     */
    void LoadFromBytes(TByteReader& Reader) override;
    /**
     * The base load, then the scroll type applied, a missing tile set taken as tile set 1, the
     * tile set's picture loaded into the chip set graphic and the events' character sets
     * loaded (LoadCharSets). Outside editor mode a picture that cannot be loaded raises; in
     * editor mode the hourglass shows meanwhile.
     */
    void LoadFromFile(const String& FileName) override;
    /** SaveCount + 1 and the base save; a failed write leaves SaveCount as it was. */
    void SaveToFile(const String& FileName) override;
    /** The write is counted (SaveCount + 1), then the bytes the file gets. */
    String fileImageForWrite() override;
    /** The record, with the layer blocks let go afterwards. */
    void SaveToStream(TStream* Stream) override;

    /** Both layers resized, then the value stored. */
    void SetWidth(Integer AWidth);
    void SetHeight(Integer AHeight);
    /** Stores T and sets both layers' loop flags from it. */
    void SetScrollType(Integer T);
    bool LoopsHorizontally() const { return ScrollType == 2 || ScrollType == 3; }
    bool LoopsVertically() const { return ScrollType == 1 || ScrollType == 3; }
    /** Contents and events moved by (DX, DY) cells, wrapping around the map's edges. */
    void Shift(Integer DX, Integer DY);

    /** Generator chips 0..17; 0 outside, and the setter ignores an index outside. */
    Integer GetGeneratorChip(Integer Index) const;
    void SetGeneratorChip(Integer Index, Integer ID);
    /** Generator slots 0..8; 0 outside, and the setters ignore an index outside. */
    Integer GetGeneratorChipX(Integer Index) const;
    void SetGeneratorChipX(Integer Index, Integer X);
    Integer GetGeneratorChipY(Integer Index) const;
    void SetGeneratorChipY(Integer Index, Integer Y);

    /**
     * Marks every cached character set idle, loads the one each page of each event names,
     * then drops the idle ones, also when a load failed.
     */
    void LoadCharSets();
    /** Tile set 1 for a tile set that does not exist, then the chip set graphic cleared and
     *  given the map's tile set (under the hourglass in editor mode); after a tile set change
     *  or a database edit. */
    void LoadChipSet();
    /** Clears the chip set graphic: picture, dimmed copy and tile set record. */
    void ClearChipSetGraphic();

    /** ChipSetID := 1 when the tile-set table has no tile set ChipSetID. */
    void checkChipSetID();

private:
    void applyLayerChunks();
    /** The chip set graphic takes the map's tile set; none when the table lacks it. */
    void showChipSet();

    // The layer chunks pass through these blocks: the cells are kept as 16-bit values
    // and the file holds them little-endian.
    std::array<THeapBlock, 2> layerBlocks_;
    std::array<bool, 2> layerChunkRead_{};
    bool readingRecord_ = false;
};
