/*
 * Checks which files yield a four-part version from an ELF note, and how a version is printed,
 * packed and ordered. Real programs are tried first, whole, copied and cut short. After that the
 * images are built in memory: note encodes one note, makeElf places notes between a header and a
 * section table, and Made gives the field offsets at which a row damages the image. The
 * parameterised test writes each image to disk and compares readFileVersion's answer with the
 * row's expectation.
 */
#include "platform/FileVersion.h"

#include "PlatformTestSupport.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace {

using platform::FileVersion;
using platform::readFileVersion;
using platform_test::childProgram;
using platform_test::readFile;
using platform_test::TemporaryFolder;
using platform_test::writeFile;

TEST(FileVersionTest, ReadsTheVersionStampedIntoProgramsAndSharedObjects) {
    EXPECT_EQ(readFileVersion(childProgram), (FileVersion{1, 2, 3, 4}));
    // 0 and 65535 are the two ends of a 16-bit part, so a signed or narrower reading would show
    // here.
    EXPECT_EQ(readFileVersion(PLATFORM_TEST_LIBRARY), (FileVersion{7, 0, 65535, 12}));
}

TEST(FileVersionTest, ACopyKeepsItsVersion) {
    TemporaryFolder folder;
    // The new name ends in .dat, so the answer has to come from the content and not from the
    // extension.
    std::filesystem::copy_file(childProgram, folder / "Vorn_RT.exe.dat");
    EXPECT_EQ(readFileVersion(folder / "Vorn_RT.exe.dat"), (FileVersion{1, 2, 3, 4}));
}

TEST(FileVersionTest, FilesWithoutTheNoteHaveNoVersion) {
    TemporaryFolder folder;
    writeFile(folder / "text.exe", "MZ this is no program at all");
    writeFile(folder / "empty.dll", "");
    // The rows mix a program without the note, plain text, an empty file, a missing path, a folder
    // and a device. Each must give nullopt rather than an exception.
    const std::string rows[] = {
        std::filesystem::read_symlink("/proc/self/exe").string(), // built without a stamp
        PLATFORM_TEST_UNRESOLVED,
        folder / "text.exe",
        folder / "empty.dll",
        folder / "missing.exe",
        folder.path(),
        "/dev/null",
    };
    for (const std::string& path : rows) {
        SCOPED_TRACE(path);
        EXPECT_EQ(readFileVersion(path), std::nullopt);
    }
}

TEST(FileVersionTest, ATruncatedProgramHasNoVersion) {
    TemporaryFolder folder;
    const std::string whole = readFile(childProgram);
    // Guarantees that the largest fixed size below, 4096, really cuts something off.
    ASSERT_GT(whole.size(), 4096u);
    // 4 bytes hold just the ELF magic, 63 and 64 lie on either side of a complete 64-bit header,
    // and the last size loses a single byte.
    for (const size_t size : {size_t(4), size_t(16), size_t(63), size_t(64), size_t(4096),
                              whole.size() / 2, whole.size() - 1}) {
        SCOPED_TRACE(size);
        writeFile(folder / "cut", whole.substr(0, size));
        EXPECT_EQ(readFileVersion(folder / "cut"), std::nullopt);
    }
}

TEST(FileVersionTest, PrintsAndPacksItsParts) {
    const FileVersion version{1, 12, 3, 65535};
    EXPECT_EQ(version.toString(), "1.12.3.65535");
    // Each part takes 16 bits with the first on top: 1, 12, 3, 65535 become 0001, 000C, 0003,
    // FFFF.
    EXPECT_EQ(version.packed(), 0x0001000C0003FFFFull);
    // The third part decides, 0 against 2, although the fourth part is larger on the left.
    EXPECT_LT((FileVersion{1, 1, 0, 1}), (FileVersion{1, 1, 2, 0}));
    EXPECT_LT((FileVersion{1, 9, 9, 9}), (FileVersion{2, 0, 0, 0}));
}

// Small ELF files made here: a header, one note section and a table of two section
// entries (the null entry and the notes). Each row may then change some bytes.

void putLe(std::string& bytes, size_t offset, uint64_t value, size_t width) {
    // Byte i receives bits 8*i to 8*i+7, so the value 3 with width 2 is stored as 03 00. The
    // string must already reach offset + width, because nothing here grows it. Higher bits that do
    // not fit the width are dropped.
    for (size_t i = 0; i < width; ++i) {
        bytes[offset + i] = static_cast<char>(value >> (8 * i));
    }
}

// The header is three 4-byte words: owner size, descriptor size, type. The sizes exclude the
// padding that follows each part. A 10-byte owner with align 4 ends at 12 + 10 = 22 and is padded
// to 24; an 8-byte descriptor then ends at 32.
std::string note(std::string_view owner, uint32_t type, std::string_view desc, size_t align) {
    std::string bytes(12, '\0');
    putLe(bytes, 0, owner.size(), 4);
    putLe(bytes, 4, desc.size(), 4);
    putLe(bytes, 8, type, 4);
    bytes += owner;
    bytes.resize((bytes.size() + align - 1) / align * align, '\0');
    bytes += desc;
    bytes.resize((bytes.size() + align - 1) / align * align, '\0');
    return bytes;
}

