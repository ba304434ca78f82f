// The random dungeon generator of a map layer. The random numbers are drawn in the order the
// steps below take them, so that one sequence of numbers always makes the same dungeon.

#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "vcl/core/Random.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

class ProgramRandomSource : public TDungeonRandom {
public:
    // Small layers make the generator ask for such ranges: a layer 2 cells wide asks for w_ - 2 =
    // 0 when it draws a random anchor. The guard turns that into the answer 0.
    Integer Random(Integer Range) override { return Range <= 0 ? 0 : ::Random(Range); }
};

// Chip slots.
constexpr int ceilingSlot = 0;
constexpr int lowWallSlot = 1;
constexpr int highWallSlot = 2;
constexpr int floorASlot = 3;
constexpr int floorBSlot = 4;
constexpr int floorCSlot = 5;
// Each obstacle slot is the first of four consecutive ones, so slot + part with part 0..3 reaches
// the whole block.
constexpr int obstacleASlot = 6;
constexpr int obstacleBSlot = 10;
constexpr int obstacleCSlot = 14;

enum Mode { passagesMode = 0, roomsMode = 1, mazeMode = 2, obstaclesMode = 3 };
// Numbered clockwise, so that (d + 1) % 4 is a turn to the right and (d + 2) % 4 the opposite
// direction. The step tables of mazeWalker are indexed by these values.
enum Direction { up = 0, right = 1, down = 2, left = 3 };

constexpr std::int16_t freeRegion = 32767;
// Corridor j and the room of anchor j share the number 30000 + j; freeRegion marks a cell that no
// corridor or room has taken.
constexpr std::int16_t firstRegion = 30000;
// The vehicle start positions that anchor a dungeon: small ship, big ship, airship.
constexpr Integer firstVehicle = 1;
constexpr Integer lastVehicle = 3;

struct Point {
    Integer x;
    Integer y;
};

/** One run of the generator over one layer; the working grids live as long as it does. */
class DungeonBuilder {
public:
    DungeonBuilder(TVekMapLayer& layer, const TVekMap& map, const TDungeonChips& chips,
                   TDungeonRandom& random)
        : layer_(layer), map_(map), chips_(chips), random_(random), w_(layer.Width),
          h_(layer.Height), plan_(cells(), 0), regions_(cells(), freeRegion),
          wallRows_(map.GeneratorUseHighWall ? 2 : 1) {
        // A floor that is switched off gets floor A's chip in the builder's own copy of the chips.
        // The variety step in buildLower can then draw one number per floor cell whatever the
        // settings, so these two switches don't shift the later numbers.
        if (!map_.GeneratorUseFloorB) {
            chips_[floorBSlot] = chips_[floorASlot];
        }
        if (!map_.GeneratorUseFloorC) {
            chips_[floorCSlot] = chips_[floorASlot];
        }
    }

    void placeAnchors(Integer x, Integer y, const TVekEvent* events, const TVekMapTree* tree);
    void buildUpper(Integer mode);
    void buildLower(Integer mode);

private:
    // Negative sizes count as 0, which keeps the conversion to size_t from giving a huge grid.
    size_t cells() const { return static_cast<size_t>(std::max(w_, 0)) * std::max(h_, 0); }
    bool inside(Integer x, Integer y) const { return x >= 0 && x < w_ && y >= 0 && y < h_; }
    // Unchecked access: the caller must know that (x, y) is inside. planAt and setPlan are the
    // forms for coordinates that may fall outside.
    std::int16_t& plan(Integer x, Integer y) { return plan_[static_cast<size_t>(y) * w_ + x]; }
    /** The plan's cell, or 0 outside the layer. */
    std::int16_t planAt(Integer x, Integer y) const {
        return inside(x, y) ? plan_[static_cast<size_t>(y) * w_ + x] : 0;
    }
    void setPlan(Integer x, Integer y, Integer chip) {
        if (inside(x, y)) {
            plan(x, y) = static_cast<std::int16_t>(chip);
        }
    }
    Integer floorA() const { return chips_[floorASlot]; }
    Integer draw(Integer range) { return random_.Random(range); }
    // Leaves the layer's PenChip at the chip placed last, so a caller who needs the old pen has to
    // keep it.
    void place(Integer x, Integer y, Integer chip) {
        if (inside(x, y)) {
            layer_.PenChip = static_cast<Word>(chip);
            layer_.PlacePenChip(x, y);
        }
    }

