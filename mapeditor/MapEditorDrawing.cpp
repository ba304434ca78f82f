// The map editor's drawing of tiles: the pen block, the autotile rule, lines of stamps, and
// the rectangle, ellipse and fill shapes rasterised on the mask.

#include "mapeditor/MapEditor.h"

#include "data/BusyCursor.h"
#include "foundation/Routines.h"
#include "media/HighColorDIB.h"
#include "vcl/graphics/Canvas.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

/** The mask value of a cell whose tile is the filled one, before the flood fill. */
constexpr uint16_t fillCandidate = 3;
/** Mask values after classification. */
constexpr uint16_t borderCell = 1;
constexpr uint16_t interiorCell = 2;

/** The eight neighbours of a cell and the bits of theirs that the cell can change. */
struct NeighbourMask {
    Integer dx;
    Integer dy;
    Integer mask;
};
constexpr NeighbourMask neighbourMasks[] = {{-1, -1, 4}, {0, -1, 140}, {1, -1, 8}, {-1, 0, 70},
                                            {1, 0, 25},  {-1, 1, 2},   {0, 1, 35}, {1, 1, 1}};

Integer modulo(Integer Value, Integer Size) {
    const Integer r = Value % Size;
    return r < 0 ? r + Size : r;
}

Integer wrapOn(bool Loops, Integer Value, Integer Size) {
    return Loops && Size > 0 ? modulo(Value, Size) : Value;
}

uint16_t* maskRow(THighColorDIB* Mask, Integer Row) {
    return reinterpret_cast<uint16_t*>(Mask->ScanLine(Row));
}

bool isEmptyCells(const TRect& R) {
    return R.Right <= R.Left || R.Bottom <= R.Top;
}

TRect unionOf(const TRect& A, const TRect& B) {
    return Rect(std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
                std::max(A.Bottom, B.Bottom));
}

constexpr Integer firstOrdinaryChip = 5000;
constexpr Integer lastAutotileKind = 17;

/** An autotile placeholder (xx49) as its base shape; every other chip as it is. */
Integer placeholderBase(Integer ID) {
    return ID >= 0 && ID < firstOrdinaryChip && ID % 50 == 49 ? ID - 49 : ID;
}

/** Runs Step for 0 .. Count - 1, in blocks of sixteen, which the compiler turns into vector
 *  code. No step may read what another writes. */
template <class Each>
void forEachInBlocks(Integer Count, Each&& Step) {
    constexpr Integer block = 16;
    Integer x = 0;
    for (; x + block <= Count; x += block) {
#pragma GCC ivdep
        for (Integer i = 0; i < block; ++i) {
            Step(x + i);
        }
    }
    for (; x < Count; ++x) {
        Step(x);
    }
}

/** A when Take, else B, chosen without a branch. */
inline Word chosen(bool Take, Word A, Word B) {
    const Word mask = Word(-Word(Take));
    return Word((A & mask) | (B & ~mask));
}

/** Whether the autotile rule reads a neighbour of kind A exactly as one of kind B. */
bool sameToTheAutotileRule(const TAutotileLinkSource* Links, Integer A, Integer B) {
    if (A == B) {
        return true;
    }
    if (A <= lastAutotileKind || B <= lastAutotileKind) {
        return false;
    }
    // Two tile kinds differ to a cell only when one of them is linked to the cell's kind.
    const auto linkedTo = [&](Integer kind) {
        const Integer link = Links != nullptr ? Links->GetAutotileLink(kind) : -1;
        return link >= 0 && link <= lastAutotileKind ? link : -1;
    };
    return linkedTo(A) == linkedTo(B);
}

/** Out[x] := 1 where cell x of a row and both cells beside it are set (around the ends when
 *  Wraps, else as if unset past them), else 0. */
template <class Cell>
void threeInARow(const Cell* Row, Integer Width, bool Wraps, uint8_t* Out) {
    const auto set = [&](Integer x) { return Row[x] != 0; };
    const Cell* left = Row;
    const Cell* middle = Row + 1;
    const Cell* right = Row + 2;
    uint8_t* out = Out + 1;
    forEachInBlocks(Width - 2, [&](Integer i) {
        out[i] = uint8_t((left[i] != 0) & (middle[i] != 0) & (right[i] != 0));
    });
    Out[0] = uint8_t(set(0) & set(1) & (Wraps ? set(Width - 1) : 0));
    Out[Width - 1] = uint8_t(set(Width - 2) & set(Width - 1) & (Wraps ? set(0) : 0));
}