// The length is passed because the data contains zero bytes; without it the string would stop at
// the first one.
const std::string versionDesc("\x05\x00\x06\x00\x07\x00\x08\x00", 8);
// The terminating NUL belongs to an ELF note name and is counted: nine letters plus one make 10.
const std::string owner("Questloom\0", 10);
const FileVersion madeVersion{5, 6, 7, 8};

// Where the fields of a made file are.
struct Made {
    std::string bytes;
    bool is64;
    size_t table;  // offset of the section table
    size_t entry1; // offset of the note section's entry

    size_t word() const { return is64 ? 8 : 4; }
    size_t shoffField() const { return is64 ? 0x28 : 0x20; }
    size_t shentsizeField() const { return is64 ? 0x3A : 0x2E; }
    size_t shnumField() const { return is64 ? 0x3C : 0x30; }
    // An entry starts with two 4-byte fields, then two word-sized ones: 8 + 2*8 = 0x18 for 64-bit
    // files, 8 + 2*4 = 0x10 for 32-bit ones. The size field follows one word later.
    size_t offsetField() const { return entry1 + (is64 ? 0x18 : 0x10); }
    size_t sizeField() const { return entry1 + (is64 ? 0x20 : 0x14); }
};

// For one 32-byte note in a 64-bit file the notes span 64 to 96, the table starts at 96, entry1 is
// 160 and the file ends at 224. The 32-bit form has its notes at 52 to 84, pads to 88 and ends at
// 168.
Made makeElf(bool is64, const std::string& notes, uint64_t alignment = 4) {
    const size_t headerSize = is64 ? 64 : 52;
    const size_t entrySize = is64 ? 64 : 40;
    Made made{std::string(headerSize, '\0'), is64, 0, 0};
    std::string& bytes = made.bytes;
    // The literal is split because a hex escape takes every hex digit after it, so "\x7FELF" would
    // read the E as part of the number.
    bytes.replace(0, 4,
                  "\x7F"
                  "ELF");
    bytes[4] = is64 ? 2 : 1;  // class
    bytes[5] = 1;             // little-endian
    bytes[6] = 1;             // version
    putLe(bytes, 0x10, 3, 2); // a shared object
    bytes += notes;
    bytes.resize((bytes.size() + 7) / 8 * 8, '\0');
    made.table = bytes.size();
    // offsetField and sizeField are computed from entry1, so it has to be set before they are used
    // below.
    made.entry1 = made.table + entrySize;
    bytes.resize(made.table + 2 * entrySize, '\0');
    putLe(bytes, made.shoffField(), made.table, made.word());
    putLe(bytes, made.shentsizeField(), entrySize, 2);
    putLe(bytes, made.shnumField(), 2, 2);
    putLe(bytes, made.entry1 + 4, 7, 4); // SHT_NOTE
    putLe(bytes, made.offsetField(), headerSize, made.word());
    putLe(bytes, made.sizeField(), notes.size(), made.word());
    putLe(bytes, made.entry1 + (is64 ? 0x30 : 0x20), alignment, made.word());
    return made;
}

struct MadeFile {
    const char* name;
    std::function<Made()> make;
    std::optional<FileVersion> expected;
};

// GoogleTest finds this by argument-dependent lookup and shows the row's name in its messages
// instead of the object's raw bytes.
void PrintTo(const MadeFile& row, std::ostream* out) {
    *out << row.name;
}

class MadeElf : public testing::TestWithParam<MadeFile> {};

TEST_P(MadeElf, AnswersTheVersionOnlyFromAWholeWellFormedNote) {
    TemporaryFolder folder;
    writeFile(folder / "file", GetParam().make().bytes);
    EXPECT_EQ(readFileVersion(folder / "file"), GetParam().expected);
}

Made good64() {
    return makeElf(true, note(owner, 1, versionDesc, 4));
}

// The image is taken by value, so the caller's copy keeps its bytes.
Made changed(Made made, size_t offset, uint64_t value, size_t width) {
    putLe(made.bytes, offset, value, width);
    return made;
}

