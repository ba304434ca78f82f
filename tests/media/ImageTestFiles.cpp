/*
 * Makes test pictures, converts them to and from bitmaps and files, and takes PNG files apart and
 * puts them together again. RgbPicture is the common form: generated pictures, bitmap contents and
 * ImageMagick's decoding all end up as the same top-down RGB bytes, so they compare with ==. The
 * PNG helpers work as a round trip, with pngChunks splitting a file into chunks and pngFile
 * writing chunks back with new CRCs, so a test can change the chunks in between. Bad input and
 * failing zlib calls throw std::runtime_error in the places that check for them.
 */
#include "ImageTestFiles.h"

#include "ScratchFolder.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <zlib.h>

namespace image_testing {

namespace {

// PNG numbers are big-endian. Each byte is widened to unsigned before the shift, so a first byte
// of 0x80 or more does not run into the sign bit of an int.
uint32_t getU32be(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

void appendU32be(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(uint8_t(value >> shift));
    }
}

const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

} // namespace

// Reads colours rather than raw pixels, so an indexed bitmap and a truecolour one that look alike
// give equal pictures.
RgbPicture rgbOf(const TBitmap& bitmap) {
    const vcl::PixelSurface& surface = bitmap.surface();
    RgbPicture picture{surface.width(), surface.height(), {}};
    for (int y = 0; y < surface.height(); ++y) {
        for (int x = 0; x < surface.width(); ++x) {
            const TColorRef color = surface.colorAt(x, y);
            picture.rgb.push_back(GetRValue(color));
            picture.rgb.push_back(GetGValue(color));
            picture.rgb.push_back(GetBValue(color));
        }
    }
    return picture;
}

RgbPicture noisyPicture(int width, int height, uint32_t seed) {
    RgbPicture picture{width, height, {}};
    uint32_t noise = seed;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Unsigned arithmetic wraps at 32 bits, so a seed gives the same picture on every run.
            // The channels below use the top bits of the value, as the low bits of such a
            // generator repeat quickly.
            noise = noise * 1664525 + 1013904223;
            picture.rgb.push_back(uint8_t(x * 3 + y));
            picture.rgb.push_back(uint8_t(y * 5 + (noise >> 28)));
            picture.rgb.push_back(uint8_t(noise >> 24));
        }
    }
    return picture;
}

RgbPicture palettePicture(int width, int height, int colours) {
    RgbPicture picture{width, height, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The colour number c runs from 0 to colours - 1, so colours must not be 0. Because 37
            // is odd, c * 37 modulo 256 differs for each c below 256, which keeps the colours
            // distinct. For example, c = 3 gives 111, 222, 9. A small picture may not reach every
            // colour.
            const int c = (x / 3 + y * 7 + (x * y) % 5) % colours;
            picture.rgb.push_back(uint8_t(c * 37));
            picture.rgb.push_back(uint8_t(255 - c * 11));
            picture.rgb.push_back(uint8_t(c * c));
        }
    }
    return picture;
}

// Builds the whole surface first and hands it over last, so a picture with too many colours throws
// before the bitmap is changed.
void fillBitmap(TBitmap& bitmap, const RgbPicture& picture, bool indexed) {
    vcl::PixelSurface surface(picture.width, picture.height, indexed ? pf8bit : pf24bit);
    std::map<uint32_t, int> indexes;
    std::vector<TPaletteEntry> palette;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* p = &picture.rgb[size_t(3 * (y * picture.width + x))];
            const TColorRef color = RGB(p[0], p[1], p[2]);
            if (!indexed) {
                // A truecolour pixel value has blue in the low byte, the reverse of a TColorRef,
                // where red is lowest.
                surface.setPixel(x, y, uint32_t(p[2] | p[1] << 8 | p[0] << 16));
                continue;
            }
            // A colour seen before keeps its index; a new one gets the palette's present size, so
            // indexes follow the order of first appearance from 0.
            auto [at, added] = indexes.emplace(color, int(palette.size()));
            if (added) {
                palette.push_back(vcl::entryOfColor(color));
            }
            surface.setPixel(x, y, uint32_t(at->second));
        }
    }
    if (indexed) {
        if (palette.size() > 256) {
            throw std::runtime_error("more than 256 colours for an indexed bitmap");
        }
        // Fills the palette up to the full 256 entries of an 8-bit bitmap.
        palette.resize(256);
        surface.setPalette(palette);
    }
    bitmap.setSurface(std::move(surface), indexed ? pf8bit : pf24bit);
}

void writePpm(const std::string& path, const RgbPicture& picture) {
    const std::string head =
        "P6\n" + std::to_string(picture.width) + " " + std::to_string(picture.height) + "\n255\n";
    std::vector<uint8_t> bytes(head.begin(), head.end());
    bytes.insert(bytes.end(), picture.rgb.begin(), picture.rgb.end());
    testing_support::writeFileBytes(path, bytes);
}

// Raw RGB output has no header, so the size is the caller's claim and is not checked here. A
// picture that decodes to another number of pixels shows up as a differing byte count. The raw
// file stays beside the input.
RgbPicture decodeWithImageMagick(const std::string& path, int width, int height) {
    const std::string raw = path + ".rgb";
    testing_support::runTool({"convert", path, "-depth", "8", "rgb:" + raw});
    return {width, height, testing_support::readFileBytes(raw)};
}

