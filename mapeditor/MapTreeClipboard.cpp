/*
 * Packs a map's name, map record and tree item into one byte block and takes such a block apart
 * again. The two functions must keep the same order of parts, since decoding finds each part where
 * the one before it stopped reading. Decoding returns copies of the bytes, so the result outlives
 * the memory it was read from.
 */
#include "mapeditor/MapTreeClipboard.h"

#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "data/StreamUtils.h"
#include "vcl/core/Endian.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/MemoryStream.h"

namespace {

constexpr size_t countSize = 4;

} // namespace

String encodeMapTreeBlock(const String& Name, TVekMap& Map, TVekMapTreeItem& Item) {
    TMemoryStream stream;
    WriteVarString(&stream, Name);
    Map.SaveToStream(&stream);
    Item.SaveToStream(&stream);
    const auto size = static_cast<size_t>(stream.Size());
    String block(countSize + size, '\0');
    putU32le(block.data(), static_cast<uint32_t>(size));
    if (size > 0) {
        block.replace(countSize, size, static_cast<const char*>(stream.Memory()), size);
    }
    return block;
}

std::optional<MapTreeBlock> decodeMapTreeBlock(std::string_view Block) {
    if (Block.size() < countSize) {
        return std::nullopt;
    }
    const uint64_t count = getU32le(Block.data());
    // The size test above keeps this subtraction from wrapping. Bytes beyond the count are allowed
    // and ignored: a 64-byte block with a count of 50 yields a payload of 50 bytes.
    if (count > Block.size() - countSize) {
        return std::nullopt;
    }
    const std::string_view payload = Block.substr(countSize, static_cast<size_t>(count));
    TBytesStream stream(payload.data(), static_cast<Int64>(payload.size()));
    MapTreeBlock parts;
    try {
        ReadVarString(&stream, parts.Name);
        // The records are read into scratch objects, so that a block that does not read
        // changes nothing.
        const auto mapStart = static_cast<size_t>(stream.Position());
        TVekMap map(0);
        map.LoadFromStream(&stream);
        const auto itemStart = static_cast<size_t>(stream.Position());
        TVekMapTreeItem item(0);
        item.LoadFromStream(&stream);
        const auto end = static_cast<size_t>(stream.Position());
        parts.MapRecord = String(payload.substr(mapStart, itemStart - mapStart));
        parts.ItemRecord = String(payload.substr(itemStart, end - itemStart));
    } catch (const Exception&) {
        return std::nullopt;
    }
    return parts;
}