/** Out[x] := 1 where cell x of a row or a cell beside it is set (around the ends when Wraps). */
void anyOfThree(const uint8_t* Row, Integer Width, bool Wraps, uint8_t* Out) {
    const uint8_t* left = Row;
    const uint8_t* middle = Row + 1;
    const uint8_t* right = Row + 2;
    uint8_t* out = Out + 1;
    forEachInBlocks(Width - 2,
                    [&](Integer i) { out[i] = uint8_t(left[i] | middle[i] | right[i]); });
    Out[0] = uint8_t(Row[0] | Row[1] | (Wraps ? Row[Width - 1] : 0));
    Out[Width - 1] = uint8_t(Row[Width - 2] | Row[Width - 1] | (Wraps ? Row[0] : 0));
}

/**
 * Classifies the non-zero cells of a whole map's mask (at least 3 x 3) as interior (all eight
 * neighbours on the mask, the mask read around the edges) or border.
 */
void classifyWholeMask(const std::vector<uint16_t*>& Rows, Integer Width, Integer Height) {
    std::vector<uint8_t> onMask(size_t(Width) * 4);
    // Three rows of "the cell and both its sides are on the mask"; the first row's own.
    uint8_t* lines[3] = {onMask.data(), onMask.data() + Width, onMask.data() + 2 * size_t(Width)};
    uint8_t* firstRow = onMask.data() + 3 * size_t(Width);
    threeInARow(Rows[size_t(Height - 1)], Width, true, lines[0]);
    threeInARow(Rows[0], Width, true, lines[1]);
    std::copy(lines[1], lines[1] + Width, firstRow);
    for (Integer y = 0; y < Height; ++y) {
        if (y == Height - 1) {
            std::copy(firstRow, firstRow + Width, lines[2]);
        } else {
            threeInARow(Rows[size_t(y + 1)], Width, true, lines[2]);
        }
        uint16_t* row = Rows[size_t(y)];
        const uint8_t* above = lines[0];
        const uint8_t* here = lines[1];
        const uint8_t* below = lines[2];
        forEachInBlocks(Width, [&](Integer x) {
            // The cell is on the mask wherever all three rows are.
            static_assert(borderCell == 1 && interiorCell == 2);
            row[x] = uint16_t((row[x] != 0) + (above[x] & here[x] & below[x]));
        });
        std::rotate(lines, lines + 1, lines + 3);
    }
}

/** The chips the pen puts on a row of the map, with the range of IDs of each one's kind and
 *  the stand-in of that kind. */
struct PenRow {
    explicit PenRow(Integer Width)
        : chip(size_t(Width)), first(size_t(Width)), span(size_t(Width)), standIn(size_t(Width)) {}

    void take(TFormMapEditor& Editor, Integer Y) {
        const TVekCurrentChip& block = Editor.GetCurrentChip();
        const size_t period = std::min(size_t(std::max<Integer>(block.Width, 1)), chip.size());
        for (size_t x = 0; x < period; ++x) {
            chip[x] = Word(Editor.GetPenChip(Integer(x), Y));
            const Integer kind = ChipIdToIndex(chip[x]);
            first[x] = Word(IndexToChipId(kind));
            span[x] = Word(IndexToChipId(kind + 1) - IndexToChipId(kind));
            standIn[x] = Word(IndexToChipId(kind) + 48);
        }
        // The pattern repeats: every copy doubles the cells done, a whole number of periods.
        for (size_t done = period; done > 0 && done < chip.size();) {
            const size_t more = std::min(done, chip.size() - done);
            for (std::vector<Word>* values : {&chip, &first, &span, &standIn}) {
                std::copy_n(values->begin(), more, values->begin() + std::ptrdiff_t(done));
            }
            done += more;
        }
    }

    std::vector<Word> chip;
    /** The first ID of the kind and the number of its IDs. */
    std::vector<Word> first;
    std::vector<Word> span;
    std::vector<Word> standIn;
};

