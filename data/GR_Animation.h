#pragma once

#include "vcl/core/Object.h"
#include "vcl/graphics/Colors.h"

#include <array>
#include <memory>
#include <vector>

class TLumeoBoard;
class TLumeoSheet;
class TVekAnimationItem;

/** One entry of a flash table: the blend colour (0..31 a channel) and its strength. */
struct TVekFlash {
    Integer Red = 0;
    Integer Green = 0;
    Integer Blue = 0;
    Integer Strength = 0;

    friend bool operator==(const TVekFlash&, const TVekFlash&) = default;
};

/**
 * A battle animation as the editor previews it: its picture as loaded and mirrored (cells of
 * 96 x 96, or 128 x 128 with large cells, five a row), the flashes of its timings frame by
 * frame, and the drawing of single cells and whole frames on a board. The caller owns the
 * board, the timing of a playback and the pictures behind the animation.
 */
class TVekAnimationGraphic : public TObject {
    VCL_CLASS(TVekAnimationGraphic, TObject)
public:
    /** Two empty sheets, transparent and sized by the pictures they load. */
    TVekAnimationGraphic();
    ~TVekAnimationGraphic() override;

    /** The animation last given; not owned; nil allowed. */
    TVekAnimationItem* Animation = nullptr;
    /** The picture the sheets hold; empty at first. */
    String PictureName;
    /** 0 the picture as loaded, 1 its cells mirrored in place. */
    std::array<std::unique_ptr<TLumeoSheet>, 2> Sheets;
    /** Per frame index (frame number - 1), FrameCount + 10 entries: the flashes of timings. */
    std::vector<TVekFlash> TargetFlash;
    std::vector<TVekFlash> ScreenFlash;
    /** Which sheet is drawn: 1 for an animation on the other side of the screen. */
    Integer Side = 0;

    /** Takes the animation and side; loads its picture when the name changed; builds the
     *  flash tables (empty with NoFlashes). */
    void SetAnimation(TVekAnimationItem* AAnimation, Integer ASide, Boolean NoFlashes);
    /**
     * Nothing when Name is the picture held (case counts). Otherwise both sheets are cleared
     * and, when there is an animation, the picture of the material folder "Battle2" (large
     * cells) or "Battle" is loaded into both, its loading error raised outside editor mode and
     * leaving cleared sheets in it; sheet 1 then gets every cell mirrored in place.
     */
    void SetPicture(const String& Name);
    /**
     * Both tables sized to FrameCount + 10 and zeroed; unless NoFlashes each timing in list
     * order spreads its flash over the frames (frame number f) f - 1 .. f + 4 with strength
     * min(31, s * (f + 6 - j) div 6) at index j, into the target's or the screen's table by
     * its scope, a later timing overwriting an earlier one. Nothing without an animation.
     */
    void BuildTimings(Boolean NoFlashes);
    /** The colour of palette entry 0 of the picture loaded: a cell palette's background. */
    TColor GetTransparentColor() const;
    /** Both sheets opaque, their colour controls reset, their colours rebuilt. */
    void ResetTone();
    /** Cell CellIndex of the side's sheet at (X, Y), unscaled (96 or 128 square by Large). */
    void DrawCell(TLumeoBoard* Board, Integer X, Integer Y, Integer CellIndex, Boolean Large);
    /** The 128 x 128 cell CellIndex stretched into the 96 x 96 square at (X, Y). */
    void DrawCellScaled(TLumeoBoard* Board, Integer X, Integer Y, Integer CellIndex);
    /**
     * The target flash of the frame index blended into colour control 1 of Sheet, or the
     * control reset for an index outside the table. ApplyScreenFlash does the same with the
     * screen flash and colour control 2.
     */
    void ApplyTargetFlash(TLumeoSheet* Sheet, Integer FrameIndex);
    void ApplyScreenFlash(TLumeoSheet* Sheet, Integer FrameIndex);
    /**
     * Cell CellIndex (its place in the frame's list) of frame FrameIndex centred on (X, Y)
     * plus its offset (mirrored on side 1), zoomed, toned and as transparent as the cell
     * says, with the screen flash of the frame (WithFlash) or none. A frame or cell that does
     * not exist draws nothing.
     */
    void DrawFrameCell(TLumeoBoard* Board, Integer X, Integer Y, Integer FrameIndex,
                       Integer CellIndex, Boolean WithFlash, Boolean Large);
    /** Every visible cell of the frame, in list order, with the screen flash. */
    void DrawFrame(TLumeoBoard* Board, Integer X, Integer Y, Integer FrameIndex, Boolean Large);
    /** Plays the sound of every timing at frame FrameIndex + 1 that has one. */
    void PlayFrameSounds(Integer FrameIndex);

private:
    void mirrorCells();
    void applyFlash(const std::vector<TVekFlash>& Table, TLumeoSheet* Sheet, bool Target,
                    Integer FrameIndex);
};
