#pragma once

#include "vcl/graphics/Bitmap.h"

#include <cstdint>
#include <string>
#include <vector>

// Pictures and PNG chunk surgery for the tests of the picture units.
namespace image_testing {

/** A picture as red, green, blue bytes, rows top-down. */
struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;

    friend bool operator==(const RgbPicture&, const RgbPicture&) = default;
};

/** The colours a bitmap shows. */
RgbPicture rgbOf(const TBitmap& bitmap);
/** A truecolour picture with gradients and noise (every filter type has work to do). */
RgbPicture noisyPicture(int width, int height, uint32_t seed);
/** A picture of `colours` distinct colours (at most 256) in a pattern. */
RgbPicture palettePicture(int width, int height, int colours);
/** A bitmap of the picture: pf24bit, or pf8bit with its colours as the palette. */
void fillBitmap(TBitmap& bitmap, const RgbPicture& picture, bool indexed);

void writePpm(const std::string& path, const RgbPicture& picture);
/** The picture ImageMagick decodes from a file. */
RgbPicture decodeWithImageMagick(const std::string& path, int width, int height);
/** Runs `tool arguments... < input > output` through the shell, paths passed as arguments. */
void runToStdout(const std::vector<std::string>& command, const std::string& output);

/** One PNG chunk: its type and data (the CRC is made anew when the file is put together). */
struct PngChunk {
    std::string type;
    std::vector<uint8_t> data;
};

/** The chunks of a PNG file (after the signature). */
std::vector<PngChunk> pngChunks(const std::vector<uint8_t>& file);
/** A PNG file of the chunks with correct CRCs, or every CRC wrong. */
std::vector<uint8_t> pngFile(const std::vector<PngChunk>& chunks, bool goodCrcs = true);
/** The file with its image data cut into IDAT chunks of `piece` bytes (one place). */
std::vector<uint8_t> resplitImageData(const std::vector<uint8_t>& file, size_t piece);
/** The concatenated image data of a PNG's IDAT chunks. */
std::vector<uint8_t> imageData(const std::vector<uint8_t>& file);
/** The zlib stream of the bytes at the default level. */
std::vector<uint8_t> deflated(const std::vector<uint8_t>& bytes);
std::vector<uint8_t> inflated(const std::vector<uint8_t>& bytes);

/** A PNG header chunk's data. */
std::vector<uint8_t> headerData(uint32_t width, uint32_t height, uint8_t depth, uint8_t colorType,
                                uint8_t interlace = 0);

} // namespace image_testing