/**
 * MaskFill over a whole map of at least 3 x 3 cells without restoring, row by row, with the
 * cells the walk of MaskFill leaves; false (nothing done) where that is not sure.
 *
 * The walk goes column by column: a border cell gets PenAt, which recomputes the mask bits its
 * eight neighbours have towards it, an interior cell PutChip. Kinds no longer change once the
 * new kind is in (step 2), so every autotile resolution of a cell reads the same neighbours:
 * a cell's outcome is its own chip taken through the steps that reach it, in the walk's order.
 * The one kind that does change, the stand-in IndexToChipId (kind) + 48 of a tile (kind 18 and
 * up) until the cell gets its tile, must read as that tile, which the pen's chips are checked
 * for. Tiles (5000 and up) never change their neighbours; only autotiles are resolved.
 */
bool fillWholeMap(TFormMapEditor& Editor, const std::vector<uint16_t*>& Rows, const TRect& R,
                  bool Restore) {
    TVekMap& map = *Editor.Map;
    TVekMapLayer& layer =
        Editor.EditMode == TFormMapEditor::ModeLower ? map.LowerLayer : map.UpperLayer;
    const Integer width = map.Width;
    const Integer height = map.Height;
    const bool loopsX = map.LoopsHorizontally();
    const bool loopsY = map.LoopsVertically();
    if (Restore || R.Left != 0 || R.Top != 0 || R.Right != width || R.Bottom != height ||
        width < 3 || height < 3 || layer.Width != width || layer.Height != height ||
        layer.Chips.size() != size_t(width) * size_t(height) ||
        (layer.LoopHorizontal != 0) != loopsX || (layer.LoopVertical != 0) != loopsY) {
        return false;
    }
    const bool lower = Editor.EditMode == TFormMapEditor::ModeLower;
    if (lower) {
        const TVekCurrentChip& block = Editor.GetCurrentChip();
        for (Integer i = 0; i < std::max<Integer>(block.Width, 1); ++i) {
            for (Integer j = 0; j < std::max<Integer>(block.Height, 1); ++j) {
                const Integer kind = ChipIdToIndex(block.GetChip(i, j));
                const Word standIn = Word(IndexToChipId(kind) + 48);
                if (kind > lastAutotileKind &&
                    !sameToTheAutotileRule(map.AutotileLinks, ChipIdToIndex(standIn), kind)) {
                    return false;
                }
            }
        }
    }
    classifyWholeMask(Rows, width, height);
    Word* chips = layer.Chips.data();
    PenRow pen(width);
    if (!lower) {
        for (Integer y = 0; y < height; ++y) {
            pen.take(Editor, y);
            const uint16_t* row = Rows[size_t(y)];
            Word* line = chips + size_t(y) * size_t(width);
            const Word* chip = pen.chip.data();
            forEachInBlocks(width,
                            [&](Integer x) { line[x] = chosen(row[x] != 0, chip[x], line[x]); });
        }
        return true;
    }
    // Step 2: the new kind goes in.
    for (Integer y = 0; y < height; ++y) {
        pen.take(Editor, y);
        const uint16_t* row = Rows[size_t(y)];
        Word* line = chips + size_t(y) * size_t(width);
        const Word* first = pen.first.data();
        const Word* span = pen.span.data();
        const Word* standIn = pen.standIn.data();
        forEachInBlocks(width, [&](Integer x) {
            const bool sameKind = Word(line[x] - first[x]) < span[x];
            line[x] = chosen((row[x] != 0) & !sameKind, standIn[x], line[x]);
        });
    }
    // The cells a border cell's PenAt reaches: those of the 3 x 3 block around it, around the
    // edges of the looping axes. Each row's border cells spread to their sides...
    const auto wrapX = [&](Integer x) { return x < 0 ? x + width : x >= width ? x - width : x; };
    const auto wrapY = [&](Integer y) { return y < 0 ? y + height : y >= height ? y - height : y; };
    std::vector<uint8_t> spreads(size_t(width) * 4);
    const auto spreadOf = [&](Integer y, uint8_t* out) {
        uint8_t* borders = spreads.data() + 3 * size_t(width);
        if (!loopsY && (y < 0 || y >= height)) {
            std::fill(out, out + width, 0);
            return;
        }
        const uint16_t* row = Rows[size_t(wrapY(y))];
        forEachInBlocks(width, [&](Integer x) { borders[x] = uint8_t(row[x] == borderCell); });
        anyOfThree(borders, width, loopsX, out);
    };
    // ... and the rows above and below take them.
    uint8_t* spread[3] = {spreads.data(), spreads.data() + width,
                          spreads.data() + 2 * size_t(width)};
    spreadOf(-1, spread[0]);
    spreadOf(0, spread[1]);
    std::vector<uint8_t> reached(static_cast<size_t>(width));
    std::vector<uint8_t> work(static_cast<size_t>(width) + 8, 0);
    // Step 3. What reaches cell (x, y), in the walk's order: PenAt at a border cell P = (x, y) -
    // (dx, dy) recomputes the bits towards P; the cell's own step, when it is on the mask, puts
    // the pen's chip. Inside the map's edges that order is fixed.
    struct Step {
        Integer dx; // the cell's offset from the cell whose step this is
        Integer dy;
        Integer selectMask;
        bool centre;
    };
    Step innerOrder[9];
    {
        size_t k = 0;
        for (const Integer dx : {1, 0, -1}) {
            for (const Integer dy : {1, 0, -1}) {
                Integer select = 255;
                for (const NeighbourMask& n : neighbourMasks) {
                    if (n.dx == dx && n.dy == dy) {
                        select = n.mask;
                    }
                }
                innerOrder[k++] = {dx, dy, select, dx == 0 && dy == 0};
            }
        }
    }
    const bool shift = Editor.ShiftDown != 0;
    const bool outsideIsBorder = Editor.CtrlDown != 0;
    const TAutotileLinkSource* links = map.AutotileLinks;
    // When the pen's chips are all of one autotile kind, an interior cell has cells of that kind
    // all round: no bit of its mask is a border. Its own step clears them all, whatever the
    // steps before it left, and the steps after it recompute some of them as clear again, so
    // it ends in the kind's base shape. Its neighbours must be there: off a non-looping edge
    // they are outside.
    bool oneKind = !shift;
    Integer penKind = -1;
    {
        const TVekCurrentChip& block = Editor.GetCurrentChip();
        for (Integer i = 0; i < std::max<Integer>(block.Width, 1); ++i) {
            for (Integer j = 0; j < std::max<Integer>(block.Height, 1); ++j) {
                const Integer kind = ChipIdToIndex(block.GetChip(i, j));
                oneKind = oneKind && (penKind < 0 || kind == penKind);
                penKind = kind;
            }
        }
        oneKind = oneKind && penKind >= 0 && penKind <= lastAutotileKind;
    }
    const Word penBase = Word(oneKind ? IndexToChipId(penKind) : 0);
    std::vector<uint8_t> sides(static_cast<size_t>(width), 1);
    if (!loopsX) {
        sides.front() = 0;
        sides.back() = 0;
    }
    for (Integer y = 0; y < height; ++y) {
        pen.take(Editor, y);
        spreadOf(y + 1, spread[2]);
        const uint8_t* above = spread[0];
        const uint8_t* here = spread[1];
        const uint8_t* below = spread[2];
        uint8_t* reachedRow = reached.data();
        forEachInBlocks(width,
                        [&](Integer x) { reachedRow[x] = uint8_t(above[x] | here[x] | below[x]); });
        std::rotate(spread, spread + 1, spread + 3);
        const uint16_t* row = Rows[size_t(y)];
        Word* line = chips + size_t(y) * size_t(width);
        // A tile: its neighbours' steps leave it; its own puts the pen's tile (of the same kind,
        // so a tile too). Autotiles that something reaches are taken through their steps below.
        const Word* penChip = pen.chip.data();
        uint8_t* workRow = work.data();
        const uint8_t* sidesRow = sides.data();
        const bool plainRow = oneKind && (loopsY || (y > 0 && y < height - 1));
        forEachInBlocks(width, [&](Integer x) {
            const Word chip = line[x];
            const bool tile = chip >= firstOrdinaryChip;
            const bool plain = plainRow & (row[x] == interiorCell) & (sidesRow[x] != 0);
            workRow[x] = uint8_t((chip < firstOrdinaryChip) & !plain &
                                 ((row[x] != 0) | (reachedRow[x] != 0)));
            line[x] = chosen(plain, penBase, chosen(tile & (row[x] != 0), penChip[x], chip));
        });
        for (Integer x = 0; x < width; ++x) {
            uint64_t eight;
            std::memcpy(&eight, work.data() + x, 8);
            if (eight == 0) {
                x += 7;
                continue;
            }
            if (work[size_t(x)] == 0) {
                continue;
            }
            const Step* steps[9];
            size_t count = 0;
            if (x > 0 && y > 0 && x < width - 1 && y < height - 1) {
                for (const Step& step : innerOrder) {
                    const uint16_t cell = Rows[size_t(y - step.dy)][x - step.dx];
                    if (step.centre ? cell != 0 : cell == borderCell) {
                        steps[count++] = &step;
                    }
                }
            } else {
                // Around the edges the walk meets the cells that wrap over last.
                Integer keys[9];
                for (const Step& step : innerOrder) {
                    const Integer px = x - step.dx;
                    const Integer py = y - step.dy;
                    if ((!loopsX && (px < 0 || px >= width)) ||
                        (!loopsY && (py < 0 || py >= height))) {
                        continue;
                    }
                    const Integer wx = wrapX(px);
                    const Integer wy = wrapY(py);
                    const uint16_t cell = Rows[size_t(wy)][wx];
                    if (step.centre ? cell != 0 : cell == borderCell) {
                        keys[count] = wx * height + wy;
                        steps[count++] = &step;
                    }
                }
                for (size_t i = 1; i < count; ++i) {
                    for (size_t j = i; j > 0 && keys[j - 1] > keys[j]; --j) {
                        std::swap(keys[j - 1], keys[j]);
                        std::swap(steps[j - 1], steps[j]);
                    }
                }
            }
            Integer chip = line[x];
            if (shift) {
                // Shift puts every chip as it is, a placeholder as its base shape.
                for (size_t i = 0; i < count; ++i) {
                    chip = placeholderBase(steps[i]->centre ? pen.chip[size_t(x)] : chip);
                }
            } else if (count > 0) {
                // The cell's own step resolves all its bits, so which shape of the kind it puts
                // makes no difference.
                Integer masks[9];
                for (size_t i = 0; i < count; ++i) {
                    masks[i] = steps[i]->selectMask;
                }
                const TAutotileSurroundings around =
                    autotileSurroundings(layer, x, y, ChipIdToIndex(chip), outsideIsBorder, links);
                chip = autotileChipAfter(around, chip, masks, count);
            }
            line[x] = Word(chip);
        }
    }
    return true;
}

} // namespace

