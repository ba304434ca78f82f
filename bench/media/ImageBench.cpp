// Picture loading and sheet drawing as the editor's previews do them.
//
// PNG and XYZ1 loads of a 480 x 256 tile set and a 640 x 480 picture, each reported against
// zlib inflating the same compressed data alone ("vs_inflate": load time / inflate time), and a
// 480 x 256 sheet drawn with a tone onto a board, against a plain copy of as many 16-bit
// pixels ("vs_memcpy").

#include "media/LumeoPng.h"
#include "media/LumeoSheet.h"
#include "media/LumeoXyz.h"
#include "vcl/core/MemoryStream.h"
#include "vcl/graphics/Bitmap.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <vector>
#include <zlib.h>

namespace {

using Clock = std::chrono::steady_clock;

/** Seconds one call of f takes, timed over at least a fifth of a second. */
template <class F>
double secondsPerCall(F&& f) {
    // An untimed call first, so that one-time costs such as cold caches stay out of the figure.
    // The loop below runs at least once, so calls is never 0 in the division.
    f();
    int calls = 0;
    const auto start = Clock::now();
    double elapsed = 0;
    do {
        f();
        ++calls;
        elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    } while (elapsed < 0.2);
    return elapsed / calls;
}

/** A paletted picture like game material: 16 x 16 cells of shaded, dithered areas. */
TBitmap* materialPicture(int width, int height) {
    auto* bitmap = new TBitmap();
    vcl::PixelSurface surface(width, height, pf8bit);
    uint32_t noise = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            noise = noise * 1664525 + 1013904223;
            // Cell gives one of 12 colour bands and shade a step from 0 to 8 within it, so the
            // highest index is 11 * 20 + 8 = 228, inside the palette. Pixel (40, 20) has cell 2 +
            // 7 = 9 and shade 3 or 4, hence index 183 or 184. Cells numbered 0 are flat index 0.
            const int cell = (x / 16 + y / 16 * 7) % 12;
            const int shade = ((x % 16) + (y % 16)) / 4 + ((noise >> 30) & 1);
            surface.setPixel(x, y, uint32_t(cell == 0 ? 0 : cell * 20 + shade));
        }
    }
    std::vector<TPaletteEntry> palette(256);
    for (size_t i = 0; i < palette.size(); ++i) {
        // The products wrap at 256: entry 100 gets red 300 - 256 = 44, green 155 and blue 700 -
        // 512 = 188.
        palette[i] = {uint8_t(i * 3), uint8_t(255 - i), uint8_t(i * 7), 0};
    }
    surface.setPalette(palette);
    // The surface is moved from here, so its pixels and palette must be complete by now. The
    // caller owns the returned bitmap.
    bitmap->setSurface(std::move(surface), pf8bit);
    return bitmap;
}

std::vector<uint8_t> bytesOf(TMemoryStream& stream) {
    const auto* data = static_cast<const uint8_t*>(stream.Memory());
    return {data, data + stream.Size()};
}

/** The concatenated image data of a PNG file. */
std::vector<uint8_t> pngImageData(const std::vector<uint8_t>& file) {
    std::vector<uint8_t> data;
    // Chunks follow the 8-byte signature, each with a 4-byte big-endian length, a 4-byte type, the
    // data and a 4-byte CRC, hence the 12 added to the length. The 13-byte header chunk at 8 thus
    // leads to the next chunk at 33. A PNG may split one zlib stream over several IDAT chunks, so
    // they are joined before inflating.
    for (size_t at = 8; at + 12 <= file.size();) {
        const uint32_t length = uint32_t(file[at]) << 24 | uint32_t(file[at + 1]) << 16 |
                                uint32_t(file[at + 2]) << 8 | file[at + 3];
        if (std::memcmp(&file[at + 4], "IDAT", 4) == 0) {
            data.insert(data.end(), file.begin() + long(at) + 8,
                        file.begin() + long(at + 8 + length));
        }
        at += 12 + length;
    }
    return data;
}

void inflateInto(const std::vector<uint8_t>& compressed, std::vector<uint8_t>& out) {
    // Size goes in as the room in out and comes back as the bytes written. The caller must have
    // sized out for the whole result, since nothing here grows it.
    uLongf size = uLongf(out.size());
    uncompress(out.data(), &size, compressed.data(), uLong(compressed.size()));
    benchmark::DoNotOptimize(out.data());
}

struct Encoded {
    std::vector<uint8_t> file;
    std::vector<uint8_t> compressed; // what zlib alone inflates
    size_t inflatedSize;
};

Encoded encoded(bool png, int width, int height) {
    std::unique_ptr<TBitmap> bitmap(materialPicture(width, height));
    TMemoryStream stream;
    Encoded result;
    if (png) {
        WritePngStream(bitmap.get(), &stream);
        result.file = bytesOf(stream);
        result.compressed = pngImageData(result.file);
        // PNG puts a filter byte before each row, and a paletted pixel takes one byte: 256 rows of
        // 481 bytes make 123,136 for the tile set.
        result.inflatedSize = size_t(height) * size_t(width + 1);
    } else {
        WriteXyzStream(bitmap.get(), &stream);
        result.file = bytesOf(stream);
        // The first 8 bytes are the uncompressed header, a 4-byte signature and two 16-bit sizes;
        // the zlib stream fills the rest.
        result.compressed.assign(result.file.begin() + 8, result.file.end());
        // The 768 bytes are 256 palette entries of 3 bytes, ahead of one byte per pixel.
        result.inflatedSize = 768 + size_t(width) * size_t(height);
    }
    return result;
}