    void placeObstacles();
    bool tryBlock(Integer x, Integer y, int slot);
    Point passage(Point from, Point to);
    void passageForm1(Point from, Point to, Point& branch);
    void passageForm2(Point from, Point to);
    void connectAnchors();
    void corridor(std::int16_t region, Point from, Point to);
    void room(std::int16_t region, Point at);
    void mazeWalker(Integer x, Integer y, int direction, Integer stepX, Integer stepY);
    void maze();
    void setBorder(Integer chip);
    void widenPassages();
    void placeWalls();

    TVekMapLayer& layer_;
    const TVekMap& map_;
    TDungeonChips chips_;
    TDungeonRandom& random_;
    // The sizes must stay declared before the grids: members are initialised in the order of
    // declaration, and cells() reads w_ and h_ to size plan_ and regions_.
    Integer w_;
    Integer h_;
    // 0 is an empty cell. In a lower layer it stays ceiling or becomes wall, and other values are
    // the floor chip to place; in an upper layer any other value marks the cell as taken.
    std::vector<std::int16_t> plan_;
    std::vector<std::int16_t> regions_;
    std::vector<Point> anchors_;
    // Rows at the top that obstacle mode keeps clear of floor and of obstacle blocks, leaving
    // space for a low wall, or a low and a high one.
    Integer wallRows_;
};

// Fills anchors_ with the events first, then at least five more slots: the first for the cell (x,
// y), the next three for the vehicles, the rest random. The minimum of five keeps the index
// eventCount + lastVehicle valid on the smallest map. Must run before buildUpper or buildLower,
// which only read the list.
void DungeonBuilder::placeAnchors(Integer x, Integer y, const TVekEvent* events,
                                  const TVekMapTree* tree) {
    const Integer eventCount = events != nullptr ? events->Count() : 0;
    const Integer count = eventCount + (w_ + h_) / 100 + 5;
    anchors_.resize(static_cast<size_t>(count));
    for (Integer i = 0; i < eventCount; ++i) {
        const TVekEventItem* event =
            static_cast<const TVekEventItem*>(events->TCatalog::GetItem(i));
        Point& anchor = anchors_[static_cast<size_t>(i)];
        // An event on the edge anchors one cell further in: in a layer 20 wide, X 0 becomes 1 and
        // X 19 becomes 18. The border can then be closed without covering the anchor.
        anchor.x = event->X == 0 ? 1 : event->X == w_ - 1 ? w_ - 2 : event->X;
        anchor.y = event->Y == 0 ? 1 : event->Y == h_ - 1 ? h_ - 2 : event->Y;
    }
    // The slots that a vehicle or (x, y) overwrites below are drawn as well, so the count of
    // numbers used here doesn't depend on them. A 20 x 15 layer gives x in 1..18 and y in 2..13.
    for (Integer i = eventCount; i < count; ++i) {
        anchors_[static_cast<size_t>(i)].x = draw(w_ - 2) + 1;
        anchors_[static_cast<size_t>(i)].y = draw(h_ - 3) + 2;
    }
    if (tree != nullptr) {
        for (Integer kind = firstVehicle; kind <= lastVehicle; ++kind) {
            if (tree->StartPositions.GetMapID(kind) == map_.ID) {
                anchors_[static_cast<size_t>(eventCount + kind)] = {
                    tree->StartPositions.GetX(kind), tree->StartPositions.GetY(kind)};
            }
        }
    }
    if (x >= 0) {
        anchors_[static_cast<size_t>(eventCount)] = {x, y};
    }
    // Events left outside a map made smaller, and start positions beyond it, anchor at the
    // nearest cell of the layer, so that nothing is drawn outside it.
    for (Point& anchor : anchors_) {
        anchor.x = std::clamp(anchor.x, 0, std::max(w_ - 1, 0));
        anchor.y = std::clamp(anchor.y, 0, std::max(h_ - 1, 0));
    }
    // Shuffles the list, because the passages and corridors join the anchors in list order;
    // unshuffled, they would follow the order of the events.
    for (Integer j = 0; j < count; ++j) {
        std::swap(anchors_[static_cast<size_t>(j)], anchors_[static_cast<size_t>(draw(count))]);
    }
}

// ---- the upper layer ----