Integer TFormMapEditor::GetPenChip(Integer X, Integer Y) {
    const TVekCurrentChip& block = GetCurrentChip();
    if (block.Width <= 1 && block.Height <= 1) {
        return block.Chips[0][0];
    }
    const Integer width = std::max<Integer>(block.Width, 1);
    const Integer height = std::max<Integer>(block.Height, 1);
    return block.GetChip(modulo(X - PenAnchor.X, width), modulo(Y - PenAnchor.Y, height));
}

void TFormMapEditor::PutChip(Integer X, Integer Y, bool Redraw, bool Autotile, Integer SelectMask,
                             Integer ID) {
    if (Map == nullptr || X < 0 || Y < 0 || X >= Map->Width || Y >= Map->Height) {
        return;
    }
    if (EditMode != ModeLower) {
        if (!Map->UpperLayer.contains(X, Y)) {
            return;
        }
        Word& upper = Map->UpperLayer.Chips[size_t(X) + size_t(Y) * size_t(Map->UpperLayer.Width)];
        if (ID != upper) {
            upper = Word(ID);
            if (Redraw) {
                DrawCell(X, Y);
            }
        }
        return;
    }
    Integer result = ID;
    if (ShiftDown != 0 || !Autotile) {
        if (result >= 0 && result < 5000 && result % 50 == 49) {
            result -= 49;
        }
    } else {
        result = resolveAutotileChip(Map->LowerLayer, X, Y, ID, SelectMask, CtrlDown != 0,
                                     Map->AutotileLinks);
    }
    if (!Map->LowerLayer.contains(X, Y)) {
        return;
    }
    Word& lower = Map->LowerLayer.Chips[size_t(X) + size_t(Y) * size_t(Map->LowerLayer.Width)];
    if (result != lower) {
        lower = Word(result);
        if (Redraw) {
            DrawCell(X, Y);
        }
    }
}

