#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lha {

/** One entry's header. */
struct LhaHeader {
    /** Five characters such as "-lh5-", "-lh0-" or "-lhd-" (a folder). */
    std::string method;
    /** Packed data bytes that follow the header. */
    uint32_t packedSize = 0;
    uint32_t originalSize = 0;
    /** Seconds since 1970-01-01 UTC. */
    int64_t modified = 0;
    uint16_t crc = 0;
    /** Header level 0, 1 or 2; the writer writes level 2 only. */
    int level = 2;
    /** The system that made the entry: 'U' Unix, 'M' MS-DOS, 0 generic. */
    uint8_t osId = 'U';
    /**
     * The entry's path as stored, every separator the format knows ('\\', 0xFF, '/')
     * turned into '/'. A folder entry has no trailing '/'.
     */
    std::string path;
    /** Unix mode with file type bits, when the header carries one. */
    std::optional<uint16_t> unixMode;

    bool isFolder() const { return method == "-lhd-"; }
    bool isSymbolicLink() const { return unixMode && (*unixMode & 0170000) == 0120000; }
};

/** The bytes of a level-2 header for `header` (with its header CRC). */
std::vector<uint8_t> encodeHeader(const LhaHeader& header);

/** Gives the bytes of the archive from the start of the header being read. */
class HeaderSource {
public:
    virtual ~HeaderSource() = default;
    /** At least `count` bytes, or all that are left when fewer are. */
    virtual std::string_view bytes(size_t count) = 0;
};

/**
 * Reads the header at the start of `source` (levels 0, 1 and 2). No value at the end of
 * the archive: a zero byte, or no byte at all. `headerSize` receives the bytes the header
 * takes (1 for the end mark, 0 at the end of the file). Raises ArchiveError(CorruptData)
 * for a damaged or cut header.
 */
std::optional<LhaHeader> readHeader(HeaderSource& source, size_t& headerSize);

/** `path` split at every separator the format knows ('/', '\\', 0xFF), empty parts left out. */
std::vector<std::string> splitStoredPath(std::string_view path);

} // namespace lha