void DungeonBuilder::buildUpper(Integer mode) {
    layer_.Fill();
    if (mode == obstaclesMode) {
        placeObstacles();
    }
}

void DungeonBuilder::placeObstacles() {
    // The anchors' cells stay free.
    for (const Point& anchor : anchors_) {
        // The value 1 is no chip to place; it only has to differ from 0 for tryBlock to see the
        // cell as taken.
        setPlan(anchor.x, anchor.y, 1);
    }
    // The limits keep a whole 2 x 2 block off the edges: the last start x = w_ - 3 reaches w_ - 2,
    // and the last start y = h_ - 3 reaches h_ - 2.
    for (Integer y = wallRows_; y <= h_ - 3; ++y) {
        for (Integer x = 1; x <= w_ - 3; ++x) {
            if (draw(32) == 0) {
                tryBlock(x, y, obstacleASlot);
            }
            // The switch is tested before the draw, so a kind that is off uses no number, and
            // turning it on changes the layout that follows. When two kinds hit the same cell, the
            // earlier one keeps it if its block fitted.
            if (map_.GeneratorUseObstacleB && draw(64) == 0) {
                tryBlock(x, y, obstacleBSlot);
            }
            if (map_.GeneratorUseObstacleC && draw(128) == 0) {
                tryBlock(x, y, obstacleCSlot);
            }
        }
    }
}

// Checks the whole block before writing, so a refused block leaves no pieces behind. The top-left
// cell must be free even when that part of the block is empty.
bool DungeonBuilder::tryBlock(Integer x, Integer y, int slot) {
    const Point parts[4] = {{x, y}, {x + 1, y}, {x, y + 1}, {x + 1, y + 1}};
    if (planAt(x, y) != 0) {
        return false;
    }
    // An empty part of the block needs no free cell.
    for (int part = 1; part < 4; ++part) {
        if (planAt(parts[part].x, parts[part].y) != 0 &&
            chips_[static_cast<size_t>(slot + part)] != layer_.DefaultChip) {
            return false;
        }
    }
    for (int part = 0; part < 4; ++part) {
        const Integer chip = chips_[static_cast<size_t>(slot + part)];
        // An empty part standing on another block's piece leaves that piece alone.
        if (chip == layer_.DefaultChip && planAt(parts[part].x, parts[part].y) != 0) {
            continue;
        }
        // An empty part is recorded too: its chip, 10000 in a map's upper layer, is not 0, so no
        // later block can start on that cell.
        setPlan(parts[part].x, parts[part].y, chip);
        place(parts[part].x, parts[part].y, chip);
    }
    return true;
}

// ---- the lower layer ----

