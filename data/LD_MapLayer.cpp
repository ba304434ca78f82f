/*
 * Chooses the autotile variant of a cell from its eight neighbours and stores chips in a map
 * layer's grid. Compile-time tables turn an 8-bit border mask into one of 47 shapes.
 * autotileSurroundings collects the neighbours' kinds and borders, and autotileChipAfter mixes
 * them with the previous shape's bits into a chip ID. The layer methods supply the grid and links
 * and write the result back; PlacePenChip resolves the centre first, because the neighbours must
 * see the new chip.
 */
#include "data/LD_Map.h"
#include "data/MapEditUtils.h"

#include <algorithm>

namespace {

// The index is the shape, the value its border mask with corners filled in: 35 at index 20 is the
// up edge with both upper corners. The last three zeros are no shapes; they keep ID % 50 inside
// the table.
constexpr std::array<Byte, 50> shapeMasks = {
    0,  1,  2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15, 25,
    27, 29, 31,  35,  39,  43,  47,  70,  78,  71,  79,  140, 141, 142, 143, 95, 175,
    59, 63, 103, 111, 206, 207, 157, 159, 127, 191, 223, 239, 255, 0,   0,   0};

// Searching the final zeros as well would give mask 0 several matches and mark it 255.
constexpr Integer shapeCount = 47;

/** Both corner bits beside every set edge bit. */
constexpr Byte normalisedMask(Byte mask) {
    // Masks that differ only in corners beside a set edge come to share a shape: 32, 33, 34 and 35
    // all become 35.
    Byte result = mask;
    if (mask & nbUp) {
        result |= nbUpLeft | nbUpRight;
    }
    if (mask & nbDown) {
        result |= nbDownLeft | nbDownRight;
    }
    if (mask & nbLeft) {
        result |= nbUpLeft | nbDownLeft;
    }
    if (mask & nbRight) {
        result |= nbUpRight | nbDownRight;
    }
    return result;
}

/** The shape of every mask; 255 marks a mask no shape or several shapes would match. */
constexpr std::array<Byte, 256> maskShapes() {
    std::array<Byte, 256> shapes{};
    for (int mask = 0; mask < 256; ++mask) {
        const Byte normal = normalisedMask(static_cast<Byte>(mask));
        int found = -1;
        for (int shape = 0; shape < shapeCount; ++shape) {
            if (shapeMasks[shape] == normal) {
                found = found < 0 ? shape : 255;
            }
        }
        shapes[mask] = static_cast<Byte>(found < 0 ? 255 : found);
    }
    return shapes;
}

constexpr std::array<Byte, 256> maskShapeTable = maskShapes();

/** The mask of the shape each mask names: the mask with the corners its edges bring. */
constexpr std::array<Byte, 256> shapeMasksOfMasks() {
    std::array<Byte, 256> masks{};
    for (size_t mask = 0; mask < masks.size(); ++mask) {
        masks[mask] = shapeMasks[maskShapeTable[mask]];
    }
    return masks;
}

constexpr std::array<Byte, 256> shapeMaskOfMask = shapeMasksOfMasks();

constexpr bool everyMaskHasOneShape() {
    for (Byte shape : maskShapeTable) {
        if (shape >= shapeCount) {
            return false;
        }
    }
    return true;
}
static_assert(everyMaskHasOneShape(), "every normalised mask names exactly one shape");

struct Neighbour {
    Integer dx;
    Integer dy;
    Byte bit;
};

// In the order of the mask's bits from the highest; the water corners index them below.
constexpr std::array<Neighbour, 8> neighbours = {{
    {0, 1, nbDown},
    {1, 0, nbRight},
    {0, -1, nbUp},
    {-1, 0, nbLeft},
    {-1, 1, nbDownLeft},
    {1, 1, nbDownRight},
    {1, -1, nbUpRight},
    {-1, -1, nbUpLeft},
}};
// Must follow the order of neighbours, whose index also numbers Kinds. The edges have to stay the
// first four, since autotileWaterCorners separates them with i < 4.
enum { down, right, up, left, downLeft, downRight, upRight, upLeft };

/** The neighbours PlacePenChip refreshes, each with the bits the centre cell can change. */
struct PenNeighbour {
    Integer dx;
    Integer dy;
    // The side facing the centre, as the neighbour sees it. The cell above also renews its lower
    // corners: its down edge may have brought them, and they would linger once that edge goes.
    Integer selectMask;
};
constexpr std::array<PenNeighbour, 8> penNeighbours = {{
    {-1, -1, nbDownRight},
    {0, -1, nbDown | nbDownLeft | nbDownRight},
    {1, -1, nbDownLeft},
    {-1, 0, nbRight | nbDownRight | nbUpRight},
    {1, 0, nbLeft | nbDownLeft | nbUpLeft},
    {-1, 1, nbUpRight},
    {0, 1, nbUp | nbUpRight | nbUpLeft},
    {1, 1, nbUpLeft},
}};

constexpr Integer firstOrdinaryChip = 5000;
constexpr Integer deepWater = 2;

Integer wrapped(Integer value, Integer size) {
    // The remainder keeps the sign of value: -1 % 20 is -1, which becomes 19.
    const Integer rest = value % size;
    return rest < 0 ? rest + size : rest;
}

} // namespace

