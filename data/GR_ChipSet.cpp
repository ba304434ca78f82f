#include "data/GR_ChipSet.h"

#include "data/EditorMode.h"
#include "data/LD_ChipSet.h"
#include "data/LD_Map.h"
#include "foundation/RuntimeData.h"
#include "media/LumeoBoard.h"
#include "media/LumeoSheet.h"
#include "vcl/core/Assert.h"
#include "vcl/core/ClassBuilder.h"

#include <algorithm>

VCL_PUBLISH(TVekChipSetGraphic, "GR_ChipSet") {}

namespace {

// Pictures are laid out in 16 x 16 cells; water and autotiles are put together from 8 x 8
// quarters. Positions count in quarters (8-pixel units).
constexpr int quarterSide = 8;
constexpr int cellSide = 16;

constexpr int waterB = 1;
constexpr int deepWater = 2;
constexpr int firstAnimatedKind = 3;
constexpr int lastAnimatedKind = 5;
constexpr int firstAutotileKind = 6;
constexpr int lastAutotileKind = 17;
constexpr int firstLowerTileIndex = 18;

/** Where each kind's block starts: water, animated tiles, then the twelve autotiles. */
constexpr std::array<TChipPosition, 18> kindBases{{{0, 0},
                                                   {0, 0},
                                                   {0, 0},
                                                   {6, 8},
                                                   {8, 8},
                                                   {10, 8},
                                                   {0, 16},
                                                   {6, 16},
                                                   {0, 24},
                                                   {6, 24},
                                                   {12, 0},
                                                   {18, 0},
                                                   {12, 8},
                                                   {18, 8},
                                                   {12, 16},
                                                   {18, 16},
                                                   {12, 24},
                                                   {18, 24}}};

/** Lower tiles fill columns 192..287 top to bottom, then the upper half of 288..383. */
TChipPosition lowerTilePosition(int k) {
    return {Byte(24 + (k / 96) * 12 + (k % 6) * 2), Byte(((k % 96) / 6) * 2)};
}

/** Upper tiles fill the lower half of 288..383, then 384..479. */
TChipPosition upperTilePosition(int k) {
    return {Byte(36 + ((k + 48) / 96) * 12 + (k % 6) * 2), Byte((((k + 48) % 96) / 6) * 2)};
}

TRect cellRect(TChipPosition cell) {
    return Bounds(cell.X * quarterSide, cell.Y * quarterSide, cellSide, cellSide);
}

// Neighbour mask bits: a set bit means the neighbour that way is a border.
constexpr int borderDown = 128;
constexpr int borderRight = 64;
constexpr int borderUp = 32;
constexpr int borderLeft = 16;
constexpr int borderDownLeft = 8;
constexpr int borderDownRight = 4;
constexpr int borderUpRight = 2;
constexpr int borderUpLeft = 1;

/** A quarter's place relative to its kind's base, in 8-pixel units. */
struct Quarter {
    int X = 0;
    int Y = 0;
};

/** Top-left, top-right, bottom-left, bottom-right: quarter i has qx = i & 1, qy = i >> 1. */
using Quarters = std::array<Quarter, 4>;

/** What borders one quarter: the edge above or below it, the edge beside it, its corner. */
struct QuarterBorders {
    bool vertical = false;
    bool horizontal = false;
    bool diagonal = false;
};

QuarterBorders bordersOf(int mask, int qx, int qy) {
    constexpr std::array<int, 4> diagonals{borderUpLeft, borderUpRight, borderDownLeft,
                                           borderDownRight};
    return {(mask & (qy == 0 ? borderUp : borderDown)) != 0,
            (mask & (qx == 0 ? borderLeft : borderRight)) != 0,
            (mask & diagonals[size_t(qx + 2 * qy)]) != 0};
}

constexpr int shapeCentre1 = 47;
constexpr int shapeCentre2 = 48;
constexpr int shapePlaceholder = 49;

/** The quarters of a water kind in one shape, before the deep-water corners and the frame. */
Quarters waterQuarters(int kind, int shape) {
    const int centreRow = kind == deepWater ? 7 : 4;
    Quarters quarters;
    for (int i = 0; i < 4; ++i) {
        const int qx = i & 1;
        const int qy = i >> 1;
        int row = centreRow;
        if (shape == shapePlaceholder) {
            row = kind == deepWater ? 6 : 0;
        } else if (shape < shapeCentre1) {
            const QuarterBorders b = bordersOf(AutotileShapeMask[size_t(shape)], qx, qy);
            if (b.vertical && b.horizontal) {
                row = 0;
            } else if (b.horizontal) {
                row = 1;
            } else if (b.vertical) {
                row = 2;
            } else if (b.diagonal) {
                row = 3;
            }
        }
        // Water B keeps its own edge pieces beside water A's but shares the centre.
        const int x = kind == waterB && row < 4 ? 6 + qx : qx;
        quarters[size_t(i)] = {x, 2 * row + qy};
    }
    return quarters;
}

/** The quarters of an autotile block in one shape. */
Quarters autotileQuarters(int shape) {
    Quarters quarters;
    for (int i = 0; i < 4; ++i) {
        const int qx = i & 1;
        const int qy = i >> 1;
        if (shape == shapePlaceholder) {
            quarters[size_t(i)] = {qx, qy};
            continue;
        }
        if (shape >= shapeCentre1) {
            quarters[size_t(i)] = {2 + qx, 4 + qy};
            continue;
        }
        const int mask = AutotileShapeMask[size_t(shape)];
        const QuarterBorders b = bordersOf(mask, qx, qy);
        if (!b.vertical && !b.horizontal && b.diagonal) {
            quarters[size_t(i)] = {4 + qx, qy};
            continue;
        }
        const bool left = (mask & borderLeft) != 0;
        const bool right = (mask & borderRight) != 0;
        const bool up = (mask & borderUp) != 0;
        const bool down = (mask & borderDown) != 0;
        int column = 1;
        if (qx == 0) {
            column = left ? 0 : right ? 2 : 1;
        } else {
            column = right ? 2 : left ? 0 : 1;
        }
        int row = 2;
        if (qy == 0) {
            row = up ? 1 : down ? 3 : 2;
        } else {
            row = down ? 3 : up ? 1 : 2;
        }
        quarters[size_t(i)] = {2 * column + qx, 2 * row + qy};
    }
    return quarters;
}

/** Draws a whole 16 x 16 cell stretched to size x size. */
void drawCell(TLumeoBoard* board, int x, int y, int size, TLumeoSheet* source, TChipPosition cell) {
    board->StretchDrawSheet(Bounds(x, y, size, size), source, cellRect(cell));
}

/** Draws four quarters as a cell of 2 * half pixels: in one step when they form one cell. */
void drawQuarters(TLumeoBoard* board, int x, int y, int half, TLumeoSheet* source,
                  TChipPosition base, const Quarters& q) {
    const bool oneCell = q[1].X == q[0].X + 1 && q[1].Y == q[0].Y && q[2].X == q[0].X &&
                         q[2].Y == q[0].Y + 1 && q[3].X == q[0].X + 1 && q[3].Y == q[0].Y + 1;
    if (oneCell) {
        board->StretchDrawSheet(Bounds(x, y, 2 * half, 2 * half), source,
                                Bounds((base.X + q[0].X) * quarterSide,
                                       (base.Y + q[0].Y) * quarterSide, cellSide, cellSide));
        return;
    }
    for (int i = 0; i < 4; ++i) {
        const Quarter& quarter = q[size_t(i)];
        board->StretchDrawSheet(Bounds(x + (i & 1) * half, y + (i >> 1) * half, half, half), source,
                                Bounds((base.X + quarter.X) * quarterSide,
                                       (base.Y + quarter.Y) * quarterSide, quarterSide,
                                       quarterSide));
    }
}

} // namespace

