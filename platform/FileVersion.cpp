/*
 * Finds a version number in a little-endian ELF file by walking the section headers and searching
 * the note sections for a note with the expected owner and type. readFileVersion checks the file
 * header, picks the 32-bit or 64-bit ElfLayout that supplies the field offsets, and loads headers
 * and sections through FileReader, which refuses ranges outside the file. versionFromNotes then
 * parses one section in memory, and the first match wins.
 */
#include "platform/FileVersion.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// The note that questloom_stamp_version puts into every program and shared object.
constexpr std::string_view noteOwner{"Questloom\0", 10};
constexpr uint32_t noteTypeVersion = 1;
constexpr uint32_t sectionTypeNote = 7; // SHT_NOTE
// A version note section is a few dozen bytes; larger note sections are not read whole.
constexpr uint64_t largestNoteSection = 1 << 20;

// Built byte by byte, so neither the host's byte order nor the alignment of `p` matters; the bytes
// 34 12 give 0x1234.
uint16_t le16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

uint32_t le32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

uint64_t le64(const unsigned char* p) {
    return static_cast<uint64_t>(le32(p)) | static_cast<uint64_t>(le32(p + 4)) << 32;
}

// Rounds up to a multiple of `alignment`, which must not be zero: with 4, 13 becomes 16 and 16
// stays 16.
uint64_t alignUp(uint64_t value, uint64_t alignment) {
    return (value + alignment - 1) / alignment * alignment;
}

// The two layouts differ only in field offsets and widths.
struct ElfLayout {
    bool is64;
    size_t headerSize;
    size_t sectionHeaderOffset;     // e_shoff
    size_t sectionEntrySizeOffset;  // e_shentsize
    size_t sectionCountOffset;      // e_shnum
    size_t smallestSectionEntry;    // sizeof(ElfN_Shdr)
    size_t sectionFileOffsetOffset; // sh_offset
    size_t sectionSizeOffset;       // sh_size
    size_t sectionAlignmentOffset;  // sh_addralign

    // Reads a field that is 8 bytes wide in the 64-bit layout and 4 bytes wide in the 32-bit one.
    uint64_t word(const unsigned char* p) const { return is64 ? le64(p) : le32(p); }
};

constexpr ElfLayout elf32{false, 52, 0x20, 0x2E, 0x30, 40, 0x10, 0x14, 0x20};
constexpr ElfLayout elf64{true, 64, 0x28, 0x3A, 0x3C, 64, 0x18, 0x20, 0x30};

// Owns the descriptor and takes the size once, at opening. Anything but a regular file stays
// unusable with size 0. pread leaves the file position alone, so reads may come in any order.
class FileReader {
public:
    explicit FileReader(const std::string& path) : fd_(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
        struct stat info;
        if (fd_ >= 0 && fstat(fd_, &info) == 0 && S_ISREG(info.st_mode)) {
            size_ = static_cast<uint64_t>(info.st_size);
            usable_ = true;
        }
    }
    ~FileReader() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    bool usable() const { return usable_; }
    uint64_t size() const { return size_; }

    /** Reads exactly `length` bytes at `offset`; false when they are not all in the file. */
    bool read(uint64_t offset, uint64_t length, unsigned char* out) const {
        // Compared by subtraction because offset + length could overflow. With a size of 100 and
        // an offset of 90, a length of 10 passes and 11 fails.
        if (offset > size_ || length > size_ - offset) {
            return false;
        }
        while (length > 0) {
            const ssize_t count = pread(fd_, out, length, static_cast<off_t>(offset));
            if (count < 0 && errno == EINTR) {
                continue;
            }
            // Zero means the file has become shorter since its size was taken.
            if (count <= 0) {
                return false;
            }
            out += count;
            offset += static_cast<uint64_t>(count);
            length -= static_cast<uint64_t>(count);
        }
        return true;
    }

private:
    int fd_;
    uint64_t size_ = 0;
    bool usable_ = false;
};

