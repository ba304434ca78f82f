#pragma once

#include "vcl/core/SystemTypes.h"

#include <optional>
#include <string_view>

class TVekMap;
class TVekMapTreeItem;

/** The private clipboard format of a map copied in the map tree (not registered by name). */
inline constexpr Word MapTreeClipboardFormat = 568;

/**
 * A map block of the clipboard: N, the byte count of what follows (unsigned 32-bit,
 * little-endian), then the map's name as a variable-length string, the map record and the
 * map-tree item record.
 */
String encodeMapTreeBlock(const String& Name, TVekMap& Map, TVekMapTreeItem& Item);

/** A map block taken apart: the name and the bytes of the two records, each known to read. */
struct MapTreeBlock {
    String Name;
    String MapRecord;
    String ItemRecord;
};

/**
 * The parts of a map block. Nothing for a block shorter than its count or whose name and
 * records do not read within it: the format is a bare number, so another program's block may
 * lie under it.
 */
std::optional<MapTreeBlock> decodeMapTreeBlock(std::string_view Block);
