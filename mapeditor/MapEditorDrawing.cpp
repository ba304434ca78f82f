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

void TFormMapEditor::PutChip(Integer X, Integer Y, bool Redraw, bool Autotile,
                             Integer SelectMask, Integer ID) {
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
    Mask->Clear();
    for (Integer y = 0; y < Map->Height; ++y) {
        uint16_t* row = maskRow(Mask, y);
        const Word* chips =
            (lower ? Map->LowerLayer.Chips.data() : Map->UpperLayer.Chips.data()) + size_t(y) * size_t(Map->Width);
        for (Integer x = 0; x < Map->Width; ++x) {
            const Integer chip = lower ? ChipIdToIndex(chips[x]) : Integer(chips[x]);
            if (chip == wanted) {
                row[x] = fillCandidate;
            }
        }
    }
    TCanvas* canvas = Mask->GetCanvas();
    canvas->Brush()->SetColor(clWhite);
    canvas->FloodFill(C.X, C.Y, clBlack, fsBorder);
    for (Integer y = 0; y < Map->Height; ++y) {
        uint16_t* row = maskRow(Mask, y);
        for (Integer x = 0; x < Map->Width; ++x) {
            if (row[x] == fillCandidate) {
                row[x] = 0;
            }
        }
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
    const EditorRunScope scope(*this);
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
    DrawCellRange(R);
    DrawMarchingSelection();
    drawAreaFrame();
    InvalidateCellsWrapped(R);
}
