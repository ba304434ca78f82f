#pragma once

#include <cstdint>

class TVekMap;
class TVekChipSetItem;

namespace vornrt {

/** Directions as map events keep them: 0 up, 1 right, 2 down, 3 left. */
enum Direction : int {
    DirectionUp = 0,
    DirectionRight = 1,
    DirectionDown = 2,
    DirectionLeft = 3,
};

/** A character on the map: its cell, facing, and the pixels still to walk into that cell. */
struct Walker {
    int X = 0;
    int Y = 0;
    int Facing = DirectionDown;
    /** Pixels left until the walker stands in (X, Y); 0 while it stands. */
    int Remaining = 0;
    /** Steps walked without a stop, for the walking frames. */
    int WalkSteps = 0;

    /** The frame of the character set to show: 1 standing, 2-1-0-1 while walking. */
    int pattern() const;
    /** The top-left pixel of the walker's cell as it is drawn now (map pixels). */
    int pixelX() const;
    int pixelY() const;
};

/**
 * Walking on a map under its tile set's passability. A cell lets a walker leave or enter it
 * in a direction when its passability byte has that direction's bit (0x01 down, 0x02 left,
 * 0x04 right, 0x08 up): the upper tile's byte unless the upper tile carries the star (0x10),
 * which leaves the decision to the lower tile. A move needs the cell left to allow the
 * direction and the cell entered to allow the opposite one; the map's edge stops it unless
 * the map loops that way, and so does an event whose first page stands on the hero's level.
 */
class MapWalker {
public:
    /** Walks on Map; TileSet null makes every cell passable. */
    MapWalker(const TVekMap& Map, const TVekChipSetItem* TileSet) : map_(Map), tileSet_(TileSet) {}

    /** Pixels a walker moves per step, and the cell side. */
    static constexpr int Speed = 1;
    static constexpr int CellSide = 16;

    bool canMove(int X, int Y, int Facing) const;
    /**
     * One step: a walker on its way moves on; a standing one with a held direction (-1 for
     * none) turns that way and starts into the next cell when it can.
     */
    void step(Walker& W, int HeldDirection) const;

private:
    bool allows(int X, int Y, uint8_t Bit) const;
    bool blockedByEvent(int X, int Y) const;

    const TVekMap& map_;
    const TVekChipSetItem* tileSet_;
};

} // namespace vornrt
