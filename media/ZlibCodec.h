#pragma once

#include <cstddef>
#include <cstdint>
#include <zlib.h>

namespace media {

/**
 * A zlib inflate stream, ended on destruction. Making one raises the general Exception
 * "Zlib 错误" when zlib cannot start.
 */
class Inflater {
public:
    Inflater();
    ~Inflater();
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    z_stream& stream() { return stream_; }
    /** One inflate call on the stream's input and output as they are set; zlib's result. */
    int inflate(int flush) { return ::inflate(&stream_, flush); }

private:
    z_stream stream_{};
};

/** A zlib deflate stream at the default level, ended on destruction; "Zlib 错误" as above. */
class Deflater {
public:
    Deflater();
    ~Deflater();
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    z_stream& stream() { return stream_; }
    /** One deflate call; raises "Zlib 错误" for a zlib error (Z_BUF_ERROR only means "no
     *  progress possible" and is answered like any other result). */
    int deflate(int flush);

private:
    z_stream stream_{};
};

/** Raises the general Exception "Zlib 错误". */
[[noreturn]] void raiseZlibError();

/**
 * The most bytes a deflate stream of `compressedBytes` can inflate to: deflate's best case is
 * 258 bytes from two bits, a ratio of 1032, and a little room for tiny streams. A picture that
 * states more pixels than this is refused before anything is allocated for it.
 */
constexpr uint64_t mostInflatedBytes(uint64_t compressedBytes) {
    return compressedBytes * 1032 + 4096;
}

} // namespace media
