/*
 * Ties a zlib stream's set-up and release to an object's lifetime and turns zlib failures into
 * exceptions.
 */
#include "media/ZlibCodec.h"

#include "media/LumeoConsts.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/Exceptions.h"

namespace media {

void raiseZlibError() {
    throw Exception(ansiFromUtf8(SZlibError));
}

Inflater::Inflater() {
    // stream_ starts zeroed, which zlib needs here: null allocator fields select its own memory
    // functions.
    if (inflateInit(&stream_) != Z_OK) {
        raiseZlibError();
    }
}

Inflater::~Inflater() {
    inflateEnd(&stream_);
}

Deflater::Deflater() {
    if (deflateInit(&stream_, Z_DEFAULT_COMPRESSION) != Z_OK) {
        raiseZlibError();
    }
}

Deflater::~Deflater() {
    deflateEnd(&stream_);
}

int Deflater::deflate(int flush) {
    const int result = ::deflate(&stream_, flush);
    if (result < 0 && result != Z_BUF_ERROR) {
        raiseZlibError();
    }
    return result;
}

} // namespace media