void runToStdout(const std::vector<std::string>& command, const std::string& output) {
    // "$@" keeps every path one argument whatever characters it holds.
    std::vector<std::string> arguments = {"sh", "-c", "out=$1; shift; exec \"$@\" > \"$out\"", "sh",
                                          output};
    // The second "sh" becomes $0 and the output path $1; after the shift, "$@" is exactly this
    // command.
    arguments.insert(arguments.end(), command.begin(), command.end());
    testing_support::runTool(arguments);
}

std::vector<PngChunk> pngChunks(const std::vector<uint8_t>& file) {
    if (file.size() < 8 || !std::equal(signature, signature + 8, file.begin())) {
        throw std::runtime_error("not a PNG file");
    }
    std::vector<PngChunk> chunks;
    size_t at = 8;
    // A chunk takes at least 12 bytes: length, type and CRC, four each. Fewer bytes left at the
    // end are ignored, and the CRCs read are not checked.
    while (at + 12 <= file.size()) {
        const uint32_t length = getU32be(&file[at]);
        if (at + 12 + length > file.size()) {
            throw std::runtime_error("cut PNG chunk");
        }
        PngChunk chunk{std::string(file.begin() + long(at) + 4, file.begin() + long(at) + 8), {}};
        chunk.data.assign(file.begin() + long(at) + 8, file.begin() + long(at + 8 + length));
        chunks.push_back(std::move(chunk));
        at += 12 + length;
    }
    return chunks;
}

std::vector<uint8_t> pngFile(const std::vector<PngChunk>& chunks, bool goodCrcs) {
    std::vector<uint8_t> file(signature, signature + 8);
    for (const PngChunk& chunk : chunks) {
        appendU32be(file, uint32_t(chunk.data.size()));
        // The CRC covers the type and the data but not the length, so it starts here. The 4 added
        // to the data size below relies on a type of four characters.
        const size_t typeAt = file.size();
        file.insert(file.end(), chunk.type.begin(), chunk.type.end());
        file.insert(file.end(), chunk.data.begin(), chunk.data.end());
        const uint32_t crc = uint32_t(crc32(0, &file[typeAt], uInt(4 + chunk.data.size())));
        appendU32be(file, goodCrcs ? crc : ~crc);
    }
    return file;
}

std::vector<uint8_t> imageData(const std::vector<uint8_t>& file) {
    std::vector<uint8_t> data;
    for (const PngChunk& chunk : pngChunks(file)) {
        if (chunk.type == "IDAT") {
            data.insert(data.end(), chunk.data.begin(), chunk.data.end());
        }
    }
    return data;
}

// The IDAT chunks carry one continuous zlib stream, so it can be joined and cut again at any byte.
// All new pieces go where the first IDAT stood and the later ones are dropped. With 10 bytes and a
// piece of 4 the chunks hold 4, 4 and 2. A piece of 0 would never end the loop.
std::vector<uint8_t> resplitImageData(const std::vector<uint8_t>& file, size_t piece) {
    const std::vector<uint8_t> data = imageData(file);
    std::vector<PngChunk> chunks;
    bool placed = false;
    for (PngChunk& chunk : pngChunks(file)) {
        if (chunk.type != "IDAT") {
            chunks.push_back(std::move(chunk));
            continue;
        }
        if (placed) {
            continue;
        }
        for (size_t at = 0; at < data.size(); at += piece) {
            const size_t end = std::min(data.size(), at + piece);
            chunks.push_back({"IDAT", {data.begin() + long(at), data.begin() + long(end)}});
        }
        placed = true;
    }
    return pngFile(chunks);
}

std::vector<uint8_t> deflated(const std::vector<uint8_t>& bytes) {
    // compressBound gives the largest size the result can have; compress then sets size to the
    // length really used, to which the buffer is cut.
    uLongf size = compressBound(uLong(bytes.size()));
    std::vector<uint8_t> out(size);
    if (compress(out.data(), &size, bytes.data(), uLong(bytes.size())) != Z_OK) {
        throw std::runtime_error("compress failed");
    }
    out.resize(size);
    return out;
}

std::vector<uint8_t> inflated(const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> out;
    z_stream z{};
    inflateInit(&z);
    z.next_in = const_cast<uint8_t*>(bytes.data());
    z.avail_in = uInt(bytes.size());
    uint8_t buffer[4096];
    int result = Z_OK;
    // The loop stops at the end of the stream or at an error. Input that ends too early makes
    // inflate stop with an error as well, so a cut stream throws below instead of giving partial
    // data.
    while (result == Z_OK) {
        z.next_out = buffer;
        z.avail_out = sizeof buffer;
        result = inflate(&z, Z_NO_FLUSH);
        out.insert(out.end(), buffer, buffer + (sizeof buffer - z.avail_out));
    }
    inflateEnd(&z);
    if (result != Z_STREAM_END) {
        throw std::runtime_error("inflate failed");
    }
    return out;
}

// Gives the 13 bytes of an IHDR chunk, with 0 for the compression and filter methods. Nothing is
// validated, so headers with impossible values can be made too.
std::vector<uint8_t> headerData(uint32_t width, uint32_t height, uint8_t depth, uint8_t colorType,
                                uint8_t interlace) {
    std::vector<uint8_t> data;
    appendU32be(data, width);
    appendU32be(data, height);
    data.insert(data.end(), {depth, colorType, 0, 0, interlace});
    return data;
}

} // namespace image_testing