const std::array<Byte, 50> AutotileShapeMask = shapeMasks;
const std::array<Byte, 256> AutotileMaskShape = maskShapeTable;

Integer resolveAutotileChip(const TVekMapLayer& Layer, Integer X, Integer Y, Integer ID,
                            Integer SelectMask, bool OutsideIsBorder,
                            const TAutotileLinkSource* Links) {
    // A negative ID, and an ordinary tile, whose neighbours never change it, come back as
    // they are.
    if (ID < 0 || ID >= firstOrdinaryChip) {
        return ID;
    }
    return autotileChipIn(
        autotileSurroundings(Layer, X, Y, ChipIdToIndex(ID), OutsideIsBorder, Links), ID,
        SelectMask);
}

TAutotileSurroundings autotileSurroundings(const TVekMapLayer& Layer, Integer X, Integer Y,
                                           Integer Own, bool OutsideIsBorder,
                                           const TAutotileLinkSource* Links) {
    TAutotileSurroundings around;
    around.Own = Own;
    around.Base = IndexToChipId(Own);
    // Cells off the edges need no wrapping or bounds checks.
    const bool inner = X > 0 && Y > 0 && X < Layer.Width - 1 && Y < Layer.Height - 1;
    // Neighbours mostly share a few kinds: the link of the last one asked is kept.
    Integer askedKind = -1;
    bool askedJoins = false;
    for (size_t i = 0; i < neighbours.size(); ++i) {
        const Neighbour& n = neighbours[i];
        const Integer chip =
            inner ? Layer.Chips[static_cast<size_t>(X + n.dx) +
                                static_cast<size_t>(Y + n.dy) * static_cast<size_t>(Layer.Width)]
                  : Layer.GetChip(X + n.dx, Y + n.dy);
        const Integer kind = ChipIdToIndex(chip);
        around.Kinds[i] = kind;
        bool border;
        // Kind -1 never reaches the link query, so the starting askedKind cannot pass for a kind
        // already asked.
        if (kind == -1) {
            border = OutsideIsBorder;
        } else if (kind == Own) {
            border = false;
        } else {
            if (Links != nullptr && kind != askedKind) {
                askedKind = kind;
                // The link is the neighbour's and works one way: whether the neighbour in turn
                // joins this cell depends on the link of Own.
                askedJoins = Links->GetAutotileLink(kind) == Own;
            }
            // Kinds below 6 join each other without a link: Own 1 beside 4 has no border, Own 1
            // beside 7 has one unless 7 links to 1.
            border = !askedJoins && (Own >= 6 || kind >= 6);
        }
        if (border) {
            around.Borders |= n.bit;
        }
    }
    return around;
}

// ID must not be negative, since ID % 50 indexes the shape table. Each select mask is one step:
// its bits come from Borders, the rest from the previous shape, and the normalised result feeds
// the next step.
Integer autotileChipAfter(const TAutotileSurroundings& Around, Integer ID,
                          const Integer* SelectMasks, size_t Count) {
    if (Count == 0) {
        return ID;
    }
    if (ID % 50 == 49) {
        ID -= 49;
    }
    // A resolved chip is its kind's base plus its shape (plus 50 a water corner), so the shape
    // alone carries over from one resolution to the next.
    Integer previous = AutotileShapeMask[static_cast<size_t>(ID % 50)];
    Integer mask = 0;
    for (size_t i = 0; i < Count; ++i) {
        // With previous 35, Borders 64 and select mask 0xF0 this gives 64 | 3 = 67, which
        // normalises to 71.
        mask = ((Around.Borders & SelectMasks[i]) | (previous & ~SelectMasks[i])) & 0xFF;
        previous = shapeMaskOfMask[static_cast<size_t>(mask)];
    }
    Integer result = Around.Base + AutotileMaskShape[static_cast<size_t>(mask)];
    // The corner number runs from 0 to 15; upper left with lower right is 1 + 8, which adds 450.
    if (Around.Own <= deepWater) {
        result += 50 * autotileWaterCorners(Around, mask);
    }
    return result;
}

// A corner counts when both edges beside it and its diagonal qualify. For kind 2 all three must be
// below 2, which -1 also satisfies. For the kinds under it both edges must be kind 2 and the
// diagonal must have no border bit in Mask.
Integer autotileWaterCorners(const TAutotileSurroundings& Around, Integer Mask) {
    const Integer own = Around.Own;
    const std::array<Integer, 8>& kinds = Around.Kinds;
    bool qualifies[8];
    for (size_t i = 0; i < kinds.size(); ++i) {
        if (own == deepWater) {
            qualifies[i] = kinds[i] < deepWater;
        } else if (i < 4) {
            qualifies[i] = kinds[i] == deepWater;
        } else {
            qualifies[i] = (Mask & neighbours[i].bit) == 0;
        }
    }
    const auto corner = [&](int edge1, int edge2, int diagonal) {
        return qualifies[edge1] && qualifies[edge2] && qualifies[diagonal] ? 1 : 0;
    };
    return corner(up, left, upLeft) + 2 * corner(up, right, upRight) +
           4 * corner(down, left, downLeft) + 8 * corner(down, right, downRight);
}

