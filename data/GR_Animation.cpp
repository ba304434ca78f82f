/*
 * Prepares a battle animation for preview and draws it. SetAnimation is the usual entry: it stores
 * the animation and side, loads the picture into a plain and a mirrored sheet, and spreads the
 * timings' flashes over two per-frame tables. The drawing methods then pick the sheet by Side, and
 * DrawFrame goes through DrawFrameCell for its visible cells. Tone, flash and opacity are set on
 * the shared sheets just before drawing, so they persist until something sets them again. Frame
 * indexes count from 0, while timings number frames from 1.
 */
#include "data/GR_Animation.h"

#include "data/EditorMode.h"
#include "data/LD_Animation.h"
#include "foundation/RuntimeData.h"
#include "media/LumeoBoard.h"
#include "media/LumeoSheet.h"
#include "media/Sonvex.h"
#include "vcl/core/ClassBuilder.h"

#include <algorithm>

VCL_PUBLISH(TVekAnimationGraphic, "GR_Animation") {}

namespace {

constexpr Integer cellsPerRow = 5;
constexpr Integer extraFrames = 10;
constexpr Integer flashFrames = 6;
constexpr Integer strongestFlash = 31;
constexpr Integer targetScope = 1;
constexpr Integer screenScope = 2;

Integer cellSide(bool large) {
    return large ? 128 : 96;
}

// Cells run left to right, then down. Index 7 with side 96 is column 2 of row 1, the rectangle
// from (192, 96) to (288, 192).
TRect cellRect(Integer cellIndex, Integer side) {
    const Integer x = (cellIndex % cellsPerRow) * side;
    const Integer y = (cellIndex / cellsPerRow) * side;
    return TRect{x, y, x + side, y + side};
}

} // namespace

TVekAnimationGraphic::TVekAnimationGraphic() {
    for (auto& sheet : Sheets) {
        sheet = std::make_unique<TLumeoSheet>();
        sheet->Transparent = true;
        sheet->AutoSize = true;
    }
}

TVekAnimationGraphic::~TVekAnimationGraphic() = default;

void TVekAnimationGraphic::SetAnimation(TVekAnimationItem* AAnimation, Integer ASide,
                                        Boolean NoFlashes) {
    // The animation has to be stored before the two calls below, because SetPicture reads its cell
    // size to choose the folder and BuildTimings reads its timings.
    Animation = AAnimation;
    Side = ASide;
    SetPicture(AAnimation != nullptr ? AAnimation->PictureName : String());
    BuildTimings(NoFlashes);
}

void TVekAnimationGraphic::SetPicture(const String& Name) {
    if (Name == PictureName) {
        return;
    }
    PictureName = Name;
    for (auto& sheet : Sheets) {
        sheet->Clear();
    }
    if (Animation == nullptr) {
        return;
    }
    String fileName;
    FindMaterialFile(Name, Animation->LargeCells ? "Battle2" : "Battle", PictureExtensions,
                     fileName);
    const bool raise = !InEditorMode();
    Sheets[0]->LoadFromFile(fileName, raise);
    // Sheet 1 loads the same file so that it already has the picture's size when mirrorCells
    // overwrites its pixels.
    Sheets[1]->LoadFromFile(fileName, raise);
    mirrorCells();
}

void TVekAnimationGraphic::mirrorCells() {
    // The five cell columns go to the mirrored places, and mirroring every row brings each
    // back to its own place, now mirrored within itself. Index 0 is copied too. Rows below
    // the fifth are mirrored cell by cell as well.
    TLumeoSheet& loaded = *Sheets[0];
    TLumeoSheet& mirrored = *Sheets[1];
    const Integer side = cellSide(Animation->LargeCells);
    const bool transparent = loaded.Transparent;
    loaded.Transparent = false;
    for (Integer i = 0; i < cellsPerRow; ++i) {
        // With side 96, i = 0 copies the column at 384 to 0 and i = 4 the column at 0 to 384; the
        // middle column stays at 192.
        const Integer from = side * (cellsPerRow - 1 - i);
        mirrored.CopyRect(side * i, 0, &loaded, TRect{from, 0, from + side, loaded.Height()});
    }
    loaded.Transparent = transparent;
    mirrored.MirrorHorizontal();
}

