// The BMP reader on any bytes: it answers a picture or a reason, and a picture it reads comes
// back the same through the writer.

#include "vcl/graphics/BmpCodec.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto read = vcl::bmp::readBmp(std::span(data, size));
    if (read.surface.has_value() == (read.error != vcl::bmp::BmpError::None)) {
        std::abort();
    }
    if (read.surface && !read.surface->empty()) {
        const auto again = vcl::bmp::readBmp(vcl::bmp::writeBmp(*read.surface));
        if (!again.surface || !again.surface->samePixels(*read.surface)) {
            std::abort();
        }
    }
    return 0;
}