void loadPicture(benchmark::State& state, bool png, int width, int height) {
    const Encoded picture = encoded(png, width, height);
    std::vector<uint8_t> scratch(picture.inflatedSize);
    // The baseline inflates into a buffer allocated beforehand, so it has no allocation of its own
    // output in it.
    const double inflateSeconds = secondsPerCall([&] { inflateInto(picture.compressed, scratch); });
    TBitmap bitmap;
    const auto start = Clock::now();
    for (auto _ : state) {
        // A new stream for each load starts reading at the first byte again, while the bitmap is
        // reused, so each load replaces the previous picture.
        TBytesStream stream(picture.file.data(), Int64(picture.file.size()));
        if (png) {
            ReadPngStream(&bitmap, &stream);
        } else {
            ReadXyzStream(&bitmap, &stream);
        }
        benchmark::DoNotOptimize(bitmap.surface().scanLine(0));
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // Mean load time over mean inflate time: a 3 ms load against a 1 ms inflate gives 3, and
    // whatever exceeds 1 is the cost beyond zlib.
    state.counters["vs_inflate"] = seconds / double(state.iterations()) / inflateSeconds;
    state.counters["file_bytes"] = double(picture.file.size());
    // Counts one byte per decoded pixel, not the bytes of the compressed file.
    state.SetBytesProcessed(int64_t(state.iterations()) * width * height);
}

void PngLoadTileSet(benchmark::State& state) {
    loadPicture(state, true, 480, 256);
}
BENCHMARK(PngLoadTileSet);

void PngLoadPicture(benchmark::State& state) {
    loadPicture(state, true, 640, 480);
}
BENCHMARK(PngLoadPicture);

void XyzLoadTileSet(benchmark::State& state) {
    loadPicture(state, false, 480, 256);
}
BENCHMARK(XyzLoadTileSet);

void XyzLoadPicture(benchmark::State& state) {
    loadPicture(state, false, 640, 480);
}
BENCHMARK(XyzLoadPicture);

/** Sheet drawing, with what is done per call, against copying as many 16-bit pixels. */
template <class Draw>
void drawSheet(benchmark::State& state, Draw&& draw) {
    std::vector<uint16_t> from(480 * 256, 0x1234);
    std::vector<uint16_t> to(480 * 256);
    // The baseline copies 122,880 pixels of 2 bytes, 245,760 bytes in all.
    const double copySeconds = secondsPerCall([&] {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(uint16_t));
        benchmark::DoNotOptimize(to.data());
    });
    std::unique_ptr<TBitmap> picture(materialPicture(480, 256));
    TLumeoSheet sheet;
    sheet.AutoSize = true;
    sheet.CopyFromBitmap(picture.get(), {0, 0});
    // The tone is set before the clock starts, so a draw that leaves the colours alone is not
    // charged for setting it.
    sheet.ColorControl1()->SetTone(130, 90, 80, 60, true);
    TLumeoBoard board;
    board.SetSize(480, 256);
    const auto start = Clock::now();
    for (auto _ : state) {
        // Board and sheet are shared by all iterations, so what draw sets on the sheet stays set
        // for the next one. Each call of drawSheet builds its own sheet, which keeps such settings
        // out of the other benchmarks.
        draw(board, sheet);
        benchmark::DoNotOptimize(board.ScanLine(0));
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.counters["vs_memcpy"] = seconds / double(state.iterations()) / copySeconds;
    state.SetItemsProcessed(int64_t(state.iterations()) * 480 * 256);
}

void DrawTintedSheet(benchmark::State& state) {
    drawSheet(state, [](TLumeoBoard& board, TLumeoSheet& sheet) {
        board.DrawSheet(0, 0, &sheet, sheet.GetBounds());
    });
}
BENCHMARK(DrawTintedSheet);

void DrawTransparentSheet(benchmark::State& state) {
    drawSheet(state, [](TLumeoBoard& board, TLumeoSheet& sheet) {
        sheet.Transparent = true;
        board.DrawSheet(0, 0, &sheet, sheet.GetBounds());
    });
}
BENCHMARK(DrawTransparentSheet);

void DrawTranslucentSheet(benchmark::State& state) {
    drawSheet(state, [](TLumeoBoard& board, TLumeoSheet& sheet) {
        // Setting the same opacity again on each draw is part of the timed work, though the value
        // changes only the first time.
        sheet.Opacity = 160;
        board.DrawSheet(0, 0, &sheet, sheet.GetBounds());
    });
}
BENCHMARK(DrawTranslucentSheet);

// A flash: the tone changes before every draw, so the colour table is rebuilt each time.
void DrawSheetRetinted(benchmark::State& state) {
    int step = 0;
    drawSheet(state, [&step](TLumeoBoard& board, TLumeoSheet& sheet) {
        // Step is captured by reference so that it survives between draws. It runs through 1 to 31
        // and then 0, so consecutive draws never use the same value.
        sheet.ColorControl2()->SetBlend(31, 31, 31, ++step % 32, true);
        board.DrawSheet(0, 0, &sheet, sheet.GetBounds());
    });
}
BENCHMARK(DrawSheetRetinted);

void DrawSheetHalved(benchmark::State& state) {
    drawSheet(state, [](TLumeoBoard& board, TLumeoSheet& sheet) {
        // The target has 240 x 128 = 30,720 pixels, a quarter of the sheet, yet both the copy it
        // is compared with and the items reported count the full 122,880.
        board.StretchDrawSheet(Rect(0, 0, 240, 128), &sheet, sheet.GetBounds());
    });
}
BENCHMARK(DrawSheetHalved);

} // namespace

BENCHMARK_MAIN();