// Offsets are aligned from the start of the section, which is itself aligned.
std::optional<FileVersion> versionFromNotes(const unsigned char* notes, uint64_t size,
                                            uint64_t alignment) {
    uint64_t pos = 0;
    // A note starts with three 4-byte numbers: name size, description size and type. Padding after
    // the last note can carry `pos` past `size`, and the first test then keeps the subtraction
    // from wrapping around.
    while (pos <= size && size - pos >= 12) {
        const uint64_t nameSize = le32(notes + pos);
        const uint64_t descSize = le32(notes + pos + 4);
        const uint32_t type = le32(notes + pos + 8);
        const uint64_t nameStart = pos + 12;
        if (nameSize > size - nameStart) {
            return std::nullopt;
        }
        // With pos 0, alignment 4 and a 10-byte name, the name ends at 22 and the description
        // starts at 24; if that has 8 bytes, the next note starts at 32.
        const uint64_t descStart = alignUp(nameStart + nameSize, alignment);
        if (descStart > size || descSize > size - descStart) {
            return std::nullopt;
        }
        // The owner's length includes its closing null, so nameSize must be 10, not 9.
        if (type == noteTypeVersion && nameSize == noteOwner.size() &&
            std::memcmp(notes + nameStart, noteOwner.data(), noteOwner.size()) == 0 &&
            descSize >= 8) {
            const unsigned char* desc = notes + descStart;
            // Four 16-bit numbers, major first; bytes after the eighth are ignored.
            return FileVersion{le16(desc), le16(desc + 2), le16(desc + 4), le16(desc + 6)};
        }
        pos = alignUp(descStart + descSize, alignment);
    }
    return std::nullopt;
}

} // namespace

std::string FileVersion::toString() const {
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(build) + "." +
           std::to_string(revision);
}

uint64_t FileVersion::packed() const {
    return static_cast<uint64_t>(major) << 48 | static_cast<uint64_t>(minor) << 32 |
           static_cast<uint64_t>(build) << 16 | revision;
}

std::optional<FileVersion> readFileVersion(const std::string& path) {
    const FileReader file(path);
    unsigned char header[64];
    // The first 16 bytes have the same layout in both classes and tell how long the whole header
    // is.
    if (!file.usable() || !file.read(0, 16, header)) {
        return std::nullopt;
    }
    // Little-endian ELF of either class.
    if (std::memcmp(header,
                    "\x7F"
                    "ELF",
                    4) != 0 ||
        header[5] != 1) {
        return std::nullopt;
    }
    const ElfLayout* layout = header[4] == 1 ? &elf32 : header[4] == 2 ? &elf64 : nullptr;
    if (layout == nullptr || !file.read(0, layout->headerSize, header)) {
        return std::nullopt;
    }
    const uint64_t tableOffset = layout->word(header + layout->sectionHeaderOffset);
    const uint64_t entrySize = le16(header + layout->sectionEntrySizeOffset);
    uint64_t count = le16(header + layout->sectionCountOffset);
    // Entries may be longer than the known layout but not shorter; this also rules out a zero
    // entrySize before the division below.
    if (tableOffset == 0 || entrySize < layout->smallestSectionEntry || tableOffset > file.size()) {
        return std::nullopt;
    }
    unsigned char entry[64];
    if (count == 0) {
        // More sections than the header can count: the first entry holds the number.
        if (!file.read(tableOffset, layout->smallestSectionEntry, entry)) {
            return std::nullopt;
        }
        count = layout->word(entry + layout->sectionSizeOffset);
    }
    // Dividing the space that is left avoids count * entrySize, which could overflow for a count
    // taken from the file.
    if (count > (file.size() - tableOffset) / entrySize) {
        return std::nullopt; // the table runs past the end of the file
    }
    std::string notes;
    for (uint64_t i = 0; i < count; ++i) {
        if (!file.read(tableOffset + i * entrySize, layout->smallestSectionEntry, entry)) {
            return std::nullopt;
        }
        if (le32(entry + 4) != sectionTypeNote) {
            continue;
        }
        const uint64_t offset = layout->word(entry + layout->sectionFileOffsetOffset);
        const uint64_t size = layout->word(entry + layout->sectionSizeOffset);
        // Any recorded alignment other than 8 counts as 4, so alignUp is not given a zero.
        const uint64_t alignment =
            layout->word(entry + layout->sectionAlignmentOffset) == 8 ? 8 : 4;
        if (size > largestNoteSection) {
            continue;
        }
        notes.resize(size);
        auto* bytes = reinterpret_cast<unsigned char*>(notes.data());
        // An oversized or unreadable note section is passed over, as a later one may hold the
        // version, whereas an unreadable section header ends the search.
        if (!file.read(offset, size, bytes)) {
            continue;
        }
        if (auto version = versionFromNotes(bytes, size, alignment)) {
            return version;
        }
    }
    return std::nullopt;
}

} // namespace platform
