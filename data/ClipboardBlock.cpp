/*
 * Packs records into one length-prefixed string for the clipboard; storing encodes in one step,
 * while reading takes two: takeClipboardBlock fetches the raw bytes, then decodeClipboardBlock
 * checks and splits them.
 */
#include "data/ClipboardBlock.h"

#include "platform/gui/Clipboard.h"
#include "vcl/core/Endian.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/MemoryStream.h"
#include "vcl/core/RtlConsts.h"

namespace {

constexpr size_t headerSize = 8;

} // namespace

String encodeClipboardBlock(const void* Records, Int64 Size, Integer RecordCount) {
    String block(headerSize + static_cast<size_t>(Size), '\0');
    putU32le(block.data(), static_cast<uint32_t>(Size));
    putU32le(block.data() + 4, static_cast<uint32_t>(RecordCount));
    // With Size 0 Records is never read, so it may be null; the block is then the 8 header bytes
    // alone.
    if (Size > 0) {
        block.replace(headerSize, static_cast<size_t>(Size), static_cast<const char*>(Records),
                      static_cast<size_t>(Size));
    }
    return block;
}

ClipboardBlockView decodeClipboardBlock(std::string_view Block) {
    if (Block.size() < headerSize) {
        throw EReadError(SReadError);
    }
    const Int64 size = getI32le(Block.data());
    // The check above keeps this subtraction from wrapping. A 20-byte block admits sizes 0 to 12;
    // bytes past the payload are ignored.
    if (size < 0 || size > static_cast<Int64>(Block.size() - headerSize)) {
        throw EReadError(SReadError);
    }
    ClipboardBlockView view;
    // Passed on as read, even when negative.
    view.RecordCount = getI32le(Block.data() + 4);
    view.Payload = Block.substr(headerSize, static_cast<size_t>(size));
    return view;
}

void putClipboardBlock(Integer Format, TMemoryStream& Records, Integer RecordCount) {
    platform::setClipboardData(Format,
                               encodeClipboardBlock(Records.Memory(), Records.Size(), RecordCount));
}

// The string is returned undecoded and must outlive any view decoded from it.
std::optional<String> takeClipboardBlock(Integer Format) {
    return platform::clipboardData(Format);
}
