/*
 * Reads and writes non-interlaced PNG streams with 8 bits per channel, either palette or
 * truecolour. Reading checks the signature, then walks the chunks, inflating image data into a
 * staging block from which whole rows are unfiltered and stored in a surface. The bitmap receives
 * that surface only after the end chunk, so a failed read leaves it unchanged. Writing converts
 * the bitmap to one of the two layouts and deflates unfiltered rows through one output buffer,
 * which becomes an image data chunk whenever it fills. The file functions wrap both directions in
 * a memory stream.
 */
#include "media/LumeoPng.h"

#include "media/LumeoConsts.h"
#include "media/ZlibCodec.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/core/MemoryStream.h"
#include "vcl/graphics/Picture.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace {

constexpr std::array<uint8_t, 8> pngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr size_t paletteBytes = 768;
// Image data is read from the stream in slices of this size, whatever a chunk's length says.
constexpr uint32_t sliceBytes = 65536;
constexpr uint32_t idatBufferBytes = 65536;
// The least size of the staging block; a row longer than this gets a block of its own length.
constexpr size_t stagingBytes = 65536;

// Packs four letters with the first in the top byte, the same order readU32be yields, so a type
// read from the stream compares as a plain integer. The array length of 5 includes the terminator.
constexpr uint32_t chunkType(const char (&name)[5]) {
    return uint32_t(uint8_t(name[0])) << 24 | uint32_t(uint8_t(name[1])) << 16 |
           uint32_t(uint8_t(name[2])) << 8 | uint32_t(uint8_t(name[3]));
}

constexpr uint32_t IHDR = chunkType("IHDR");
constexpr uint32_t PLTE = chunkType("PLTE");
constexpr uint32_t IDAT = chunkType("IDAT");
constexpr uint32_t IEND = chunkType("IEND");