void TFormMapEditor::PutChipWrapped(Integer X, Integer Y, bool Redraw, bool Autotile,
                                    Integer SelectMask, Integer ID) {
    if (Map == nullptr) {
        return;
    }
    PutChip(wrapOn(Map->LoopsHorizontally(), X, Map->Width),
            wrapOn(Map->LoopsVertically(), Y, Map->Height), Redraw, Autotile, SelectMask, ID);
}

void TFormMapEditor::PenAt(Integer X, Integer Y) {
    const EditorRunScope scope(*this);
    PutChipWrapped(X, Y, true, true, 255, GetPenChip(X, Y));
    if (EditMode != ModeLower) {
        return;
    }
    for (const NeighbourMask& n : neighbourMasks) {
        PutChipWrapped(X + n.dx, Y + n.dy, true, true, n.mask,
                       Map->LowerLayer.GetChip(X + n.dx, Y + n.dy));
    }
}

void TFormMapEditor::Stamp(Integer X, Integer Y) {
    const EditorRunScope scope(*this);
    const TVekCurrentChip& block = GetCurrentChip();
    for (Integer i = 0; i < std::max<Integer>(block.Width, 1); ++i) {
        for (Integer j = 0; j < std::max<Integer>(block.Height, 1); ++j) {
            const Integer x = X + i;
            const Integer y = Y + j;
            if (x >= 0 && y >= 0 && x < Map->Width && y < Map->Height) {
                PenAt(x, y);
            }
        }
    }
}