void TVekAnimationGraphic::BuildTimings(Boolean NoFlashes) {
    if (Animation == nullptr) {
        return;
    }
    // The ten extra entries leave room for a flash that starts on the last frames to fade out past
    // the end of the animation.
    const size_t count = static_cast<size_t>(Animation->FrameCount() + extraFrames);
    // Both tables are refilled before the NoFlashes test, so flashes of an earlier animation do
    // not survive it.
    TargetFlash.assign(count, TVekFlash{});
    ScreenFlash.assign(count, TVekFlash{});
    if (NoFlashes) {
        return;
    }
    for (Integer t = 0; t < Animation->Timings.Count(); ++t) {
        const TVekAnimationTimingItem* timing = Animation->Timings.GetItem(t);
        std::vector<TVekFlash>* table = timing->FlashScope == targetScope   ? &TargetFlash
                                        : timing->FlashScope == screenScope ? &ScreenFlash
                                                                            : nullptr;
        if (table == nullptr) {
            continue;
        }
        // In 64 bits: frame numbers and strengths come from the file.
        const Int64 f = timing->Frame;
        const Int64 s = timing->FlashStrength;
        // A timing at frame 3 with strength 31 fills indexes 2 to 7 with 31, 31, 25, 20, 15 and
        // 10; the first would be 36 without the cap. The lower bound keeps a frame number of 0 or
        // less from indexing before the table, and the count test cuts off frames beyond its end.
        for (Int64 j = std::max<Int64>(f - 1, 0); j <= f + 4 && j < Int64(count); ++j) {
            const Int64 strength = std::min<Int64>(strongestFlash, s * (f + flashFrames - j) / 6);
            (*table)[static_cast<size_t>(j)] = {timing->FlashRed, timing->FlashGreen,
                                                timing->FlashBlue, static_cast<Integer>(strength)};
        }
    }
}

TColor TVekAnimationGraphic::GetTransparentColor() const {
    const TPaletteEntry& entry = Sheets[0]->Palette[0];
    return static_cast<TColor>(RGB(entry.peRed, entry.peGreen, entry.peBlue));
}

void TVekAnimationGraphic::ResetTone() {
    for (auto& sheet : Sheets) {
        sheet->Opacity = 255;
        // Both controls are reset with false and UpdatePalette follows once for the pair; the
        // other methods pass true and make no such call of their own.
        sheet->ColorControl1()->Reset(false);
        sheet->ColorControl2()->Reset(false);
        sheet->UpdatePalette();
    }
}

void TVekAnimationGraphic::DrawCell(TLumeoBoard* Board, Integer X, Integer Y, Integer CellIndex,
                                    Boolean Large) {
    const Integer side = cellSide(Large);
    Board->DrawSheet(X, Y, Sheets[Side == 1 ? 1 : 0].get(), cellRect(CellIndex, side));
}

void TVekAnimationGraphic::DrawCellScaled(TLumeoBoard* Board, Integer X, Integer Y,
                                          Integer CellIndex) {
    const Integer shown = cellSide(false);
    // The source rectangle is taken on the 128-pixel grid whatever the animation's own cell size,
    // so this suits pictures with large cells.
    Board->StretchDrawSheet(TRect{X, Y, X + shown, Y + shown}, Sheets[Side == 1 ? 1 : 0].get(),
                            cellRect(CellIndex, cellSide(true)));
}

void TVekAnimationGraphic::applyFlash(const std::vector<TVekFlash>& Table, TLumeoSheet* Sheet,
                                      bool Target, Integer FrameIndex) {
    TLumeoColorControl* control = Target ? Sheet->ColorControl1() : Sheet->ColorControl2();
    // The negative test comes first, since a negative index cast to size_t would turn into a huge
    // number.
    if (FrameIndex < 0 || static_cast<size_t>(FrameIndex) >= Table.size()) {
        control->Reset(true);
        return;
    }
    const TVekFlash& flash = Table[static_cast<size_t>(FrameIndex)];
    // A frame without a flash holds zeros, so it is blended with strength 0 and needs no branch of
    // its own.
    control->SetBlend(flash.Red, flash.Green, flash.Blue, flash.Strength, true);
}

