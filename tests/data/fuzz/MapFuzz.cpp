// Fuzz entry: reads a map file. Whatever the input, reading either succeeds or raises the
// stream read error. A map that was read is written to bytes that read back and write the
// same bytes again, and a copy through Assign writes them too. (The first write need not
// match a reread: a room height of 1 is not written and reads back as 2.)

#include "data/LD_Map.h"
#include "vcl/core/Exceptions.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

/** The bytes of the map's file with the save count it holds (the write is not counted). */
String imageOf(TVekMap& map) {
    map.SaveCount = static_cast<Integer>(static_cast<Cardinal>(map.SaveCount) - 1);
    return map.fileImageForWrite();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TVekMap map(1);
    try {
        map.loadFromFileImage(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const EReadError&) {
        return 0;
    }

    TVekMap reread(1);
    reread.loadFromFileImage(imageOf(map));
    const String stable = imageOf(reread);

    TVekMap again(1);
    again.loadFromFileImage(stable);
    if (imageOf(again) != stable) {
        std::abort();
    }

    TVekMap copy(1);
    copy.Assign(&reread);
    if (imageOf(copy) != stable) {
        std::abort();
    }
    return 0;
}
