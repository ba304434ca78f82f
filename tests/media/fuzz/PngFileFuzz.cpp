// The PNG reader on any bytes: it answers a picture or one of the class library's exceptions,
// and a picture it reads comes back the same through the writer.

#include "media/LumeoPng.h"
#include "vcl/core/MemoryStream.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TBytesStream stream(data, Int64(size));
    TBitmap bitmap;
    try {
        ReadPngStream(&bitmap, &stream);
    } catch (const Exception&) {
        return 0;
    }
    TMemoryStream written;
    WritePngStream(&bitmap, &written);
    written.SetPosition(0);
    TBitmap again;
    ReadPngStream(&again, &written);
    if (!again.surface().samePixels(bitmap.surface())) {
        std::abort();
    }
    return 0;
}