TVekChipSetGraphic::TVekChipSetGraphic() : picture_(std::make_unique<TLumeoSheet>()) {
    picture_->SetSize(PictureWidth, PictureHeight);
    if (InEditorMode()) {
        dimmedPicture_ = std::make_unique<TLumeoSheet>();
        dimmedPicture_->SetSize(PictureWidth, PictureHeight);
    }
    for (size_t kind = 0; kind < kindBases.size(); ++kind) {
        LowerChips[kind].Position = kindBases[kind];
    }
    for (int k = 0; k < UpperChipCount; ++k) {
        LowerChips[size_t(firstLowerTileIndex + k)].Position = lowerTilePosition(k);
        UpperChips[size_t(k)].Position = upperTilePosition(k);
    }
}

TVekChipSetGraphic::~TVekChipSetGraphic() = default;

void TVekChipSetGraphic::Clear() {
    PictureName.clear();
    picture_->Clear();
    if (dimmedPicture_) {
        dimmedPicture_->Clear();
    }
    ChipSet = nullptr;
}

void TVekChipSetGraphic::SetChipSet(TVekChipSetItem* TileSet) {
    ChipSet = TileSet;
    SetChipSetName(TileSet != nullptr ? TileSet->ChipSetPicture : String());
}

void TVekChipSetGraphic::SetChipSetName(const String& Name) {
    if (Name == PictureName) {
        return;
    }
    PictureName = Name;
    picture_->Clear();
    if (dimmedPicture_) {
        dimmedPicture_->Clear();
    }
    String fileName;
    FindMaterialFile(Name, "ChipSet", PictureExtensions, fileName);
    LoadPictureFile(fileName);
}

void TVekChipSetGraphic::LoadPictureFile(const String& FileName) {
    picture_->LoadFromFile(FileName, !InEditorMode());
    if (dimmedPicture_) {
        dimmedPicture_->LoadFromFile(FileName, false);
        dimmedPicture_->ColorControl1()->SetTone(90, 90, 90, 60, true);
    }
    analysePicture();
}

