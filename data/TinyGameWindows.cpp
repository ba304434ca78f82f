/*
 * Builds the window shown over a battle preview out of blocks of the project's system graphic.
 * TVekgTinySystem loads the pictures when it is constructed, Setup renders a frame and a
 * background into two sheets of their own, and Draw puts those sheets, or the face placeholder, on
 * the board. Setup copies pixels and palette, so after another Reload it has to run again before
 * Draw shows the new graphic. A failed load is not raised from Reload; it only leaves SystemLoaded
 * false, which Draw tests.
 */
#include "data/TinyGameWindows.h"

#include "data/LD_System.h"
#include "foundation/RuntimeData.h"
#include "media/LumeoBoard.h"
#include "media/LumeoSheet.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/graphics/Bitmap.h"

VCL_PUBLISH(TVekTinySystemGraphic, "TinyGameWindows") {}
VCL_PUBLISH(TVekgTinySystem, "TinyGameWindows") {}
VCL_PUBLISH(TVekTinyWindow, "TinyGameWindows") {}

namespace {

constexpr Integer block = 32;
constexpr Integer piece = 8;
// The frame block's pieces in the system graphic.
constexpr Integer frameLeft = 32;
// Last 8-pixel column of the 32-pixel block that starts at 32: 32 + 24 = 56.
constexpr Integer frameRight = 56;
constexpr Integer frameTop = 0;
constexpr Integer frameBottom = 24;
constexpr Integer previewWidth = 320;
constexpr Integer faceSide = 48;
constexpr int translucentOpacity = 160;

TRect pieceAt(Integer x, Integer y) {
    return TRect{x, y, x + piece, y + piece};
}

/** A sheet's pixel, 0 outside it. */
Byte pixelOf(const TLumeoSheet& sheet, Integer x, Integer y) {
    // Makes a source block reaching past the sheet read as index 0 instead of memory outside the
    // pixels.
    if (x < 0 || y < 0 || x >= sheet.Width() || y >= sheet.Height()) {
        return 0;
    }
    return sheet.Pixels()[static_cast<size_t>(y) * static_cast<size_t>(sheet.Width()) + x];
}

} // namespace

// ---- TVekTinySystemGraphic ----

TVekTinySystemGraphic::TVekTinySystemGraphic()
    : SystemSheet(std::make_unique<TLumeoSheet>()), System2Sheet(std::make_unique<TLumeoSheet>()) {
    SystemSheet->SetSize(160, 80);
    System2Sheet->SetSize(80, 96);
}

TVekTinySystemGraphic::~TVekTinySystemGraphic() = default;

void TVekTinySystemGraphic::LoadSystemGraphics(const String& SystemName,
                                               const String& System2Name) {
    // Cleared first, so that a reload that fails does not keep the flag of an earlier success.
    systemLoaded_ = false;
    String fileName;
    FindMaterialFile(SystemName, "System", PictureExtensions, fileName);
    SystemSheet->LoadFromFile(fileName, true);
    // Set before the second picture is tried: when only the battle system graphic fails, the
    // windows are still drawn.
    systemLoaded_ = true;
    FindMaterialFile(System2Name, "System2", PictureExtensions, fileName);
    System2Sheet->LoadFromFile(fileName, true);
}

void TVekTinySystemGraphic::DrawWindowBackground(TLumeoSheet* Sheet, Integer X, Integer Y,
                                                 Integer Width, Integer Height) {
    // Without a system record the background is stretched, as for mode 0.
    const bool stretched = VekSystem == nullptr || VekSystem->WallpaperMode == 0;
    for (Integer i = 0; i < Height; ++i) {
        const Integer y = Y + i;
        if (y < 0 || y >= Sheet->Height()) {
            continue;
        }
        Byte* row = Sheet->ScanLine(y);
        for (Integer j = 0; j < Width; ++j) {
            const Integer x = X + j;
            // Clipping skips pixels but keeps counting j from the window's left edge, so a window
            // partly off the sheet keeps its pattern in place.
            if (x < 0 || x >= Sheet->Width()) {
                continue;
            }
            // At width 320, column 319 reads 319 * 32 / 320 = 31, the block's last column; tiled,
            // it reads 319 % 32 = 31 as well, but column 40 reads 4 stretched and 8 tiled. A zero
            // width never gets here, so the division holds.
            row[x] = stretched ? pixelOf(*SystemSheet, j * block / Width, i * block / Height)
                               : pixelOf(*SystemSheet, j % block, i % block);
        }
    }
}