void DungeonBuilder::buildLower(Integer mode) {
    // Written straight into the grid, without the autotile rule, so that no tile of the old
    // contents is left as a neighbour when the shapes are worked out below.
    std::fill(layer_.Chips.begin(), layer_.Chips.end(), static_cast<Word>(chips_[ceilingSlot]));
    // The modes only fill plan_; the layer is drawn from it afterwards. An unknown mode leaves the
    // plan empty, and only the surroundings of the anchors become floor.
    switch (mode) {
    case passagesMode:
        connectAnchors();
        break;
    case roomsMode:
        // Corridors come before rooms because a corridor that meets another region opens a room
        // there. With the rooms already in place, many more such meetings would occur.
        for (size_t j = 0; j + 1 < anchors_.size(); ++j) {
            corridor(static_cast<std::int16_t>(firstRegion + j), anchors_[j], anchors_[j + 1]);
        }
        for (size_t k = 0; k < anchors_.size(); ++k) {
            room(static_cast<std::int16_t>(firstRegion + k), anchors_[k]);
        }
        for (size_t i = 0; i < plan_.size(); ++i) {
            if (regions_[i] != freeRegion) {
                plan_[i] = static_cast<std::int16_t>(floorA());
            }
        }
        break;
    case mazeMode:
        maze();
        break;
    case obstaclesMode:
        for (Integer y = wallRows_; y <= h_ - 1; ++y) {
            for (Integer x = 1; x <= w_ - 1; ++x) {
                plan(x, y) = static_cast<std::int16_t>(floorA());
            }
        }
        break;
    default:
        break;
    }
    // The ceiling's own shapes first.
    for (Integer y = 0; y < h_; ++y) {
        for (Integer x = 0; x < w_; ++x) {
            place(x, y, chips_[ceilingSlot]);
        }
    }
    // Has to precede the border and anchor steps: widening copies floor into neighbouring cells
    // and would otherwise reopen row and column cells just closed.
    if (map_.GeneratorPassageWidth == 1) {
        widenPassages();
    }
    // Opens the eight cells around each anchor. The anchor's own cell waits until the border is
    // cleared, so that an anchor on the edge still ends up as floor.
    for (const Point& anchor : anchors_) {
        for (Integer dy = -1; dy <= 1; ++dy) {
            for (Integer dx = -1; dx <= 1; ++dx) {
                if (dx != 0 || dy != 0) {
                    setPlan(anchor.x + dx, anchor.y + dy, floorA());
                }
            }
        }
    }
    if (map_.GeneratorSurround) {
        setBorder(0);
    }
    for (const Point& anchor : anchors_) {
        setPlan(anchor.x, anchor.y, floorA());
    }
    // Floor variety: 3 in 16 floor B, 1 in 16 floor C.
    for (Integer y = 0; y < h_; ++y) {
        for (Integer x = 0; x < w_; ++x) {
            if (plan(x, y) == static_cast<std::int16_t>(floorA())) {
                const Integer r = draw(16);
                if (r >= 1 && r <= 3) {
                    plan(x, y) = static_cast<std::int16_t>(chips_[floorBSlot]);
                } else if (r == 4) {
                    plan(x, y) = static_cast<std::int16_t>(chips_[floorCSlot]);
                }
            }
        }
    }
    // The floors go in after the variety step has settled their chips. Cells with 0 keep the
    // ceiling placed earlier, and placeWalls then replaces some of them.
    for (Integer y = 0; y < h_; ++y) {
        for (Integer x = 0; x < w_; ++x) {
            if (plan(x, y) != 0) {
                place(x, y, plan(x, y));
            }
        }
    }
    placeWalls();
}

// Digs an L between the points with its corner at one of the two possible places, and returns
// where the next passage starts: at to, or at a cell that passageForm1 picked. Points in one row
// or column skip the draw, since both forms dig the same line.
Point DungeonBuilder::passage(Point from, Point to) {
    Point branch = to;
    if (from.x == to.x || from.y == to.y || draw(2) == 0) {
        passageForm1(from, to, branch);
    } else {
        passageForm2(from, to);
    }
    return branch;
}

// From (2, 3) to (6, 8) this digs row 3 from x 2 to 6, then column 6 from y 3 to 8. Each cell of
// the horizontal run draws once with a chance of 1 in 16, and the last hit becomes the branch.
void DungeonBuilder::passageForm1(Point from, Point to, Point& branch) {
    // The horizontal run lies on the left point's row, the vertical one on the right point's
    // column; a cell of the horizontal run may become the next passage's start.
    const Point& leftPoint = from.x < to.x ? from : to;
    const Integer column = from.x < to.x ? to.x : from.x;
    for (Integer x = std::min(from.x, to.x); x <= std::max(from.x, to.x); ++x) {
        setPlan(x, leftPoint.y, floorA());
        if (draw(16) == 15) {
            branch = {x, leftPoint.y};
        }
    }
    for (Integer y = std::min(from.y, to.y); y <= std::max(from.y, to.y); ++y) {
        setPlan(column, y, floorA());
    }
}

// The other corner: from (2, 3) to (6, 8) it digs row 8 from x 2 to 6 and column 2 from y 3 to 8.
// It draws no numbers and leaves the branch at the end point.
void DungeonBuilder::passageForm2(Point from, Point to) {
    const Integer row = from.x < to.x ? to.y : from.y;
    const Integer column = from.x < to.x ? from.x : to.x;
    for (Integer x = std::min(from.x, to.x); x <= std::max(from.x, to.x); ++x) {
        setPlan(x, row, floorA());
    }
    for (Integer y = std::min(from.y, to.y); y <= std::max(from.y, to.y); ++y) {
        setPlan(column, y, floorA());
    }
}

// Joins the anchors in a chain. A passage may start at a branch cell instead of the last anchor,
// but that cell lies on the passage just dug, so the network stays in one piece.
void DungeonBuilder::connectAnchors() {
    if (anchors_.empty()) {
        return;
    }
    Point start = anchors_[0];
    for (size_t j = 0; j + 1 < anchors_.size(); ++j) {
        start = passage(start, anchors_[j + 1]);
    }
}