void TVekAnimationGraphic::ApplyTargetFlash(TLumeoSheet* Sheet, Integer FrameIndex) {
    applyFlash(TargetFlash, Sheet, true, FrameIndex);
}

void TVekAnimationGraphic::ApplyScreenFlash(TLumeoSheet* Sheet, Integer FrameIndex) {
    applyFlash(ScreenFlash, Sheet, false, FrameIndex);
}

void TVekAnimationGraphic::DrawFrameCell(TLumeoBoard* Board, Integer X, Integer Y,
                                         Integer FrameIndex, Integer CellIndex, Boolean WithFlash,
                                         Boolean Large) {
    if (Animation == nullptr || FrameIndex < 0 || CellIndex < 0) {
        return;
    }
    const TVekAnimationPatternItem* frame = Animation->Frames.GetItem(FrameIndex);
    const TVekAnimationCellItem* cell =
        frame != nullptr ? frame->Cells.GetItem(CellIndex) : nullptr;
    if (cell == nullptr) {
        return;
    }
    TLumeoSheet* sheet = Sheets[Side == 1 ? 1 : 0].get();
    // On side 1 the offset is subtracted to match the mirrored picture: with X = 160 and a cell
    // offset of 20 the centre is 140 instead of 180.
    const Integer cx = Side == 1 ? X - cell->X : X + cell->X;
    const Integer cy = Y + cell->Y;
    const Integer side = cellSide(Large);
    if (WithFlash) {
        ApplyScreenFlash(sheet, FrameIndex);
    } else {
        // The sheet is shared by successive draws, so a flash left by an earlier one has to be
        // cleared here.
        sheet->ColorControl2()->Reset(true);
    }
    sheet->ColorControl1()->SetTone(cell->Red, cell->Green, cell->Blue, cell->Saturation, true);
    // A transparency from a damaged file beyond 100 draws nothing rather than a negative.
    sheet->Opacity =
        static_cast<Integer>(std::max<Int64>((100 - Int64{cell->Transparency}) * 255 / 100, 0));
    // Zoom is a percentage, so 150 is passed as 1.5. The half sides, 48 or 64, make the middle of
    // the cell the point that lands on (cx, cy).
    Board->DrawSheetZoomed(cx, cy, sheet, cellRect(cell->CellIndex, side), side / 2, side / 2,
                           cell->Zoom / 100.0);
}

void TVekAnimationGraphic::DrawFrame(TLumeoBoard* Board, Integer X, Integer Y, Integer FrameIndex,
                                     Boolean Large) {
    if (Animation == nullptr || FrameIndex < 0) {
        return;
    }
    const TVekAnimationPatternItem* frame = Animation->Frames.GetItem(FrameIndex);
    if (frame == nullptr) {
        return;
    }
    for (Integer i = 0; i < frame->Cells.Count(); ++i) {
        // DrawFrameCell does not look at Visible, so hidden cells are filtered here. It takes the
        // position i in the frame's list, and reads the picture cell number from the item itself.
        if (frame->Cells.GetItem(i)->Visible) {
            DrawFrameCell(Board, X, Y, FrameIndex, i, true, Large);
        }
    }
}

void TVekAnimationGraphic::PlayFrameSounds(Integer FrameIndex) {
    if (Animation == nullptr) {
        return;
    }
    for (Integer t = 0; t < Animation->Timings.Count(); ++t) {
        const TVekAnimationTimingItem* timing = Animation->Timings.GetItem(t);
        // The sum is made in 64 bits so that the largest FrameIndex cannot overflow. Index 0
        // matches timings with frame 1, and several timings on one frame each start their sound.
        if (Int64{timing->Frame} != Int64{FrameIndex} + 1 || timing->Sound.Name == "(OFF)") {
            continue;
        }
        String fileName;
        FindMaterialFile(timing->Sound.Name, "Sound", SoundExtensions, fileName);
        SonvexPlaySound(fileName.c_str(), timing->Sound.Volume, timing->Sound.Tempo,
                        timing->Sound.Balance);
    }
}