// ---- TVekMapLayer ----

void TVekMapLayer::Reset() {
    // Resize keeps the chips in the overlap, so Fill has to follow to replace them.
    Resize(20, 15);
    Fill();
}

void TVekMapLayer::Fill() {
    std::fill(Chips.begin(), Chips.end(), DefaultChip);
}

// Negative sizes count as 0. Going from 20 x 15 to 25 x 10 keeps 20 columns of the top 10 rows and
// gives the 5 new columns DefaultChip.
void TVekMapLayer::Resize(Integer AWidth, Integer AHeight) {
    const Integer newWidth = std::max(AWidth, 0);
    const Integer newHeight = std::max(AHeight, 0);
    std::vector<Word> grid(static_cast<size_t>(newWidth) * static_cast<size_t>(newHeight),
                           DefaultChip);
    const Integer keptWidth = std::min(Width, newWidth);
    const Integer keptHeight = std::min(Height, newHeight);
    for (Integer y = 0; y < keptHeight; ++y) {
        // Rows are copied singly because the strides differ, and Width must hold the old stride
        // until the loop ends.
        const auto from = Chips.begin() + static_cast<std::ptrdiff_t>(y) * Width;
        std::copy(from, from + keptWidth, grid.begin() + static_cast<std::ptrdiff_t>(y) * newWidth);
    }
    Chips = std::move(grid);
    Width = newWidth;
    Height = newHeight;
}

// The size test keeps wrapped from dividing by zero on an empty layer.
Integer TVekMapLayer::wrapX(Integer X) const {
    return LoopHorizontal && Width > 0 ? wrapped(X, Width) : X;
}

Integer TVekMapLayer::wrapY(Integer Y) const {
    return LoopVertical && Height > 0 ? wrapped(Y, Height) : Y;
}

Integer TVekMapLayer::GetChip(Integer X, Integer Y) const {
    X = wrapX(X);
    Y = wrapY(Y);
    if (!contains(X, Y)) {
        return -1;
    }
    return Chips[static_cast<size_t>(X) + static_cast<size_t>(Y) * static_cast<size_t>(Width)];
}

// Unlike GetChip this does not wrap: a cell off the grid is ignored, so callers on a looping layer
// wrap first, as ResolveAutotileWrapped does.
void TVekMapLayer::SetChip(Integer X, Integer Y, Integer ID) {
    if (contains(X, Y)) {
        Chips[static_cast<size_t>(X) + static_cast<size_t>(Y) * static_cast<size_t>(Width)] =
            static_cast<Word>(ID);
    }
}

// Map and PenChip are not copied, so the layer goes on using its own map's links.
void TVekMapLayer::Assign(const TVekMapLayer* Source) {
    if (Source == nullptr || Source == this) {
        return;
    }
    Width = Source->Width;
    Height = Source->Height;
    Chips = Source->Chips;
    LoopHorizontal = Source->LoopHorizontal;
    LoopVertical = Source->LoopVertical;
    DefaultChip = Source->DefaultChip;
}

const TAutotileLinkSource* TVekMapLayer::autotileLinks() const {
    return Map != nullptr ? Map->AutotileLinks : nullptr;
}

void TVekMapLayer::ResolveAutotileAt(Integer X, Integer Y, Integer ID, Integer SelectMask) {
    if (!contains(X, Y)) {
        return;
    }
    // The false makes cells off the map join, so they cause no border.
    const Integer result = resolveAutotileChip(*this, X, Y, ID, SelectMask, false, autotileLinks());
    if (result != GetChip(X, Y)) {
        SetChip(X, Y, result);
    }
}

void TVekMapLayer::ResolveAutotileWrapped(Integer X, Integer Y, Integer ID, Integer SelectMask) {
    ResolveAutotileAt(wrapX(X), wrapY(Y), ID, SelectMask);
}

// At column 0 of a layer 20 wide that loops sideways, the left neighbour is column 19. Each
// neighbour is resolved from its own chip and renews only the bits facing the centre; one off the
// map reads -1 and is skipped.
void TVekMapLayer::PlacePenChip(Integer X, Integer Y) {
    ResolveAutotileWrapped(X, Y, PenChip, 0xFF);
    for (const PenNeighbour& n : penNeighbours) {
        const Integer chip = GetChip(X + n.dx, Y + n.dy);
        if (chip >= 0) {
            ResolveAutotileWrapped(X + n.dx, Y + n.dy, chip, n.selectMask);
        }
    }
}