uint32_t getU32be(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

void putU32be(uint8_t* p, uint32_t value) {
    p[0] = uint8_t(value >> 24);
    p[1] = uint8_t(value >> 16);
    p[2] = uint8_t(value >> 8);
    p[3] = uint8_t(value);
}

uint32_t readU32be(TStream* stream) {
    uint8_t bytes[4];
    stream->ReadBuffer(bytes, 4);
    return getU32be(bytes);
}

[[noreturn]] void raiseInvalidPng() {
    throw EInvalidGraphic(ansiFromUtf8(SInvalidPng));
}

// For pictures whose header is well formed but asks for a depth, colour type or interlacing this
// reader does not handle; broken data goes to raiseInvalidPng.
[[noreturn]] void raiseUnsupportedPng() {
    throw EInvalidGraphic(ansiFromUtf8(SUnsupportedPng));
}

/** Passes over bytes of the stream; EReadError when fewer are left. */
void skipBytes(TStream* stream, uint32_t count) {
    const Int64 position = stream->Position();
    const Int64 size = stream->Size();
    if (position >= 0 && size >= 0) {
        // Checked before seeking, so a chunk length that runs past the end fails here and not at
        // some later read.
        if (size - position < Int64(count)) {
            throw EReadError(SReadError);
        }
        stream->Seek(Int64(count), soCurrent);
        return;
    }
    // Without a usable position or size the bytes are read and discarded in slices, so a claimed
    // length near 4 GB costs at most 64 KB of memory.
    std::vector<uint8_t> scratch(std::min(count, sliceBytes));
    while (count > 0) {
        const uint32_t n = std::min(count, sliceBytes);
        stream->ReadBuffer(scratch.data(), n);
        count -= n;
    }
}

// Picks the neighbour closest to left + up - upperLeft; ties favour left, then up. For 10, 20 and
// 12 the estimate is 18, the distances are 8, 2 and 6, and the result is 20.
uint8_t paethPredictor(int left, int up, int upperLeft) {
    const int estimate = left + up - upperLeft;
    const int toLeft = std::abs(estimate - left);
    const int toUp = std::abs(estimate - up);
    const int toUpperLeft = std::abs(estimate - upperLeft);
    if (toLeft <= toUp && toLeft <= toUpperLeft) {
        return uint8_t(left);
    }
    return uint8_t(toUp <= toUpperLeft ? up : upperLeft);
}

/** Undoes a row's filter in place; an unknown filter type leaves the row as it is. */
void unfilterRow(uint8_t filter, uint8_t* row, const uint8_t* up, size_t count, size_t bpp) {
    switch (filter) {
    case 1:
        // The first pixel has no left neighbour, which counts as 0, so it stays as it is. Going
        // upward matters: row[i - bpp] must already be restored. Sums wrap modulo 256, so 250 + 10
        // gives 4.
        for (size_t i = bpp; i < count; ++i) {
            row[i] = uint8_t(row[i] + row[i - bpp]);
        }
        break;
    case 2:
        for (size_t i = 0; i < count; ++i) {
            row[i] = uint8_t(row[i] + up[i]);
        }
        break;
    case 3:
        for (size_t i = 0; i < count; ++i) {
            const int left = i >= bpp ? row[i - bpp] : 0;
            // The sum is formed in int before halving: 200 and 100 average to 150, where a byte
            // sum would have wrapped to 44 first.
            row[i] = uint8_t(row[i] + (left + up[i]) / 2);
        }
        break;
    case 4:
        for (size_t i = 0; i < count; ++i) {
            const int left = i >= bpp ? row[i - bpp] : 0;
            const int upperLeft = i >= bpp ? up[i - bpp] : 0;
            row[i] = uint8_t(row[i] + paethPredictor(left, up[i], upperLeft));
        }
        break;
    default:
        break;
    }
}

/** The reading of one PNG stream: the chunk loop and the rows streamed through inflate. */
class PngReader {
public:
    // The stream is borrowed and must stand just behind the signature.
    explicit PngReader(TStream* stream) : stream_(stream) {}

    void read() {
        for (;;) {
            const uint32_t length = readU32be(stream_);
            const uint32_t type = readU32be(stream_);
            if (type == IEND) {
                if (length != 0) {
                    raiseInvalidPng();
                }
                // The end chunk's CRC is consumed too, so the stream is left directly behind the
                // picture and data following it can still be read.
                readU32be(stream_);
                break;
            }
            if (type == IHDR) {
                readHeader(length);
            } else if (type == PLTE) {
                readPalette(length);
            } else if (type == IDAT) {
                // May consume several consecutive image data chunks. It returns with only the CRC
                // of the last one unread, so the common CRC read below fits it like the other
                // chunks.
                readImageData(length);
            } else {
                skipBytes(stream_, length);
            }
            readU32be(stream_); // CRC, not checked
        }
        // Reaching the end chunk is not enough: a picture without a header or with rows missing is
        // rejected.
        if (!headerSeen_ || row_ < height_) {
            raiseInvalidPng();
        }
    }

    /** The picture read, with its format; call after read(). */
    std::pair<vcl::PixelSurface, TPixelFormat> takePicture() {
        // The palette is attached only here, so its chunk may come before or after the image data.
        // Colours the file did not supply are black. The surface is moved out, so a second call
        // would not return the picture again.
        if (bytesPerPixel_ == 1) {
            std::vector<TPaletteEntry> entries(256);
            for (size_t i = 0; i < entries.size(); ++i) {
                entries[i] = {palette_[3 * i], palette_[3 * i + 1], palette_[3 * i + 2], 0};
            }
            surface_.setPalette(std::move(entries));
            return {std::move(surface_), pf8bit};
        }
        return {std::move(surface_), pf24bit};
    }

private:
    void readHeader(uint32_t length) {
        // A second header would describe rows other than those the buffers were made for.
        if (length != 13 || headerSeen_) {
            raiseInvalidPng();
        }
        uint8_t header[13];
        stream_->ReadBuffer(header, 13);
        const uint32_t width = getU32be(header);
        const uint32_t height = getU32be(header + 4);
        const uint8_t depth = header[8];
        const uint8_t colorType = header[9];
        const uint8_t interlace = header[12];
        if (depth != 8 || (colorType != 2 && colorType != 3) || interlace != 0) {
            raiseUnsupportedPng();
        }
        // Both sides are kept as int from here on, so larger values would turn negative.
        if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) {
            raiseInvalidPng();
        }
        bytesPerPixel_ = colorType == 2 ? 3 : 1;
        // Widened before multiplying, as three bytes per pixel can exceed 32 bits. A truecolour
        // picture of 100 x 50 has 300-byte rows and inflates to 50 * 301 = 15050 bytes, one filter
        // byte leading each row.
        rowBytes_ = size_t(width) * bytesPerPixel_;
        // What the rest of the stream can inflate to bounds what is allocated for it.
        const uint64_t filtered = uint64_t(height) * (rowBytes_ + 1);
        // Can be negative for some streams; the clamp to 0 below keeps it from becoming a huge
        // unsigned bound.
        const Int64 left = stream_->Size() - stream_->Position();
        if (filtered > media::mostInflatedBytes(uint64_t(std::max<Int64>(left, 0)))) {
            raiseInvalidPng();
        }
        width_ = int(width);
        height_ = int(height);
        surface_ = vcl::PixelSurface(width_, height_, bytesPerPixel_ == 3 ? pf24bit : pf8bit);
        // Rows are inflated into a staging block of many rows (zlib is faster with room to
        // write), and unfiltered against the previous row.
        staging_.assign(std::max<size_t>(rowBytes_ + 1, stagingBytes), 0);
        // The first row is unfiltered against a row of zeros.
        previous_.assign(rowBytes_, 0);
        headerSeen_ = true;
    }

    void readPalette(uint32_t length) {
        if (length > paletteBytes || length % 3 != 0) {
            raiseInvalidPng();
        }
        // Cleared first, so a shorter palette following a longer one leaves no old colours behind.
        palette_.fill(0);
        stream_->ReadBuffer(palette_.data(), length);
    }

    /** Feeds the next slice of the chunk in hand to inflate. */
    void feedSlice() {
        const uint32_t n = std::min(chunkLeft_, sliceBytes);
        input_.resize(n);
        stream_->ReadBuffer(input_.data(), n);
        chunkLeft_ -= n;
        z_stream& z = inflater_.stream();
        z.next_in = input_.data();
        z.avail_in = n;
    }

    bool inputLeft() { return inflater_.stream().avail_in > 0 || chunkLeft_ > 0; }

    /** Drops what is left of the chunk in hand; its CRC is next in the stream. */
    void dropChunkRest() {
        // These bytes have already left the stream, so forgetting them is enough; only chunkLeft_
        // still has to be skipped.
        inflater_.stream().avail_in = 0;
        skipBytes(stream_, chunkLeft_);
        chunkLeft_ = 0;
    }

    /** Rows go on in the next chunk, which must be image data too. */
    void nextImageChunk() {
        dropChunkRest();
        readU32be(stream_); // CRC of the chunk in hand
        const uint32_t length = readU32be(stream_);
        // Each call consumes at least the 12 bytes around a chunk's data, so a run of empty or
        // useless chunks still ends, at another chunk type or at the end of the stream.
        if (readU32be(stream_) != IDAT) {
            raiseInvalidPng();
        }
        chunkLeft_ = length;
    }

    void readImageData(uint32_t length) {
        if (!headerSeen_) {
            raiseInvalidPng();
        }
        chunkLeft_ = length;
        z_stream& z = inflater_.stream();
        const size_t stride = rowBytes_ + 1;
        for (;;) {
            // Runs first, so an image data chunk arriving after the last row is simply dropped.
            // Afterwards pending_ is less than one stride while the staging block holds at least
            // one, which leaves room for inflate.
            takeRows();
            if (row_ == height_) {
                break;
            }
            if (!inputLeft()) {
                if (pending_ == 0) {
                    // Both the input and chunkLeft_ are used up, so the stream stands at the CRC.
                    // Returning lets other chunks come between two image data chunks as long as no
                    // row is split.
                    return; // the next row waits for the next chunk
                }
                nextImageChunk(); // a row is cut: image data must go on
                continue;
            }
            if (z.avail_in == 0) {
                feedSlice();
            }
            // Never more than the rows still to come, as rows are taken one by one, and never
            // more than zlib can count (a truecolour row may be longer than 4 GB).
            const uint64_t needed = uint64_t(height_ - row_) * stride - pending_;
            const size_t room = size_t(std::min<uint64_t>(
                {staging_.size() - pending_, needed, std::numeric_limits<uInt>::max()}));
            const uInt inputBefore = z.avail_in;
            z.next_out = staging_.data() + pending_;
            z.avail_out = uInt(room);
            const int result = inflater_.inflate(Z_NO_FLUSH);
            const size_t produced = room - z.avail_out;
            pending_ += produced;
            // Z_BUF_ERROR alone is harmless, but a call that neither produces nor consumes
            // anything would repeat forever.
            const bool progress = produced > 0 || z.avail_in != inputBefore;
            // Data errors are not reported by themselves: the rows then run out of chunks.
            if (!(result == Z_OK || result == Z_BUF_ERROR) || !progress) {
                // The end of the zlib stream lands here as well. Rows completed by this last call
                // are taken before judging whether some are missing.
                takeRows();
                if (row_ == height_) {
                    break;
                }
                nextImageChunk();
            }
        }
        // With all rows done the remainder, such as the tail of the zlib stream, is not needed,
        // but it must be passed over to reach the CRC.
        dropChunkRest();
    }

    /** Unfilters the whole rows inflated so far into the picture; a cut row stays. */
    void takeRows() {
        const size_t stride = rowBytes_ + 1;
        size_t at = 0;
        while (pending_ - at >= stride && row_ < height_) {
            finishRow(staging_.data() + at);
            at += stride;
        }
        if (at > 0) {
            // The cut row moves to the front so that inflate can continue it; the ranges may
            // overlap, hence memmove. With a stride of 301 and 700 bytes pending, two rows are
            // taken and 98 bytes move.
            std::memmove(staging_.data(), staging_.data() + at, pending_ - at);
            pending_ -= at;
        }
    }

    void finishRow(uint8_t* filtered) {
        uint8_t* data = filtered + 1;
        unfilterRow(filtered[0], data, previous_.data(), rowBytes_, bytesPerPixel_);
        uint8_t* line = surface_.scanLine(row_);
        if (bytesPerPixel_ == 1) {
            std::memcpy(line, data, rowBytes_);
        } else {
            for (size_t i = 0; i < rowBytes_; i += 3) {
                // The file stores red, green, blue; the surface stores blue first.
                line[i] = data[i + 2];
                line[i + 1] = data[i + 1];
                line[i + 2] = data[i];
            }
        }
        // Copied from data and not from line, because the next row's filter works on bytes in the
        // file's channel order.
        std::memcpy(previous_.data(), data, rowBytes_);
        ++row_;
    }

    TStream* stream_;
    media::Inflater inflater_;
    bool headerSeen_ = false;
    int width_ = 0;
    int height_ = 0;
    size_t bytesPerPixel_ = 1;
    size_t rowBytes_ = 0;
    std::array<uint8_t, paletteBytes> palette_{};
    vcl::PixelSurface surface_;
    std::vector<uint8_t> staging_;
    size_t pending_ = 0; // inflated bytes in staging_ not yet taken as rows
    std::vector<uint8_t> previous_;
    int row_ = 0;
    uint32_t chunkLeft_ = 0;
    std::vector<uint8_t> input_;
};