void TFormMapEditor::Line(const TPoint& P, const TPoint& Q) {
    const TVekCurrentChip& block = GetCurrentChip();
    TRect reach;
    RectFromPoints(P, Q, reach);
    InvalidateCellsWrapped(Rect(reach.Left - 1, reach.Top - 1, reach.Right + 1 + block.Width,
                                reach.Bottom + 1 + block.Height));
    const EditorRunScope scope(*this);
    Integer x = P.X;
    Integer y = P.Y;
    Integer dx = std::abs(Q.X - P.X);
    Integer dy = std::abs(Q.Y - P.Y);
    const Integer sx = Q.X >= P.X ? 1 : -1;
    const Integer sy = Q.Y >= P.Y ? 1 : -1;
    if (dx < dy) {
        Integer e = dy / 2;
        for (Integer i = 0; i <= dy; ++i) {
            Stamp(x, y);
            y += sy;
            e -= dx;
            if (e < 0) {
                e += dy;
                x += sx;
            }
        }
    } else {
        Integer e = dx / 2;
        for (Integer i = 0; i <= dx; ++i) {
            Stamp(x, y);
            e -= dy;
            if (e < 0) {
                y += sy;
                e += dx;
            }
            x += sx;
        }
    }
}

void TFormMapEditor::Rectangle(const TRect& New, const TRect& Old) {
    shapeThroughMask(New, Old, false);
}

void TFormMapEditor::Ellipse(const TRect& New, const TRect& Old) {
    shapeThroughMask(New, Old, true);
}

void TFormMapEditor::shapeThroughMask(const TRect& New, const TRect& Old, bool AsEllipse) {
    if (Map == nullptr || Mask->Bitmap() == nullptr) {
        return;
    }
    const TRect both = unionOf(New, Old);
    const TRect reach = Rect(both.Left - 1, both.Top - 1, both.Right + 1, both.Bottom + 1);
    Mask->Clear();
    TCanvas* canvas = Mask->GetCanvas();
    canvas->Pen()->SetColor(clWhite);
    canvas->Brush()->SetColor(clWhite);
    if (New.Right - New.Left == 1 && New.Bottom - New.Top == 1) {
        canvas->SetPixels(New.Left, New.Top, clWhite);
    } else if (AsEllipse && New.Right - New.Left > 2 && New.Bottom - New.Top > 2) {
        canvas->Ellipse(New);
    } else {
        canvas->Rectangle(New);
    }
    MaskFill(reach, true);
}

