/*
 * Reads archive entry headers of levels 0, 1 and 2 and writes level 2. readHeader() looks at the
 * level byte and passes control to the matching reader, which checks sizes and checksums, walks
 * the extended headers where the level has them, and builds one normalised path. It also reports
 * the header's size, so the caller knows where the packed data starts. Offsets are counted from
 * the header's first byte, and the source is asked for growing prefixes of it. encodeHeader() goes
 * the other way and sets the size and CRC last, since they depend on the finished bytes.
 */
#include "outside/unlha32/LhaHeader.h"

#include "outside/unlha32/ByteOrder.h"
#include "outside/unlha32/Crc16.h"
#include "outside/unlha32/LhaError.h"

#include <algorithm>
#include <ctime>

namespace lha {
namespace {

// The fixed part ends with the two-byte size of the first extended header at offset 24, so the
// chain starts at 26.
constexpr size_t kLevel2BaseSize = 26;
constexpr uint8_t kExtCommon = 0x00; // header CRC
constexpr uint8_t kExtFileName = 0x01;
constexpr uint8_t kExtFolderName = 0x02;
constexpr uint8_t kExtUnixMode = 0x50;
constexpr uint8_t kExtUnixTime = 0x54;
// Declared as char so that it equals a stored 0xFF byte whether or not char is signed.
constexpr char kFolderSeparator = '\xFF';

[[noreturn]] void corrupt(const std::string& what) {
    throw ArchiveError(ErrorKind::CorruptData, "corrupt archive header (" + what + ")");
}

bool isSeparator(char c) {
    return c == '/' || c == '\\' || c == kFolderSeparator;
}

// Trailing separators go, so a folder stored as "a/b/" becomes "a/b", but a path that is just "/"
// is kept. Leading and doubled separators stay as they are.
std::string normalisedPath(std::string path) {
    std::replace_if(path.begin(), path.end(), isSeparator, '/');
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

// Unpacks the bit fields of a DOS time, which mktime() takes as local time, so the result depends
// on the machine's time zone. Seconds are stored halved and years count from 1980: a seconds field
// of 5 is 10 seconds, and a year field of 44 gives tm_year 124. A time that cannot be converted
// becomes 0.
int64_t fromDosTime(uint32_t dos) {
    std::tm time{};
    time.tm_sec = static_cast<int>((dos & 0x1F) * 2);
    time.tm_min = static_cast<int>((dos >> 5) & 0x3F);
    time.tm_hour = static_cast<int>((dos >> 11) & 0x1F);
    time.tm_mday = static_cast<int>((dos >> 16) & 0x1F);
    time.tm_mon = static_cast<int>((dos >> 21) & 0x0F) - 1;
    time.tm_year = static_cast<int>((dos >> 25) & 0x7F) + 80;
    // A negative value makes mktime() work out for itself whether daylight saving time applied.
    time.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&time);
    return seconds == std::time_t(-1) ? 0 : static_cast<int64_t>(seconds);
}

/** What the extended headers of levels 1 and 2 may say. */
struct Extensions {
    // A field stays empty if its header is absent or, for the numeric ones, too short. If a type
    // occurs twice, the later one wins.
    std::optional<std::string> fileName;
    std::optional<std::string> folderName;
    std::optional<uint16_t> unixMode;
    std::optional<uint32_t> unixTime;
    std::optional<size_t> crcOffset; // of the header CRC, level 2
};

/**
 * Walks the chain of extended headers starting at `offset` with the size `next`; each is
 * a type byte, its data and the size of the one after it. Answers the offset after the
 * chain. `limit` bounds the chain within the header (level 2); without it the chain grows
 * the header (level 1).
 */
size_t readExtensions(HeaderSource& source, size_t offset, size_t next, Extensions& out,
                      std::optional<size_t> limit) {
    while (next != 0) {
        // The size counts the type byte and the two size bytes, so 3 is the least possible. This
        // keeps next - 3 below from wrapping and makes the walk advance on each turn.
        if (next < 3) {
            corrupt("an extended header too short");
        }
        if (limit && offset + next > *limit) {
            corrupt("an extended header past the header's end");
        }
        // Asks for the header from its start up to the end of this extension, so a shorter answer
        // means the archive has ended.
        const std::string_view bytes = source.bytes(offset + next);
        if (bytes.size() < offset + next) {
            corrupt("the archive ends inside a header");
        }
        const uint8_t type = static_cast<uint8_t>(bytes[offset]);
        const std::string_view data = bytes.substr(offset + 1, next - 3);
        switch (type) {
        case kExtCommon:
            // Data past the two CRC bytes is allowed and ignored. The offset is kept rather than
            // the value, because the check has to blank those bytes.
            if (data.size() >= 2) {
                out.crcOffset = offset + 1;
            }
            break;
        case kExtFileName:
            out.fileName = std::string(data);
            break;
        case kExtFolderName:
            out.folderName = std::string(data);
            break;
        case kExtUnixMode:
            if (data.size() >= 2) {
                out.unixMode = readLe16(data, 0);
            }
            break;
        case kExtUnixTime:
            if (data.size() >= 4) {
                out.unixTime = readLe32(data, 0);
            }
            break;
        // Unknown types are stepped over, as their size is enough to find the next one.
        default:
            break;
        }
        // The last two bytes of this extension belong to the next one, and zero there ends the
        // chain.
        const size_t following = readLe16(bytes, offset + next - 2);
        offset += next;
        next = following;
    }
    return offset;
}

// A file name from the extended headers replaces the one in the base header. The result may mix
// separators, as in folder "a\xFFb" giving "a\xFFb/c", so callers pass it through
// normalisedPath().
std::string joinPath(const Extensions& extensions, std::string_view baseName) {
    std::string name = extensions.fileName ? *extensions.fileName : std::string(baseName);
    if (!extensions.folderName || extensions.folderName->empty()) {
        return name;
    }
    std::string path = *extensions.folderName;
    if (!isSeparator(path.back())) {
        path += '/';
    }
    return path + name;
}

// Tests only the outer shape, five characters between dashes; whether the method can be unpacked
// is not decided here.
void checkMethod(std::string_view method) {
    if (method.size() != 5 || method[0] != '-' || method[4] != '-') {
        corrupt("no method name");
    }
}

LhaHeader readLevel0Or1(HeaderSource& source, size_t& headerSize, int level) {
    std::string_view bytes = source.bytes(2);
    // The first byte leaves out itself and the checksum byte, hence the 2.
    const size_t baseSize = uint8_t(bytes[0]) + size_t(2);
    bytes = source.bytes(baseSize);
    if (bytes.size() < baseSize) {
        corrupt("the archive ends inside a header");
    }
    // 24 bytes are the 22 fixed ones, an empty name and the CRC of the file. Passing this makes
    // the fixed offsets below valid.
    if (baseSize < 24) {
        corrupt("a header too short");
    }
    unsigned sum = 0;
    // The sum starts after the size and checksum bytes and is compared modulo 256.
    for (size_t i = 2; i < baseSize; ++i) {
        sum += uint8_t(bytes[i]);
    }
    if ((sum & 0xFF) != uint8_t(bytes[1])) {
        corrupt("header checksum mismatch");
    }

    LhaHeader header;
    header.level = level;
    header.method = std::string(bytes.substr(2, 5));
    checkMethod(header.method);
    header.packedSize = readLe32(bytes, 7);
    header.originalSize = readLe32(bytes, 11);
    header.modified = fromDosTime(readLe32(bytes, 15));
    const size_t nameLength = uint8_t(bytes[21]);
    const size_t afterName = 22 + nameLength;
    // The name length comes from the archive, so it is tested against the header before the name
    // and the CRC behind it are read.
    if (afterName + 2 > baseSize) {
        corrupt("a name longer than its header");
    }
    const std::string baseName(bytes.substr(22, nameLength));
    header.crc = readLe16(bytes, afterName);
    size_t at = afterName + 2;
    header.osId = 0;

    if (level == 0) {
        // An optional tail: system id, then for Unix a version byte, time, mode, ids.
        if (at < baseSize) {
            header.osId = static_cast<uint8_t>(bytes[at]);
            // Eight bytes reach exactly from the system id to the end of the mode. The time here
            // is already in Unix seconds and replaces the converted DOS time.
            if (header.osId == 'U' && baseSize - at >= 8) {
                header.modified = readLe32(bytes, at + 2);
                header.unixMode = readLe16(bytes, at + 6);
            }
        }
        header.path = normalisedPath(baseName);
        headerSize = baseSize;
        return header;
    }

    // Three bytes are needed: the system id and the size of the first extended header.
    if (baseSize - at < 3) {
        corrupt("a level-1 header without its extension size");
    }
    header.osId = static_cast<uint8_t>(bytes[at]);
    const size_t next = readLe16(bytes, at + 1);
    Extensions extensions;
    // No limit is passed, because at this level the extended headers lie behind the base header
    // and its size does not include them.
    const size_t end = readExtensions(source, baseSize, next, extensions, std::nullopt);
    // Level 1 counts the extended headers into the packed size.
    const size_t extended = end - baseSize;
    if (header.packedSize < extended) {
        corrupt("extended headers larger than the packed size");
    }
    // What remains is the packed data alone: a stored 1000 with 30 bytes of extended headers
    // leaves 970. The test above keeps the unsigned value from wrapping.
    header.packedSize -= static_cast<uint32_t>(extended);
    if (extensions.unixTime) {
        header.modified = *extensions.unixTime;
    }
    header.unixMode = extensions.unixMode;
    header.path = normalisedPath(joinPath(extensions, baseName));
    headerSize = end;
    return header;
}

LhaHeader readLevel2(HeaderSource& source, size_t& headerSize) {
    std::string_view bytes = source.bytes(2);
    // At this level the first two bytes are the size of the whole header, extended headers
    // included.
    const size_t total = readLe16(bytes, 0);
    if (total < kLevel2BaseSize) {
        corrupt("a header too short");
    }
    bytes = source.bytes(total);
    if (bytes.size() < total) {
        corrupt("the archive ends inside a header");
    }
    LhaHeader header;
    header.level = 2;
    header.method = std::string(bytes.substr(2, 5));
    checkMethod(header.method);
    header.packedSize = readLe32(bytes, 7);
    header.originalSize = readLe32(bytes, 11);
    // Already Unix seconds at this level, so there is no DOS conversion, and a Unix time extension
    // is not consulted.
    header.modified = readLe32(bytes, 15);
    header.crc = readLe16(bytes, 21);
    header.osId = static_cast<uint8_t>(bytes[23]);
    Extensions extensions;
    readExtensions(source, kLevel2BaseSize, readLe16(bytes, 24), extensions, total);
    // Fetched again because readExtensions() has asked the source for bytes in the meantime, so
    // the earlier view is not relied on.
    bytes = source.bytes(total);
    // The CRC covers its own field, which counts as zero, so it is computed over a copy with those
    // two bytes cleared. A header without the field is accepted unchecked.
    if (extensions.crcOffset) {
        std::string copy(bytes.substr(0, total));
        const uint16_t stored = readLe16(copy, *extensions.crcOffset);
        copy[*extensions.crcOffset] = 0;
        copy[*extensions.crcOffset + 1] = 0;
        if (crc16(copy.data(), copy.size()) != stored) {
            corrupt("header CRC mismatch");
        }
    }
    header.unixMode = extensions.unixMode;
    header.path = normalisedPath(joinPath(extensions, {}));
    // The stored total is used and not the end of the chain, since a padding byte may follow the
    // last extension.
    headerSize = total;
    return header;
}

} // namespace

// Builds a level 2 header whatever header.level says. The path is split between two extensions:
// "a/b.txt" is stored as folder "a\xFF" and name "b.txt", while a folder puts all its parts in the
// folder name and leaves the file name empty.
std::vector<uint8_t> encodeHeader(const LhaHeader& header) {
    std::vector<std::string> parts = splitStoredPath(header.path);
    std::string fileName;
    if (!header.isFolder() && !parts.empty()) {
        fileName = parts.back();
        parts.pop_back();
    }
    // A leading separator is kept, so the header says what it was given.
    std::string folderName = !header.path.empty() && isSeparator(header.path[0])
                                 ? std::string(1, kFolderSeparator)
                                 : std::string();
    for (const std::string& part : parts) {
        folderName += part;
        folderName += kFolderSeparator;
    }

    std::vector<std::pair<uint8_t, std::string>> extensions;
    // Must stay first, as the size of the first extension is taken from front() below. Its two
    // zero bytes hold the place of the CRC.
    extensions.emplace_back(kExtCommon, std::string(2, '\0'));
    extensions.emplace_back(kExtFileName, fileName);
    if (!folderName.empty()) {
        extensions.emplace_back(kExtFolderName, folderName);
    }
    if (header.unixMode) {
        std::vector<uint8_t> mode;
        appendLe16(mode, *header.unixMode);
        extensions.emplace_back(kExtUnixMode, std::string(mode.begin(), mode.end()));
    }

    std::vector<uint8_t> out;
    appendLe16(out, 0); // total size, set below
    out.insert(out.end(), header.method.begin(), header.method.end());
    // Pads or cuts the method to five characters so that the fields after it keep their fixed
    // offsets.
    out.resize(7, '-');
    appendLe32(out, header.packedSize);
    appendLe32(out, header.originalSize);
    // The field has 32 unsigned bits, so earlier times are stored as 0 and later ones as the
    // largest value.
    appendLe32(out, static_cast<uint32_t>(std::clamp<int64_t>(header.modified, 0, 0xFFFFFFFF)));
    out.push_back(0x20);
    out.push_back(2);
    appendLe16(out, header.crc);
    out.push_back(header.osId);
    appendLe16(out, static_cast<uint32_t>(extensions.front().second.size() + 3));
    size_t crcOffset = 0;
    for (size_t i = 0; i < extensions.size(); ++i) {
        const auto& [type, data] = extensions[i];
        out.push_back(type);
        if (type == kExtCommon) {
            crcOffset = out.size();
        }
        out.insert(out.end(), data.begin(), data.end());
        // Each extension ends with the size of the following one, its data plus 3 for the type and
        // size bytes; the last gets zero.
        const size_t next = i + 1 < extensions.size() ? extensions[i + 1].second.size() + 3 : 0;
        appendLe16(out, static_cast<uint32_t>(next));
    }
    // A zero first byte would read as the end of the archive.
    if ((out.size() & 0xFF) == 0) {
        out.push_back(0);
    }
    // The total must fit in 16 bits. As each extension is part of it, this also rejects one whose
    // own size was cut off above.
    if (out.size() > 0xFFFF) {
        throw ArchiveError(ErrorKind::UnwritableFile,
                           "the path \"" + header.path + "\" is too long to store");
    }
    storeLe16(out, 0, static_cast<uint32_t>(out.size()));
    // Comes last, when the total is in place and the CRC field still holds zeros, which is the
    // state readLevel2() recreates for its check.
    storeLe16(out, crcOffset, crc16(out.data(), out.size()));
    return out;
}

// Answers nothing at the end of the archive, which is either no more bytes or a zero byte;
// headerSize is then 0 or 1. Otherwise it returns a header or throws.
std::optional<LhaHeader> readHeader(HeaderSource& source, size_t& headerSize) {
    const std::string_view first = source.bytes(1);
    if (first.empty() || first[0] == 0) {
        headerSize = first.size();
        return std::nullopt;
    }
    // 22 bytes reach past the level at offset 20 and are fewer than the smallest header of a
    // supported level, so no valid header is refused here.
    const std::string_view bytes = source.bytes(22);
    if (bytes.size() < 22) {
        corrupt("the archive ends inside a header");
    }
    const int level = static_cast<uint8_t>(bytes[20]);
    switch (level) {
    case 0:
    case 1:
        return readLevel0Or1(source, headerSize, level);
    case 2:
        return readLevel2(source, headerSize);
    default:
        corrupt("header level " + std::to_string(level) + " is not supported");
    }
}

// Splits at any of the three separators and drops empty parts, so "/a//b/" gives "a" and "b" and
// an empty path gives none. Parts such as ".." are returned unchanged.
std::vector<std::string> splitStoredPath(std::string_view path) {
    std::vector<std::string> parts;
    size_t start = 0;
    // The index runs one past the end, which acts as a closing separator and delivers the last
    // part.
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || isSeparator(path[i])) {
            if (i > start) {
                parts.emplace_back(path.substr(start, i - start));
            }
            start = i + 1;
        }
    }
    return parts;
}

} // namespace lha