/** Writes chunks: length, type, data and the CRC of type and data, big-endian. */
void writeChunk(TStream* stream, uint32_t type, const uint8_t* data, uint32_t length) {
    uint8_t head[8];
    putU32be(head, length);
    putU32be(head + 4, type);
    uLong crc = crc32(0, head + 4, 4);
    // The CRC covers type and data but not the length. zlib's crc32 returns its initial value for
    // a null buffer, so calling it for the empty end chunk would lose the CRC of the type.
    if (length > 0) {
        crc = crc32(crc, data, length);
    }
    uint8_t tail[4];
    putU32be(tail, uint32_t(crc));
    stream->WriteBuffer(head, 8);
    stream->WriteBuffer(data, length);
    stream->WriteBuffer(tail, 4);
}

} // namespace

VCL_PUBLISH(TLumeoPng, "LumeoPng") {}

void TLumeoPng::LoadFromStream(TStream* Stream) {
    ReadPngStream(this, Stream);
}

void TLumeoPng::SaveToStream(TStream* Stream) {
    WritePngStream(this, Stream);
}

void ReadPngStream(TBitmap* Bitmap, TStream* Stream) {
    uint8_t signature[8];
    Stream->ReadBuffer(signature, 8);
    // A stream with fewer than 8 bytes fails earlier, with the read error of ReadBuffer.
    if (!std::equal(pngSignature.begin(), pngSignature.end(), signature)) {
        raiseInvalidPng();
    }
    PngReader reader(Stream);
    reader.read();
    auto [surface, format] = reader.takePicture();
    Bitmap->setSurface(std::move(surface), format);
}