// Marks the cells along from's row, then along to's column, without the end cell. From (2, 3) to
// (5, 6) that is (2, 3) to (5, 3), then (5, 4) and (5, 5). If the end were marked, the next
// corridor, which starts there, would meet a foreign region at once and open a room.
void DungeonBuilder::corridor(std::int16_t region, Point from, Point to) {
    const auto mark = [&](Integer x, Integer y) {
        if (!inside(x, y)) {
            return;
        }
        std::int16_t& cell = regions_[static_cast<size_t>(y) * w_ + x];
        // The new room gives its cells this corridor's number, so the following steps through it
        // don't open another one.
        if (cell != freeRegion && cell != region) {
            room(region, {x, y});
        }
        cell = region;
    };
    const Integer stepX = to.x > from.x ? 1 : -1;
    for (Integer x = from.x; x != to.x; x += stepX) {
        mark(x, from.y);
    }
    const Integer stepY = to.y > from.y ? 1 : -1;
    for (Integer y = from.y; y != to.y; y += stepY) {
        mark(to.x, y);
    }
}

// Each side reaches half the set size plus 0 or 1 from the centre, then is cut at the layer's
// edge. A room width of 5 gives 2 or 3 cells per side, so 5 to 7 in all. The four draws stand in
// separate statements to fix their order: left, top, right, bottom.
void DungeonBuilder::room(std::int16_t region, Point at) {
    const Integer halfWidth = map_.GeneratorRoomWidth / 2;
    const Integer halfHeight = map_.GeneratorRoomHeight / 2;
    const Integer left = std::max(0, at.x - (draw(2) + halfWidth));
    const Integer top = std::max(0, at.y - (draw(2) + halfHeight));
    const Integer right = std::min(draw(2) + halfWidth + at.x, w_ - 1);
    const Integer bottom = std::min(draw(2) + halfHeight + at.y, h_ - 1);
    for (Integer y = top; y <= bottom; ++y) {
        for (Integer x = left; x <= right; ++x) {
            regions_[static_cast<size_t>(y) * w_ + x] = region;
        }
    }
}

// Starts walkers from all four sides on a grid of stepX by stepY cells, then digs passages between
// the anchors, since the walkers know nothing of them. The vertical step is larger with high
// walls, which take one more row. The fence is cleared last, because the walkers need it.
void DungeonBuilder::maze() {
    setBorder(floorA()); // a fence the walkers stop at
    const bool highWall = map_.GeneratorUseHighWall;
    const Integer stepX = 4;
    const Integer stepY = map_.GeneratorPassageWidth == 0 ? (highWall ? 8 : 6) : (highWall ? 6 : 5);
    for (Integer y = 1; y < h_ - 1; y += stepY) {
        mazeWalker(1, y, right, stepX, stepY);
        // The start is rounded down to a grid column: a width of 20 gives 18 / 4 * 4 + 1 = 17, in
        // line with 1, 5, 9 and 13.
        mazeWalker((w_ - 2) / 4 * 4 + 1, y, left, stepX, stepY);
    }
    for (Integer x = 1; x < w_ - 1; x += stepX) {
        mazeWalker(x, 1, down, stepX, stepY);
        mazeWalker(x, (h_ - 2) / 4 * 4 + 1, up, stepX, stepY);
    }
    connectAnchors();
    setBorder(0);
}

// Needs a floor A chip other than 0: the walker ends because each line uses up free cells, and a
// cell dug as 0 would still count as free.
void DungeonBuilder::mazeWalker(Integer x, Integer y, int direction, Integer stepX, Integer stepY) {
    static constexpr Integer dx[4] = {0, 1, 0, -1};
    static constexpr Integer dy[4] = {-1, 0, 1, 0};
    int back = (direction + 2) % 4;
    for (bool first = true;; first = false) {
        int d = draw(8);
        // Draws 4 to 7 mean the walker's original direction, which gives it a pull of 5 in 8
        // across the map. A draw that would lead straight back turns one step clockwise instead.
        if (d > 3) {
            d = direction;
        }
        if (d == back) {
            d = (d + 1) % 4;
        }
        // A walker whose first choice isn't its own direction gives up, so on average 3 starts in
        // 8 dig nothing and the maze keeps gaps between its lines.
        if (first && d != direction) {
            return;
        }
        back = (d + 2) % 4;
        // A line of floor toward the next grid point, its end cell left out; it stops at
        // the first cell that holds something (the layer's edge counts as one), and so does
        // the walker.
        const Integer length = dx[d] != 0 ? stepX : stepY;
        // The end cell is left out because the next line begins on it with step 0; were it already
        // floor, the walker would stop there.
        for (Integer step = 0; step < length; ++step) {
            const Integer cx = x + dx[d] * step;
            const Integer cy = y + dy[d] * step;
            if (!inside(cx, cy) || plan(cx, cy) != 0) {
                return;
            }
            plan(cx, cy) = static_cast<std::int16_t>(floorA());
        }
        x += dx[d] * length;
        y += dy[d] * length;
    }
}

