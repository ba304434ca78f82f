// The icon and cursor reader on any bytes: it answers a picture or a reason, and a picture it
// reads comes back the same through the writer.

#include "vcl/graphics/IconCodec.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto read = vcl::ico::readIco(std::span(data, size));
    if (read.icon.has_value() == (read.error != vcl::ico::IcoError::None)) {
        std::abort();
    }
    if (read.icon) {
        const auto again = vcl::ico::readIco(vcl::ico::writeIco(*read.icon));
        if (!again.icon || !again.icon->image.samePixels(read.icon->image) ||
            !again.icon->mask.samePixels(read.icon->mask) ||
            again.icon->cursor != read.icon->cursor) {
            std::abort();
        }
    }
    return 0;
}
