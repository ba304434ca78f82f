// The drawing every repaint of the map views does: 16-bit boards copied and halved onto
// 32-bit control pixels, and the shape tools' ellipse and fill on a one-pixel-per-cell mask.

#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/SurfacePainter.h"

#include <benchmark/benchmark.h>

namespace {

// Pixels side by side differ by 31 and pixels one above the other by 2047, so the board has no
// flat runs that a copy could profit from.
vcl::PixelSurface board(int width, int height) {
    vcl::PixelSurface surface(width, height, pf16bit);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            surface.setPixel(x, y, uint32_t(x * 31 + y * 2047));
        }
    }
    return surface;
}

void BoardToWindow(benchmark::State& state) {
    const vcl::PixelSurface source = board(640, 480);
    vcl::PixelSurface window(640, 480, pf32bit);
    vcl::SurfacePainter painter(window, {0, 0, 640, 480});
    for (auto _ : state) {
        // Source and target have the same size, so the work is the 16-bit to 32-bit conversion
        // without any scaling.
        painter.copyFrom(source, {0, 0, 640, 480}, {0, 0, 640, 480}, cmSrcCopy);
        benchmark::DoNotOptimize(window.scanLine(0));
    }
    state.SetItemsProcessed(state.iterations() * 640 * 480);
}
BENCHMARK(BoardToWindow);

void BoardHalved(benchmark::State& state) {
    const vcl::PixelSurface source = board(640, 480);
    vcl::PixelSurface window(320, 240, pf32bit);
    vcl::SurfacePainter painter(window, {0, 0, 320, 240});
    for (auto _ : state) {
        painter.copyFrom(source, {0, 0, 640, 480}, {0, 0, 320, 240}, cmSrcCopy);
        benchmark::DoNotOptimize(window.scanLine(0));
    }
    // Counts target pixels, 76800 a pass; each of them covers a 2 x 2 block of the source.
    state.SetItemsProcessed(state.iterations() * 320 * 240);
}
BENCHMARK(BoardHalved);

void MaskEllipseAndFill(benchmark::State& state) {
    TBitmap mask;
    mask.SetPixelFormat(pf15bit);
    mask.SetWidth(500);
    mask.SetHeight(500);
    TCanvas* canvas = mask.Canvas();
    for (auto _ : state) {
        canvas->Brush()->SetColor(clBlack);
        // Every pass starts from an all-black mask, which wipes the red of the pass before.
        canvas->FillRect(Rect(0, 0, 500, 500));
        canvas->Pen()->SetColor(clWhite);
        canvas->Brush()->SetColor(clWhite);
        canvas->Ellipse(10, 20, 480, 470);
        canvas->Brush()->SetColor(clRed);
        // With fsBorder the fill spreads from the seed over any colour until it meets black. The
        // seed lies inside the white ellipse, so the black around it is what stops the fill.
        canvas->FloodFill(250, 250, clBlack, fsBorder);
    }
}
BENCHMARK(MaskEllipseAndFill);

} // namespace

BENCHMARK_MAIN();