void TFormMapEditor::FloodFillAt(const TPoint& C) {
    if (Map == nullptr || Mask->Bitmap() == nullptr || C.X < 0 || C.Y < 0 || C.X >= Map->Width ||
        C.Y >= Map->Height) {
        return;
    }
    TEditorHourglass hourglass;
    const bool lower = EditMode == ModeLower;
    const Integer wanted =
        lower ? ChipIdToIndex(BackupLower->GetChip(C.X, C.Y)) : BackupUpper->GetChip(C.X, C.Y);
    // The chips of one kind are one range of IDs: those from the kind's first ID up to the
    // next kind's.
    const Word first = Word(lower ? IndexToChipId(wanted) : wanted);
    const Word span = Word(lower ? IndexToChipId(wanted + 1) - IndexToChipId(wanted) : 1);
    const Word* chips = lower ? Map->LowerLayer.Chips.data() : Map->UpperLayer.Chips.data();
    Mask->Clear();
    const auto candidate = [&](Word chip) -> uint16_t {
        return uint16_t((Word(chip - first) < span) * fillCandidate);
    };
    for (Integer y = 0; y < Map->Height; ++y) {
        uint16_t* row = maskRow(Mask, y);
        const Word* line = chips + size_t(y) * size_t(Map->Width);
        forEachInBlocks(Map->Width, [&](Integer x) { row[x] = candidate(line[x]); });
    }
    TCanvas* canvas = Mask->GetCanvas();
    canvas->Brush()->SetColor(clWhite);
    canvas->FloodFill(C.X, C.Y, clBlack, fsBorder);
    for (Integer y = 0; y < Map->Height; ++y) {
        uint16_t* row = maskRow(Mask, y);
        forEachInBlocks(Map->Width,
                        [&](Integer x) { row[x] = row[x] == fillCandidate ? 0 : row[x]; });
    }
    MaskFill(Rect(0, 0, Map->Width, Map->Height), false);
}

void TFormMapEditor::MaskFill(const TRect& R, bool Restore) {
    const Integer width = Map->Width;
    const Integer height = Map->Height;
    if (width <= 0 || height <= 0 || isEmptyCells(R)) {
        return;
    }
    std::vector<uint16_t*> rows(static_cast<size_t>(height));
    for (Integer y = 0; y < height; ++y) {
        rows[size_t(y)] = maskRow(Mask, y);
    }
    const EditorRunScope scope(*this);
    // 4. The cells drawn, with the frames over them.
    const auto finish = [&] {
        DrawCellRange(R);
        DrawMarchingSelection();
        drawAreaFrame();
        InvalidateCellsWrapped(R);
    };
    if (fillWholeMap(*this, rows, R, Restore)) {
        finish();
        return;
    }
    const auto wrap = [](Integer value, Integer size) {
        return value >= 0 && value < size ? value : modulo(value, size);
    };
    const auto at = [&](Integer x, Integer y) -> uint16_t& {
        return rows[size_t(wrap(y, height))][wrap(x, width)];
    };
    // 1. Border and interior: an interior cell has all eight neighbours on the mask.
    for (Integer x = R.Left; x < R.Right; ++x) {
        for (Integer y = R.Top; y < R.Bottom; ++y) {
            uint16_t& cell = at(x, y);
            if (cell == 0) {
                continue;
            }
            bool inside = true;
            for (const NeighbourMask& n : neighbourMasks) {
                inside = inside && at(x + n.dx, y + n.dy) != 0;
            }
            cell = inside ? interiorCell : borderCell;
        }
    }
    // 2. The new kind goes in first, so that neighbours see it while shapes are resolved; cells
    //    the shape left get back what they held before the stroke.
    for (Integer x = R.Left; x < R.Right; ++x) {
        for (Integer y = R.Top; y < R.Bottom; ++y) {
            if (at(x, y) != 0) {
                if (EditMode == ModeLower) {
                    const Integer kind = ChipIdToIndex(GetPenChip(x, y));
                    const Integer present = Map->LowerLayer.GetChip(x, y);
                    if (present >= 0 && kind != ChipIdToIndex(present)) {
                        Map->LowerLayer.SetChip(wrapOn(Map->LoopsHorizontally(), x, width),
                                                wrapOn(Map->LoopsVertically(), y, height),
                                                IndexToChipId(kind) + 48);
                    }
                }
            } else if (Restore) {
                PutChipWrapped(x, y, false, false, 255, BackupOfMode->GetChip(x, y));
            }
        }
    }
    // 3. Borders with the pen, which also shapes their neighbours; interiors cell by cell.
    for (Integer x = R.Left; x < R.Right; ++x) {
        for (Integer y = R.Top; y < R.Bottom; ++y) {
            const uint16_t cell = at(x, y);
            if (cell == borderCell) {
                PenAt(x, y);
            } else if (cell == interiorCell) {
                PutChip(x, y, false, true, 255, GetPenChip(x, y));
            }
        }
    }
    finish();
}