// Rows with huge numbers target sums that wrap. In TableBeyondTheEnd the offset is 2^64 - 101;
// adding the table's 128 bytes wraps to 27, which would look like a position inside the file.
INSTANTIATE_TEST_SUITE_P(
    Files, MadeElf,
    testing::Values(
        MadeFile{"Elf64", good64, madeVersion},
        MadeFile{"Elf32", [] { return makeElf(false, note(owner, 1, versionDesc, 4)); },
                 madeVersion},
        MadeFile{"AfterOtherNotes",
                 [] {
                     // The first note takes 12 + 4 + 8 = 24 bytes, and the reader must step over
                     // it to reach the right owner.
                     return makeElf(true, note(std::string("GNU\0", 4), 3, "build-id", 4) +
                                              note(owner, 1, versionDesc, 4));
                 },
                 madeVersion},
        MadeFile{"EightByteAlignedNotes",
                 [] {
                     // The first note ends at 12 + 4 + 4 = 20 and is padded to 24. Stepping by
                     // 4-byte alignment would look for the next note at 20, inside the padding.
                     return makeElf(true,
                                    note(std::string("GNU\0", 4), 5, "abcd", 8) +
                                        note(owner, 1, versionDesc, 8),
                                    8);
                 },
                 madeVersion},
        MadeFile{"LongerDescriptor",
                 [] { return makeElf(true, note(owner, 1, versionDesc + "more", 4)); },
                 madeVersion},
        MadeFile{"ManySectionsCountedInTheFirstEntry",
                 [] {
                     Made made = good64();
                     putLe(made.bytes, made.shnumField(), 0, 2);
                     // ELF stores a section count too large for 16 bits in the size field of the
                     // null entry, at 0x20, and leaves the header's count 0.
                     putLe(made.bytes, made.table + 0x20, 2, 8);
                     return made;
                 },
                 madeVersion},
        MadeFile{
            "OtherOwner",
            [] { return makeElf(true, note(std::string("Questloon\0", 10), 1, versionDesc, 4)); },
            std::nullopt},
        MadeFile{"OwnerWithoutItsEnd",
                 [] { return makeElf(true, note("Questloom", 1, versionDesc, 4)); }, std::nullopt},
        MadeFile{"OtherType", [] { return makeElf(true, note(owner, 2, versionDesc, 4)); },
                 std::nullopt},
        MadeFile{"ShortDescriptor",
                 [] { return makeElf(true, note(owner, 1, versionDesc.substr(0, 6), 4)); },
                 std::nullopt},
        MadeFile{"BigEndian",
                 [] {
                     Made made = good64();
                     made.bytes[5] = 2;
                     return made;
                 },
                 std::nullopt},
        MadeFile{"UnknownClass",
                 [] {
                     Made made = good64();
                     made.bytes[4] = 3;
                     return made;
                 },
                 std::nullopt},
        MadeFile{"TableBeyondTheEnd", [] { return changed(good64(), 0x28, ~uint64_t(0) - 100, 8); },
                 std::nullopt},
        MadeFile{"TableCountTooLarge",
                 [] {
                     Made made = good64();
                     return changed(made, made.shnumField(), 0xFFFF, 2);
                 },
                 std::nullopt},
        MadeFile{"HugeCountInTheFirstEntry",
                 [] {
                     Made made = good64();
                     putLe(made.bytes, made.shnumField(), 0, 2);
                     // Times the entry size of 64 this count wraps to 2^64 - 64, and adding the
                     // table offset 96 gives 32, so an unchecked product would seem to fit.
                     putLe(made.bytes, made.table + 0x20, ~uint64_t(0), 8);
                     return made;
                 },
                 std::nullopt},
        MadeFile{"EntriesTooSmall",
                 [] {
                     Made made = good64();
                     return changed(made, made.shentsizeField(), 16, 2);
                 },
                 std::nullopt},
        MadeFile{"NotesBeyondTheEnd",
                 [] {
                     Made made = good64();
                     // The notes would start at 220 and need 32 bytes, but the file ends at 224.
                     return changed(made, made.offsetField(), made.bytes.size() - 4, 8);
                 },
                 std::nullopt},
        MadeFile{"NotesOfHugeSize",
                 [] {
                     Made made = good64();
                     // The start 64 plus 2^64 - 1 wraps to 63, which passes a naive comparison
                     // with the file size.
                     return changed(made, made.sizeField(), ~uint64_t(0), 8);
                 },
                 std::nullopt},
        MadeFile{"Elf32NotesOfHugeSize",
                 [] {
                     Made made = makeElf(false, note(owner, 1, versionDesc, 4));
                     return changed(made, made.sizeField(), 0xFFFFFFFF, 4);
                 },
                 std::nullopt},
        MadeFile{"NoteNameRunsPastTheSection",
                 [] {
                     Made made = good64();
                     // Offset 64 is the first word of the note, its owner size. In 32-bit
                     // arithmetic 12 + 0xFFFFFFFF would wrap to 11.
                     return changed(made, 64, 0xFFFFFFFF, 4);
                 },
                 std::nullopt},
        MadeFile{"NoteDescriptorRunsPastTheSection",
                 [] {
                     Made made = good64();
                     // The descriptor starts 24 bytes into the note, and 24 + 0xFFFFFFF0 wraps to
                     // 8 in 32 bits.
                     return changed(made, 64 + 4, 0xFFFFFFF0, 4);
                 },
                 std::nullopt},
        MadeFile{"NoteCutShort",
                 [] {
                     Made made = good64();
                     // 28 bytes cover the note header, the padded owner and half of the
                     // descriptor. The other half is still in the file, so the section's size has
                     // to be the limit.
                     return changed(made, made.sizeField(), 12 + 12 + 4, 8);
                 },
                 std::nullopt}));

} // namespace
