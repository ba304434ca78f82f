#pragma once

#include "data/LD_Map.h"
#include "vcl/core/Object.h"

#include <array>
#include <memory>

class TLumeoBoard;
class TLumeoSheet;
class TVekChipSetItem;

/** Where a chip's cell or a kind's block starts in the chipset picture, in 8-pixel units. */
struct TChipPosition {
    Byte X = 0;
    Byte Y = 0;

    friend bool operator==(const TChipPosition&, const TChipPosition&) = default;
};

/** What the analysis of the picture found for one lower-layer chip index (0..161). */
struct TVekLowerChipInfo {
    TChipPosition Position;
    /** Autotile kinds 6..17: the kind whose first cell repeats this kind's second cell (the
     *  two then join without a border), -1 for none; 0 for kinds 0..5. */
    Integer Link = 0;
    /** Lower tiles: every pixel of the cell is index 0. */
    bool Empty = false;
};

/** What the analysis found for one upper-layer tile (0..143). */
struct TVekUpperChipInfo {
    TChipPosition Position;
    bool Empty = false;
};

/**
 * A tile set's chipset picture (480 x 256 pixels in the fixed layout of water, animated tiles,
 * autotile blocks and lower and upper tiles), analysed once and drawn chip by chip onto a
 * board at any cell size: water and autotiles are composed from 8 x 8 quarters by their shape,
 * water and animated tiles animate with the caller's counter. In editor mode a dimmed copy of
 * the picture shows the layer that is not being edited.
 */
class TVekChipSetGraphic : public TObject, public TAutotileLinkSource {
    VCL_CLASS(TVekChipSetGraphic, TObject)
public:
    static constexpr int PictureWidth = 480;
    static constexpr int PictureHeight = 256;
    static constexpr int LowerChipCount = 162;
    static constexpr int UpperChipCount = 144;

    /** Both sheets 480 x 256 (the dimmed one only in editor mode). */
    TVekChipSetGraphic();
    ~TVekChipSetGraphic() override;

    TLumeoSheet* Picture() const { return picture_.get(); }
    /** Null outside editor mode. */
    TLumeoSheet* DimmedPicture() const { return dimmedPicture_.get(); }

    /** Forgets the picture name and the tile set and clears both sheets. */
    void Clear();
    /** Shows the tile set (not owned; nil for none) and its picture. */
    void SetChipSet(TVekChipSetItem* TileSet);
    /**
     * Loads the picture Name of the material folder "ChipSet" and analyses it; nothing when
     * Name is the loaded one. Loading errors pass on outside editor mode and leave cleared
     * sheets in it.
     */
    void SetChipSetName(const String& Name);
    /** Loads a picture file into both sheets and analyses it, as SetChipSetName does after
     *  finding the file. */
    void LoadPictureFile(const String& FileName);
    /** The autotile link of a chip kind; -1 outside 0..17. */
    Integer GetAutotileLink(Integer Kind) const override;
    /** Index 0 of both sheets is left out (or drawn). */
    void SetTransparent(bool Flag);
    /** Both sheets' opacity: 255 - 30 * Level. */
    void SetDimLevel(Integer Level);
    /**
     * Draws ChipID as a Size x Size cell at (X, Y) of the board, from the dimmed picture when
     * Dimmed (editor mode only), in the frame that Counter selects. Upper IDs up to 19999
     * beyond the last tile draw the last tile. Without a tile set, and for another ID outside
     * the chip table's ranges, nothing is drawn. Asserts that ChipID is not negative.
     */
    void DrawChip(TLumeoBoard* Board, int X, int Y, int Size, bool Dimmed, Integer ChipID,
                  Integer Counter);

    /** The tile set shown; not owned; nil when none. */
    TVekChipSetItem* ChipSet = nullptr;
    /** The picture name that is loaded. */
    String PictureName;
    /** By chip index: 0..17 the kinds' blocks, 18..161 the lower tiles. */
    std::array<TVekLowerChipInfo, LowerChipCount> LowerChips;
    /** By upper tile index. */
    std::array<TVekUpperChipInfo, UpperChipCount> UpperChips;

private:
    void analysePicture();
    void drawWater(TLumeoBoard* Board, int X, int Y, int Size, TLumeoSheet* Source, Integer ChipID,
                   Integer Counter);

    std::unique_ptr<TLumeoSheet> picture_;
    std::unique_ptr<TLumeoSheet> dimmedPicture_;
};
