/*
 * Loads four marker strips once and then draws single squares from them; sheetSizes, resourceNames
 * and Sheets share one index, so their order has to match.
 */
#include "data/StartPos.h"

#include "media/LumeoBoard.h"
#include "media/LumeoSheet.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/graphics/Bitmap.h"

VCL_PUBLISH(TStartPosMark, "StartPos") {}

namespace {

constexpr std::array<int, 4> sheetSizes{32, 16, 8, 4};
constexpr std::array<const char*, 4> resourceNames{"STARTPOS1", "STARTPOS2", "STARTPOS3",
                                                   "STARTPOS4"};

} // namespace

TStartPosMark::TStartPosMark() {
    for (size_t i = 0; i < Sheets.size(); ++i) {
        TBitmap bitmap;
        bitmap.LoadFromResourceName(resourceNames[i]);
        auto sheet = std::make_unique<TLumeoSheet>();
        sheet->AutoSize = true;
        sheet->CopyFromBitmap(&bitmap, TPoint{0, 0});
        sheet->Transparent = true;
        Sheets[i] = std::move(sheet);
    }
}

// Needs the complete TLumeoSheet to delete the sheets.
TStartPosMark::~TStartPosMark() = default;

void TStartPosMark::Draw(TLumeoBoard* Board, int X, int Y, int Column, int Size, bool Dimmed) {
    for (size_t i = 0; i < sheetSizes.size(); ++i) {
        if (sheetSizes[i] == Size) {
            TLumeoSheet* sheet = Sheets[i].get();
            // Set on every call, because the sheet is shared and would otherwise keep the opacity
            // of the previous marker.
            sheet->Opacity = Dimmed ? 128 : 255;
            // Column 4 at size 16 starts at x = 64.
            Board->DrawSheet(X, Y, sheet, Bounds(Size * Column, 0, Size, Size));
            return;
        }
    }
}
