#include "VersionedFile.h"

#include <fstream>
#include <stdexcept>

namespace testing_support {
namespace {

void put(std::string& bytes, size_t offset, uint64_t value, size_t width) {
    for (size_t i = 0; i < width; ++i) {
        bytes[offset + i] = static_cast<char>(value >> (8 * i));
    }
}

} // namespace

void writeVersionedFile(const std::string& Path, uint16_t Major, uint16_t Minor, uint16_t Build,
                        uint16_t Revision) {
    // A 64-bit header, the note section right after it, then the null section entry and the
    // note's entry.
    constexpr size_t header = 64;
    constexpr size_t notes = 32;
    constexpr size_t entry = 64;
    std::string bytes(header + notes + 2 * entry, '\0');
    bytes.replace(0, 4,
                  "\x7F"
                  "ELF");
    bytes[4] = 2; // 64-bit
    bytes[5] = 1; // little-endian
    bytes[6] = 1;
    put(bytes, 0x10, 3, 2);              // a shared object
    put(bytes, 0x28, header + notes, 8); // section table
    put(bytes, 0x3A, entry, 2);
    put(bytes, 0x3C, 2, 2);
    put(bytes, header, 10, 4);    // owner size
    put(bytes, header + 4, 8, 4); // description size
    put(bytes, header + 8, 1, 4); // the version note
    bytes.replace(header + 12, 10, std::string("Questloom\0", 10));
    const uint16_t parts[4] = {Major, Minor, Build, Revision};
    for (size_t i = 0; i < 4; ++i) {
        put(bytes, header + 24 + 2 * i, parts[i], 2);
    }
    const size_t noteEntry = header + notes + entry;
    put(bytes, noteEntry + 4, 7, 4); // SHT_NOTE
    put(bytes, noteEntry + 0x18, header, 8);
    put(bytes, noteEntry + 0x20, notes, 8);
    put(bytes, noteEntry + 0x30, 4, 8);
    std::ofstream out(Path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + Path);
    }
}

} // namespace testing_support