void WritePngStream(TBitmap* Bitmap, TStream* Stream) {
    // Refused before the first write, so the stream receives nothing.
    if (Bitmap->Empty()) {
        throw EInvalidGraphic(ansiFromUtf8(SBitmapEmpty));
    }
    const bool indexed = vcl::isPaletted(Bitmap->PixelFormat());
    // Reduces the formats to two row layouts, indices or 24-bit colour. It is a converted copy, so
    // the bitmap keeps its own format.
    const vcl::PixelSurface copy = Bitmap->surface().converted(indexed ? pf8bit : pf24bit);
    media::Deflater deflater;

    Stream->WriteBuffer(pngSignature.data(), pngSignature.size());
    // The last three bytes stay 0; the final one means no interlacing, as readHeader requires.
    uint8_t header[13] = {};
    putU32be(header, uint32_t(copy.width()));
    putU32be(header + 4, uint32_t(copy.height()));
    header[8] = 8;
    header[9] = indexed ? 3 : 2;
    writeChunk(Stream, IHDR, header, sizeof header);

    if (indexed) {
        // All 256 entries are written, with black behind the bitmap's own colours, so any index
        // byte has an entry.
        std::array<uint8_t, paletteBytes> palette{};
        const auto& entries = copy.palette();
        for (size_t i = 0; i < std::min<size_t>(entries.size(), 256); ++i) {
            palette[3 * i] = entries[i].peRed;
            palette[3 * i + 1] = entries[i].peGreen;
            palette[3 * i + 2] = entries[i].peBlue;
        }
        writeChunk(Stream, PLTE, palette.data(), paletteBytes);
    }

    const size_t rowBytes = size_t(copy.width()) * (indexed ? 1 : 3);
    // Byte 0 is the filter type and stays 0 throughout, so rows are stored unfiltered and no
    // previous row is needed.
    std::vector<uint8_t> row(rowBytes + 1, 0);
    std::vector<uint8_t> output(idatBufferBytes);
    z_stream& z = deflater.stream();
    z.next_out = output.data();
    z.avail_out = idatBufferBytes;
    // Must follow each deflate call: with no output space left, the next call could not advance.
    auto flushFullBuffer = [&] {
        if (z.avail_out == 0) {
            writeChunk(Stream, IDAT, output.data(), idatBufferBytes);
            z.next_out = output.data();
            z.avail_out = idatBufferBytes;
        }
    };
    for (int y = 0; y < copy.height(); ++y) {
        const uint8_t* line = copy.scanLine(y);
        if (indexed) {
            std::memcpy(row.data() + 1, line, rowBytes);
        } else {
            for (size_t i = 0; i < rowBytes; i += 3) {
                row[1 + i] = line[i + 2];
                row[2 + i] = line[i + 1];
                row[3 + i] = line[i];
            }
        }
        // In pieces zlib can count: a truecolour row may be longer than 4 GB.
        for (size_t at = 0; at < row.size();) {
            const uInt piece = uInt(std::min<size_t>(row.size() - at, sliceBytes));
            z.next_in = row.data() + at;
            z.avail_in = piece;
            // One piece may fill the output buffer several times, so deflate repeats until the
            // piece is consumed; only then may next_in be moved on.
            while (z.avail_in > 0) {
                deflater.deflate(Z_NO_FLUSH);
                flushFullBuffer();
            }
            at += piece;
        }
    }
    // Z_FINISH is repeated with fresh space until zlib reports the end. The buffer is flushed
    // before the test, so output that fills it exactly on the last call is written too.
    for (;;) {
        const int result = deflater.deflate(Z_FINISH);
        flushFullBuffer();
        if (result == Z_STREAM_END) {
            break;
        }
    }
    // With 60000 bytes still free, 5536 are written. If the last flush emptied the buffer this is
    // 0, and no empty chunk is added.
    const uint32_t rest = idatBufferBytes - z.avail_out;
    if (rest > 0) {
        writeChunk(Stream, IDAT, output.data(), rest);
    }
    writeChunk(Stream, IEND, nullptr, 0);
}

void readPngFile(TBitmap* Bitmap, const String& FileName) {
    TMemoryStream stream;
    // Loading the whole file gives the reader a stream of known size, which the size check in
    // readHeader relies on.
    stream.LoadFromFile(FileName);
    ReadPngStream(Bitmap, &stream);
}

void writePngFile(TBitmap* Bitmap, const String& FileName) {
    TMemoryStream stream;
    // Encoded in memory first, so an empty bitmap or a failure while encoding raises before the
    // file is touched.
    WritePngStream(Bitmap, &stream);
    stream.SaveToFile(FileName);
}

// Makes TPicture use TLumeoPng for the png extension; finalizeLumeoPng withdraws the same class
// record.
void initializeLumeoPng() {
    TPicture::RegisterFileFormat("png", "Portable Network Graphics", TLumeoPng::classRecord());
}

void finalizeLumeoPng() {
    TPicture::UnregisterGraphicClass(TLumeoPng::classRecord());
}
