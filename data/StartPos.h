#pragma once

#include "vcl/core/Object.h"

#include <array>
#include <memory>

class TLumeoBoard;
class TLumeoSheet;

/**
 * The start-position and event markers of the map views, from the program's pictures
 * "STARTPOS1" (160 x 32), "STARTPOS2" (80 x 16), "STARTPOS3" (40 x 8) and "STARTPOS4"
 * (20 x 4): five square markers side by side per cell size.
 */
class TStartPosMark : public TObject {
    VCL_CLASS(TStartPosMark, TObject)
public:
    /** Columns of the marker strips. */
    enum : int { MarkPartyStart, MarkSmallShip, MarkBigShip, MarkAirship, MarkEvent };

    /** Loads the four pictures into transparent sheets; EResNotFound when the program's
     *  pictures are not registered. */
    TStartPosMark();
    ~TStartPosMark() override;

    /**
     * Draws marker Column as a Size x Size square at (X, Y) of the board, translucent (opacity
     * 128) when Dimmed. Sizes other than 32, 16, 8 and 4 draw nothing.
     */
    void Draw(TLumeoBoard* Board, int X, int Y, int Column, int Size, bool Dimmed);

    /** The strips for cell sizes 32, 16, 8 and 4, in that order. */
    std::array<std::unique_ptr<TLumeoSheet>, 4> Sheets;
};