void TVekChipSetGraphic::analysePicture() {
    for (int i = firstAutotileKind; i <= lastAutotileKind; ++i) {
        TVekLowerChipInfo& chip = LowerChips[size_t(i)];
        chip.Position = kindBases[size_t(i)];
        chip.Link = -1;
        TRect second = cellRect(chip.Position);
        second.Left += cellSide;
        second.Right += cellSide;
        // A block whose second cell repeats another block's first cell joins that kind.
        for (int j = firstAutotileKind; j <= lastAutotileKind; ++j) {
            if (picture_->CompareRects(cellRect(kindBases[size_t(j)]), second)) {
                chip.Link = j;
                break;
            }
        }
    }
    for (int k = 0; k < UpperChipCount; ++k) {
        TVekLowerChipInfo& lower = LowerChips[size_t(firstLowerTileIndex + k)];
        lower.Position = lowerTilePosition(k);
        lower.Empty = picture_->IsRectEmpty(cellRect(lower.Position));
    }
    for (int k = 0; k < UpperChipCount; ++k) {
        TVekUpperChipInfo& upper = UpperChips[size_t(k)];
        upper.Position = upperTilePosition(k);
        upper.Empty = picture_->IsRectEmpty(cellRect(upper.Position));
    }
}

Integer TVekChipSetGraphic::GetAutotileLink(Integer Kind) const {
    if (Kind < 0 || Kind > lastAutotileKind) {
        return -1;
    }
    return LowerChips[size_t(Kind)].Link;
}

void TVekChipSetGraphic::SetTransparent(bool Flag) {
    picture_->Transparent = Flag;
    if (dimmedPicture_) {
        dimmedPicture_->Transparent = Flag;
    }
}

void TVekChipSetGraphic::SetDimLevel(Integer Level) {
    picture_->Opacity = 255 - 30 * Level;
    if (dimmedPicture_) {
        dimmedPicture_->Opacity = 255 - 30 * Level;
    }
}

void TVekChipSetGraphic::DrawChip(TLumeoBoard* Board, int X, int Y, int Size, bool Dimmed,
                                  Integer ChipID, Integer Counter) {
    Assert(ChipID >= 0);
    // A map whose tile set is missing from the database (tile set 1 included) has no record
    // and shows no tiles.
    if (ChipSet == nullptr) {
        return;
    }
    TLumeoSheet* source =
        Dimmed && InEditorMode() && dimmedPicture_ ? dimmedPicture_.get() : picture_.get();

    // IDs outside the chip table (possible in a damaged map file) draw nothing.
    if (ChipID < 3000) {
        drawWater(Board, X, Y, Size, source, ChipID, Counter);
    } else if (ChipID < 4000) {
        const int kind = (ChipID - 3000) / 50 + firstAnimatedKind;
        if (kind > lastAnimatedKind) {
            return;
        }
        TChipPosition frame = LowerChips[size_t(kind)].Position;
        frame.Y = Byte(frame.Y + ((Counter / 6) % 4) * 2);
        drawCell(Board, X, Y, Size, source, frame);
    } else if (ChipID < 5000) {
        const int kind = (ChipID - 4000) / 50 + firstAutotileKind;
        if (kind > lastAutotileKind) {
            return;
        }
        drawQuarters(Board, X, Y, Size / 2, source, LowerChips[size_t(kind)].Position,
                     autotileQuarters(ChipID % 50));
    } else if (ChipID < 10000) {
        const int index = ChipID - 4982;
        if (index >= LowerChipCount) {
            return;
        }
        const TVekLowerChipInfo& chip = LowerChips[size_t(index)];
        if (!(chip.Empty && picture_->Transparent)) {
            drawCell(Board, X, Y, Size, source, chip.Position);
        }
    } else if (ChipID < 20000) {
        // Upper IDs beyond the last tile show the last tile.
        const int index = std::min(ChipID - 10000, UpperChipCount - 1);
        const TVekUpperChipInfo& chip = UpperChips[size_t(index)];
        if (!(chip.Empty && picture_->Transparent)) {
            drawCell(Board, X, Y, Size, source, chip.Position);
        }
    }
}

void TVekChipSetGraphic::drawWater(TLumeoBoard* Board, int X, int Y, int Size, TLumeoSheet* Source,
                                   Integer ChipID, Integer Counter) {
    const int kind = ChipID / 1000;
    Quarters quarters = waterQuarters(kind, ChipID % 50);

    // Deep-water corner pieces replace the quarters of the corners the ID names.
    const int corners = (ChipID % 1000) / 50;
    const int cornerRow = kind == deepWater ? 12 : 10;
    constexpr std::array<int, 4> cornerBits{1, 2, 4, 8};
    for (int i = 0; i < 4; ++i) {
        if ((corners & cornerBits[size_t(i)]) != 0) {
            quarters[size_t(i)] = {i & 1, cornerRow + (i >> 1)};
        }
    }

    // Three frames side by side, shown 1-2-3 or 1-2-3-2.
    const int step = ChipSet->AnimationSpeed == 1 ? Counter / 12 : Counter / 24;
    int frame = 0;
    if (ChipSet->AnimationOrder == 1) {
        frame = (step % 3) * 2;
    } else {
        frame = (step % 4) * 2;
        if (frame == 6) {
            frame = 2;
        }
    }
    for (Quarter& quarter : quarters) {
        quarter.X += frame;
    }
    drawQuarters(Board, X, Y, Size / 2, Source, LowerChips[size_t(kind)].Position, quarters);
}