void TVekTinySystemGraphic::DrawWindowFrame(TLumeoSheet* Sheet, Integer X, Integer Y, Integer Width,
                                            Integer Height) {
    if (Width < piece || Height < piece) {
        return;
    }
    // Makes CopyRect leave out index 0. The setting stays on the sheet, which does not affect
    // DrawWindowBackground, as that reads the pixels directly.
    SystemSheet->Transparent = true;
    // Pieces between the two corners, rounded up so that no gap is left: width 320 gives 327 / 8 -
    // 2 = 38. Width 8 gives -1, and the loop does not run.
    const Integer across = (Width + 7) / piece - 2;
    for (Integer i = 1; i <= across; ++i) {
        const Integer from = i % 2 == 1 ? 48 : 40;
        Sheet->CopyRect(X + piece * i, Y, SystemSheet.get(), pieceAt(from, frameTop));
        Sheet->CopyRect(X + piece * i, Y + Height - piece, SystemSheet.get(),
                        pieceAt(from, frameBottom));
    }
    // Height 68 gives 75 / 8 - 2 = 7 pieces, covering rows 8 to 63, while the bottom corners start
    // at row 60. The overlap is why the corners are drawn after the edges.
    const Integer down = (Height + 7) / piece - 2;
    for (Integer i = 1; i <= down; ++i) {
        const Integer from = i % 2 == 1 ? 16 : 8;
        Sheet->CopyRect(X, Y + piece * i, SystemSheet.get(), pieceAt(frameLeft, from));
        Sheet->CopyRect(X + Width - piece, Y + piece * i, SystemSheet.get(),
                        pieceAt(frameRight, from));
    }
    Sheet->CopyRect(X, Y, SystemSheet.get(), pieceAt(frameLeft, frameTop));
    Sheet->CopyRect(X + Width - piece, Y, SystemSheet.get(), pieceAt(frameRight, frameTop));
    Sheet->CopyRect(X, Y + Height - piece, SystemSheet.get(), pieceAt(frameLeft, frameBottom));
    Sheet->CopyRect(X + Width - piece, Y + Height - piece, SystemSheet.get(),
                    pieceAt(frameRight, frameBottom));
}

// ---- TVekgTinySystem ----

TVekgTinySystem::TVekgTinySystem()
    : Graphic(std::make_unique<TVekTinySystemGraphic>()),
      FaceSheet(std::make_unique<TLumeoSheet>()) {
    FaceSheet->SetSize(faceSide, faceSide);
    FaceSheet->Transparent = true;
    Reload();
}

TVekgTinySystem::~TVekgTinySystem() = default;

void TVekgTinySystem::Reload() {
    try {
        Graphic->LoadSystemGraphics(VekSystem != nullptr ? VekSystem->SystemGraphic : String(),
                                    VekSystem != nullptr ? VekSystem->BattleSystemGraphic
                                                         : String());
    } catch (const Exception&) {
        // A project whose system graphic is missing still opens its pages; the windows of
        // their previews show nothing (SystemLoaded is false).
    }
    // Outside the try block: a failure to load the placeholder is raised to the caller, unlike one
    // of the project's graphics.
    TBitmap face;
    face.LoadFromResourceName("FACEPLACEHOLDER");
    FaceSheet->CopyFromBitmap(&face, TPoint{0, 0});
}

// ---- TVekTinyWindow ----

TVekTinyWindow::TVekTinyWindow()
    : FrameSheet(std::make_unique<TLumeoSheet>()), BackgroundSheet(std::make_unique<TLumeoSheet>()),
      System(std::make_unique<TVekgTinySystem>()) {}

TVekTinyWindow::~TVekTinyWindow() = default;

void TVekTinyWindow::Setup(Integer AKind, Boolean ACompact, Boolean ATranslucent) {
    Kind = AKind;
    Compact = ACompact;
    Translucent = ATranslucent;
    Left = 0;
    Width = previewWidth;
    if (Compact) {
        Top = 172;
        Height = 68;
        FaceOffset = 17;
    } else {
        Top = 160;
        Height = 80;
        FaceOffset = 24;
    }
    FrameSheet->SetSize(Width, Height);
    BackgroundSheet->SetSize(Width, Height);
    TVekTinySystemGraphic& graphic = *System->Graphic;
    FrameSheet->Transparent = true;
    // The sheets hold palette indexes, so each needs the system graphic's palette to show the
    // right colours.
    FrameSheet->Palette = graphic.SystemSheet->Palette;
    FrameSheet->UpdatePalette();
    graphic.DrawWindowFrame(FrameSheet.get(), 0, 0, Width, Height);
    BackgroundSheet->Palette = graphic.SystemSheet->Palette;
    BackgroundSheet->UpdatePalette();
    graphic.DrawWindowBackground(BackgroundSheet.get(), 0, 0, Width, Height);
    // Kind 0 stays opaque even when Translucent is set; the frame's opacity is never changed here.
    BackgroundSheet->Opacity = Translucent && Kind != 0 ? translucentOpacity : 255;
}

void TVekTinyWindow::SetCompact(Boolean ACompact) {
    Setup(Kind, ACompact, Translucent);
}

void TVekTinyWindow::Clear() {
    FrameSheet->FreePixels();
    BackgroundSheet->FreePixels();
}

bool TVekTinyWindow::IsReady() const {
    // Goes by the frame sheet's size alone, so it can be true though the system graphic failed to
    // load; Draw checks that separately.
    return FrameSheet->Width() > 0;
}

void TVekTinyWindow::Draw(TLumeoBoard* Board) {
    if (!IsReady() || !System->Graphic->SystemLoaded()) {
        return;
    }
    const TRect window{Left, Top, Left + Width, Top + Height};
    const TRect whole{0, 0, Width, Height};
    switch (Kind) {
    case 0:
    case 1:
        // Background first, since the frame lies over its edges. Both rectangles have the same
        // size, so nothing is scaled.
        Board->StretchDrawSheet(window, BackgroundSheet.get(), whole);
        Board->StretchDrawSheet(window, FrameSheet.get(), whole);
        break;
    case 2:
        // The face ends inside the 240-line preview in both sizes: 160 + 24 + 48 = 232, or 172 +
        // 17 + 48 = 237 when compact.
        Board->DrawSheet(Left, Top + FaceOffset, System->FaceSheet.get(),
                         TRect{0, 0, faceSide, faceSide});
        break;
    default:
        break;
    }
}
