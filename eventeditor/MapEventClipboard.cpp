/*
 * Packs an event stream behind its byte count for the clipboard and unpacks it again, refusing a
 * block whose count does not fit.
 */
#include "eventeditor/MapEventClipboard.h"

#include "vcl/core/Endian.h"

#include <cstring>

namespace {

constexpr size_t countSize = mapEventBlockSize(0);

} // namespace

void writeMapEventBlock(void* At, std::string_view Stream) {
    auto* bytes = static_cast<char*>(At);
    putU32le(bytes, static_cast<uint32_t>(Stream.size()));
    // An empty view may hold a null pointer, which memcpy must not be given.
    if (!Stream.empty()) {
        std::memcpy(bytes + countSize, Stream.data(), Stream.size());
    }
}

std::optional<std::string_view> mapEventBlockStream(std::string_view Block) {
    if (Block.size() < countSize) {
        return std::nullopt;
    }
    const Int64 count = getI32le(Block.data());
    // The length test above keeps this subtraction from wrapping. A 10-byte block admits counts
    // from 0 to 6.
    if (count < 0 || count > static_cast<Int64>(Block.size() - countSize)) {
        return std::nullopt;
    }
    // The result points into Block and is valid only as long as its memory.
    return Block.substr(countSize, static_cast<size_t>(count));
}
