/*
 * Reads and writes 256-colour bitmaps in the XYZ format: a four-byte signature, width and height
 * as 16-bit values, then one compressed block with the palette followed by the rows. TLumeoXyz and
 * the file functions all go through ReadXyzStream and WriteXyzStream. Both build the whole
 * unpacked block in memory and run the codec over it in a single call.
 */
#include "media/LumeoXyz.h"

#include "media/LumeoConsts.h"
#include "media/ZlibCodec.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/core/Endian.h"
#include "vcl/core/MemoryStream.h"
#include "vcl/graphics/Picture.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// There is no terminating zero, so it has to be compared and written with an explicit length of 4.
constexpr char xyzSignature[4] = {'X', 'Y', 'Z', '1'};
// 256 entries of 3 bytes each: red, green, blue.
constexpr size_t paletteBytes = 768;
constexpr int largestSide = 0xFFFF;

[[noreturn]] void raiseInvalidXyz() {
    throw EInvalidGraphic(ansiFromUtf8(SInvalidXyz));
}

} // namespace

VCL_PUBLISH(TLumeoXyz, "LumeoXyz") {}

void TLumeoXyz::LoadFromStream(TStream* Stream) {
    ReadXyzStream(this, Stream);
}

void TLumeoXyz::SaveToStream(TStream* Stream) {
    WriteXyzStream(this, Stream);
}

// The bitmap is replaced in the last step only, so an exception before that leaves it unchanged.
// The rest of the stream is consumed as compressed data.
void ReadXyzStream(TBitmap* Bitmap, TStream* Stream) {
    char signature[4];
    Stream->ReadBuffer(signature, 4);
    if (std::memcmp(signature, xyzSignature, 4) != 0) {
        raiseInvalidXyz();
    }
    const int width = Stream->readU16();
    const int height = Stream->readU16();
    media::Inflater inflater;

    const Int64 compressed = std::max<Int64>(Stream->Size() - Stream->Position(), 0);
    const uint64_t expected = paletteBytes + uint64_t(width) * uint64_t(height);
    // Refuses a size the remaining bytes could not unpack to before memory is reserved for it; a
    // small header can ask for 65535 x 65535 pixels.
    if (expected > media::mostInflatedBytes(uint64_t(compressed))) {
        raiseInvalidXyz();
    }
    std::vector<uint8_t> input(static_cast<size_t>(compressed));
    Stream->ReadBuffer(input.data(), compressed);
    std::vector<uint8_t> output(expected);

    z_stream& z = inflater.stream();
    z.next_in = input.data();
    z.avail_in = uInt(input.size());
    z.next_out = output.data();
    // The largest possible block, 768 + 65535 * 65535 = 4294836993 bytes, still fits a 32-bit
    // uInt.
    z.avail_out = uInt(output.size());
    if (inflater.inflate(Z_FINISH) < 0) {
        media::raiseZlibError();
    }
    // A stream that ends early would leave pixels nobody wrote.
    if (z.avail_out != 0) {
        raiseInvalidXyz();
    }

    vcl::PixelSurface surface(width, height, pf8bit);
    std::vector<TPaletteEntry> palette(256);
    for (size_t i = 0; i < palette.size(); ++i) {
        palette[i] = {output[3 * i], output[3 * i + 1], output[3 * i + 2], 0};
    }
    surface.setPalette(std::move(palette));
    const uint8_t* pixels = output.data() + paletteBytes;
    // Rows are packed without padding in the block: at width 320, row 2 starts at 768 + 640 =
    // 1408. The width test skips scanLine for a surface without columns.
    for (int y = 0; y < height && width > 0; ++y) {
        std::memcpy(surface.scanLine(y), pixels + size_t(y) * size_t(width), size_t(width));
    }
    Bitmap->setSurface(std::move(surface), pf8bit);
}

void WriteXyzStream(TBitmap* Bitmap, TStream* Stream) {
    const vcl::PixelSurface copy = Bitmap->surface().converted(pf8bit);
    // Checked before the first write, as a side of 65536 would be stored as 0 by the 16-bit cast.
    if (copy.width() > largestSide || copy.height() > largestSide) {
        raiseInvalidXyz();
    }
    const int width = std::max(copy.width(), 0);
    const int height = std::max(copy.height(), 0);
    Stream->WriteBuffer(xyzSignature, 4);
    Stream->writeU16(uint16_t(width));
    Stream->writeU16(uint16_t(height));

    // Filled with zeros, so palette entries the bitmap lacks are written as black.
    std::vector<uint8_t> plain(paletteBytes + size_t(width) * size_t(height), 0);
    const auto& entries = copy.palette();
    for (size_t i = 0; i < std::min<size_t>(entries.size(), 256); ++i) {
        plain[3 * i] = entries[i].peRed;
        plain[3 * i + 1] = entries[i].peGreen;
        plain[3 * i + 2] = entries[i].peBlue;
    }
    for (int y = 0; y < height && width > 0; ++y) {
        std::memcpy(plain.data() + paletteBytes + size_t(y) * size_t(width), copy.scanLine(y),
                    size_t(width));
    }

    media::Deflater deflater;
    // deflate gets one call with Z_FINISH, so the buffer must hold the complete result; a result
    // other than Z_STREAM_END is raised as an error.
    std::vector<uint8_t> packed(std::max<size_t>(2 * plain.size(), compressBound(plain.size())));
    z_stream& z = deflater.stream();
    z.next_in = plain.data();
    z.avail_in = uInt(plain.size());
    z.next_out = packed.data();
    z.avail_out = uInt(packed.size());
    if (deflater.deflate(Z_FINISH) != Z_STREAM_END) {
        media::raiseZlibError();
    }
    // Only the bytes produced are written, not the whole buffer.
    Stream->WriteBuffer(packed.data(), Int64(z.total_out));
}

void readXyzFile(TBitmap* Bitmap, const String& FileName) {
    TMemoryStream stream;
    stream.LoadFromFile(FileName);
    ReadXyzStream(Bitmap, &stream);
}

void writeXyzFile(TBitmap* Bitmap, const String& FileName) {
    // Encoding into memory first means a failure there leaves the file untouched.
    TMemoryStream stream;
    WriteXyzStream(Bitmap, &stream);
    stream.SaveToFile(FileName);
}

void initializeLumeoXyz() {
    TPicture::RegisterFileFormat("xyz", "Original Graphics Format", TLumeoXyz::classRecord());
}

void finalizeLumeoXyz() {
    // Takes the same class record that initializeLumeoXyz registered.
    TPicture::UnregisterGraphicClass(TLumeoXyz::classRecord());
}
