/*
 * Moves a walker from cell to cell, one pixel per step. A move is decided once, when it starts:
 * the tile passability of both cells and the events on the target are checked, then the walker
 * takes the new cell at once and Remaining counts down the pixels still to cover. The drawing
 * position and walking frame are derived from that state, so callers only need to call step
 * regularly.
 */
#include "outside/vorn_rt/MapWalker.h"

#include "data/LD_ChipSet.h"
#include "data/LD_Map.h"
#include "data/MapEditUtils.h"

#include <array>

namespace vornrt {

namespace {

// Both tables are indexed by direction, with Y growing downwards: 0 (up) is (0, -1), 1 (right) is
// (1, 0).
constexpr std::array<int, 4> stepX{0, 1, 0, -1};
constexpr std::array<int, 4> stepY{-1, 0, 1, 0};
/** The passability bit of leaving a cell towards each direction. */
constexpr std::array<uint8_t, 4> directionBits{0x08, 0x04, 0x01, 0x02};
constexpr uint8_t starFlag = 0x10;
constexpr int firstUpperChip = 10000;
constexpr Byte sameLevelAsHero = 1;

int opposite(int Facing) {
    return (Facing + 2) % 4;
}

} // namespace

int Walker::pattern() const {
    if (Remaining == 0 && WalkSteps == 0) {
        return 1;
    }
    // Each frame lasts 8 steps: 0-7 show 2, 8-15 show 1, 16-23 show 0, 24-31 show 1. A cell takes
    // 16 steps, so the full cycle spans two cells.
    constexpr std::array<int, 4> walking{2, 1, 0, 1};
    return walking[size_t((WalkSteps / 8) % 4)];
}

// X is already the target cell, so the pixels still to go are taken off against the facing:
// entering cell 5 to the right with 16 left gives 80 - 16 = 64, the cell being left.
int Walker::pixelX() const {
    return X * MapWalker::CellSide - stepX[size_t(Facing)] * Remaining;
}

int Walker::pixelY() const {
    return Y * MapWalker::CellSide - stepY[size_t(Facing)] * Remaining;
}

bool MapWalker::allows(int X, int Y, uint8_t Bit) const {
    if (tileSet_ == nullptr) {
        return true;
    }
    const Integer upper = map_.UpperLayer.GetChip(X, Y);
    if (upper >= firstUpperChip) {
        const Byte flags = tileSet_->GetUpperFlags(upper - firstUpperChip);
        if ((flags & starFlag) == 0) {
            return (flags & Bit) != 0;
        }
    }
    const Integer lower = map_.LowerLayer.GetChip(X, Y);
    // With no lower tile to decide, the cell is closed.
    if (lower < 0) {
        return false;
    }
    return (tileSet_->GetLowerFlags(ChipIdToIndex(lower)) & Bit) != 0;
}

bool MapWalker::blockedByEvent(int X, int Y) const {
    for (Integer i = 0; i < map_.Events.Count(); ++i) {
        const TVekEventItem* event = map_.Events.GetItem(i);
        if (event->X != X || event->Y != Y || event->Pages.Count() == 0) {
            continue;
        }
        if (event->Pages.GetItem(0)->Layer == sameLevelAsHero) {
            return true;
        }
    }
    return false;
}

bool MapWalker::canMove(int X, int Y, int Facing) const {
    if (Facing < 0 || Facing > 3) {
        return false;
    }
    int toX = X + stepX[size_t(Facing)];
    int toY = Y + stepY[size_t(Facing)];
    // Wrapping comes before the bounds check, so a step over a looping edge is judged by the cell
    // it really lands on.
    toX = map_.LowerLayer.wrapX(toX);
    toY = map_.LowerLayer.wrapY(toY);
    if (!map_.LowerLayer.contains(toX, toY)) {
        return false;
    }
    return allows(X, Y, directionBits[size_t(Facing)]) &&
           allows(toX, toY, directionBits[size_t(opposite(Facing))]) && !blockedByEvent(toX, toY);
}

void MapWalker::step(Walker& W, int HeldDirection) const {
    if (W.Remaining > 0) {
        W.Remaining -= Speed;
        ++W.WalkSteps;
        // Arriving with a direction held goes straight on into the next cell.
        if (W.Remaining > 0 || HeldDirection < 0) {
            return;
        }
    }
    if (HeldDirection < 0) {
        W.WalkSteps = 0;
        return;
    }
    // The walker turns even when the way is blocked, so it can face an obstacle.
    W.Facing = HeldDirection;
    if (!canMove(W.X, W.Y, HeldDirection)) {
        W.WalkSteps = 0;
        return;
    }
    // The cell changes before the walker has moved a pixel; setting Remaining to a full cell keeps
    // the drawn position unchanged at that moment.
    W.X = map_.LowerLayer.wrapX(W.X + stepX[size_t(HeldDirection)]);
    W.Y = map_.LowerLayer.wrapY(W.Y + stepY[size_t(HeldDirection)]);
    W.Remaining = CellSide;
}

} // namespace vornrt