void DungeonBuilder::setBorder(Integer chip) {
    for (Integer x = 0; x < w_; ++x) {
        setPlan(x, 0, chip);
        setPlan(x, h_ - 1, chip);
    }
    for (Integer y = 0; y < h_; ++y) {
        setPlan(0, y, chip);
        setPlan(w_ - 1, y, chip);
    }
}

// The scans run left to right and top to bottom, reading the neighbour before it is changed, so
// floor grows by one cell only; the opposite order would smear it across the row. The second pass
// works on the result of the first, so a single cell becomes 2 x 2.
void DungeonBuilder::widenPassages() {
    // Every passage grows one cell to the left and one up.
    for (Integer y = 1; y <= h_ - 1; ++y) {
        for (Integer x = 1; x <= w_ - 2; ++x) {
            if (plan(x + 1, y) != 0) {
                plan(x, y) = plan(x + 1, y);
            }
        }
    }
    for (Integer y = 1; y <= h_ - 2; ++y) {
        for (Integer x = 1; x <= w_ - 1; ++x) {
            if (plan(x, y + 1) != 0) {
                plan(x, y) = plan(x, y + 1);
            }
        }
    }
}

// Looks for floor with an empty cell above it and puts the wall there. The plan isn't updated, so
// the decisions rest on the floors alone and not on walls already placed.
void DungeonBuilder::placeWalls() {
    const bool highWalls = map_.GeneratorUseHighWall;
    for (Integer y = 1; y <= h_ - 1; ++y) {
        for (Integer x = 0; x < w_; ++x) {
            if (plan(x, y) == 0 || plan(x, y - 1) != 0) {
                continue;
            }
            // A gap of one or two cells between floors is filled with floor.
            Integer wall = chips_[lowWallSlot];
            // With floor in rows 6 and 4, row 5 becomes floor, as a wall there would have no
            // ceiling behind it.
            if (y - 2 >= 0 && plan(x, y - 2) != 0) {
                wall = floorA();
            }
            bool hasHigh = false;
            Integer high = 0;
            // With floor in row 6 and rows 5 to 3 empty, row 5 gets the low wall and row 4 the
            // high one; if row 3 is floor, both become floor. Without high walls a two-row gap
            // isn't filled: it gets a low wall with ceiling above.
            if (highWalls && y - 2 >= 0 && plan(x, y - 2) == 0) {
                hasHigh = true;
                high = chips_[highWallSlot];
                if (y - 3 >= 0 && plan(x, y - 3) != 0) {
                    wall = floorA();
                    high = floorA();
                }
            }
            place(x, y - 1, wall);
            if (hasHigh) {
                place(x, y - 2, high);
            }
        }
    }
}

} // namespace

TDungeonRandom& ProgramRandom() {
    // Created at the first call and kept until the program ends, so the reference handed out as a
    // default argument stays valid.
    static ProgramRandomSource source;
    return source;
}

void TVekMapLayer::GenerateDungeon(Boolean IsUpper, Integer Mode, Integer X, Integer Y,
                                   const TVekEvent* Events, const TVekMapTree* Tree,
                                   const TDungeonChips& Chips, TDungeonRandom& Random) {
    if (Map == nullptr) {
        return; // the settings are the map's
    }
    // The builder takes the layer's size once, here, so the layer must not be resized while it
    // runs. The lower and upper layers are separate runs with random anchors of their own; only
    // the cells of events, vehicles and (X, Y) are common to both.
    DungeonBuilder builder(*this, *Map, Chips, Random);
    builder.placeAnchors(X, Y, Events, Tree);
    if (IsUpper) {
        builder.buildUpper(Mode);
    } else {
        builder.buildLower(Mode);
    }
}
