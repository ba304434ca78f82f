/*
 * Tests the general helpers: path text, special folders, character tests, spelling of paths as on
 * disk, splitting of files, drives and the binding of the archive library. Many tests run a table
 * of inputs and expected results, with a trace that names the failing row. File work happens in
 * scratch folders. Process-wide state that a test changes, such as the temp path handler and the
 * current folder, is put back; the archiver test ends by finalising, which leaves the library
 * unbound.
 */
#include "foundation/HelperUtils.h"

#include "FoundationTestSupport.h"
#include "ScratchFolder.h"
#include "platform/SpecialFolders.h"
#include "platform/SystemEntries.h"
#include "vcl/core/Exceptions.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using foundation_test::makeFolder;
using foundation_test::readText;
using foundation_test::writeText;
using testing_support::ScratchFolder;

namespace fs = std::filesystem;

TEST(PathDelimiters, AreAddedOnceAndTheEmptyPathBecomesTheRoot) {
    const struct {
        const char* path;
        const char* expected;
    } rows[] = {
        {"/games/Project1", "/games/Project1/"},
        {"/games/Project1/", "/games/Project1/"},
        {"Basekit", "Basekit/"},
        {"", "/"},
        // A double-byte name whose second byte is a backslash in the code page.
        {"/games/\x95\x5C", "/games/\x95\x5C/"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        // A slash at the end is not doubled, while a final 0x5C that is half of a character does
        // not count as a delimiter, so the slash is still added.
        EXPECT_EQ(AddPathDelimiter(row.path), row.expected);
    }
}

TEST(Folders, TheExeFolderIsTheProgramsAndTheTempFolderComesFromTheTempPathEntry) {
    String path;
    GetExeFolder(path);
    // The platform gives the folder without a final slash; the helper adds it, so callers can
    // append a file name directly.
    EXPECT_EQ(path, platform::programFolder() + "/");

    GetTempFolder(path);
    EXPECT_EQ(path, platform::systemTempFolder() + "/");

    // The editor extension's work folder, once it has taken over the entry; a missing
    // delimiter is added, and the text ends at its first zero byte.
    const struct {
        // A std::string with an explicit length, since a plain literal would end at the zero byte:
        // 11 characters of path, the zero and 4 of "junk" make 16.
        std::string answer;
        const char* expected;
    } rows[] = {
        {"/data/Quorvane/Questloom/WorkingDirectory/ab12CD/",
         "/data/Quorvane/Questloom/WorkingDirectory/ab12CD/"},
        {"/data/work", "/data/work/"},
        {std::string("/data/work/\0junk", 16), "/data/work/"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.expected);
        // The handler refers to the current row, so the previous one goes back before the loop
        // moves on.
        const auto previous = platform::setTempPathHandler([&row] { return row.answer; });
        GetTempFolder(path);
        platform::setTempPathHandler(previous);
        EXPECT_EQ(path, row.expected);
    }
}

TEST(SmallRoutines, ClampAndCharacterTests) {
    EXPECT_EQ(ClampInt(5, 1, 10), 5);
    EXPECT_EQ(ClampInt(-3, 1, 10), 1);
    EXPECT_EQ(ClampInt(11, 1, 10), 10);
    // Both limits belong to the range.
    EXPECT_EQ(ClampInt(1, 1, 10), 1);
    EXPECT_EQ(ClampInt(10, 1, 10), 10);

    for (const char ch : {'A', 'Z', 'a', 'z', 'm'}) {
        EXPECT_TRUE(IsAsciiLetter(ch)) << ch;
    }
    // Neighbours of the letter ranges and bytes of double-byte characters are no letters.
    for (const char ch : {'@', '[', '`', '{', '0', ' ', '\xC1', '\xE1'}) {
        // '@' and '[' enclose the capitals, '`' and '{' the small letters. 0xC1 and 0xE1 are 'A'
        // and 'a' with the high bit set, so a test that dropped that bit would accept them.
        EXPECT_FALSE(IsAsciiLetter(ch)) << int(ch);
    }
    for (const char ch : {'0', '5', '9'}) {
        EXPECT_TRUE(IsAsciiDigit(ch)) << ch;
    }
    for (const char ch : {'/', ':', 'a', '\xB0'}) {
        // '/' and ':' enclose the digits, and 0xB0 is '0' with the high bit set.
        EXPECT_FALSE(IsAsciiDigit(ch)) << int(ch);
    }
}

TEST(PathCase, EachPartIsSpelledAsOnDisk) {
    // Declared before the CurrentFolder guard further down. Destruction runs in reverse, so the
    // process leaves Project1 before this object is destroyed.
    ScratchFolder folder;
    makeFolder(folder.file("Project1/CharSet"));
    writeText(folder.file("Project1/CharSet/Hero.PNG"), "png");
    writeText(folder.file("Project1/Vorn_RT.ini"), "");
    const String root = folder.path() + "/";
    const struct {
        String asked;
        String expected;
    } rows[] = {
        {root + "project1/charset/hero.png", root + "Project1/CharSet/Hero.PNG"},
        {root + "PROJECT1/VORN_RT.INI", root + "Project1/Vorn_RT.ini"},
        {root + "project1/charset/", root + "Project1/CharSet/"},
        // Nothing to match: the path as asked.
        {root + "project1/missing/hero.png", root + "project1/missing/hero.png"},
        {root + "project1/../Project1/Vorn_RT.ini", root + "project1/../Project1/Vorn_RT.ini"},
        {"", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.asked);
        // One part without a match leaves the whole path as asked: "project1" keeps its small
        // letters when "missing" follows, although Project1 exists.
        EXPECT_EQ(resolvePathCase(row.asked), row.expected);
    }
    // Relative paths stay relative.
    foundation_test::CurrentFolder current(folder.file("Project1"));
    EXPECT_EQ(resolvePathCase("charset/HERO.png"), "CharSet/Hero.PNG");
}

class SplitFileTest : public testing::Test {
protected:
    // Bytes rise by 7, which alone would repeat every 256 bytes; the i / 251 term shifts the
    // pattern from block to block. Byte 1 is 7, and byte 251 is (1757 + 1) & 0xFF = 222. Pieces
    // that are swapped or cut wrongly therefore show when they are joined again.
    std::string content(size_t size) {
        std::string bytes(size, '\0');
        for (size_t i = 0; i < size; ++i) {
            bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
        }
        return bytes;
    }

    // Must stay ahead of the two paths, which are built from it. Neither the source file nor the
    // pieces folder is created here.
    ScratchFolder folder;
    const std::string source = folder.file("Project1.lzh");
    const std::string pieces = folder.file("pieces");
};

TEST_F(SplitFileTest, WritesNumberedPiecesOfTheGivenSizes) {
    // The first piece takes up to "first" bytes, later ones up to "next", and the last takes what
    // is left. 3360000 is exactly 480000 + 2 * 1440000, so no empty fourth piece may follow; one
    // byte more makes a piece of 1. An empty source gives no pieces and the result 0.
    const struct {
        size_t size;
        Integer first;
        Integer next;
        std::vector<size_t> pieceSizes;
    } rows[] = {
        // A floppy disk set: a smaller first piece beside the setup files, then full disks.
        {1000000, 480000, 1440000, {480000, 520000}},
        {3360000, 480000, 1440000, {480000, 1440000, 1440000}},
        {3360001, 480000, 1440000, {480000, 1440000, 1440000, 1}},
        {100, 480000, 1440000, {100}},
        {10, 4, 3, {4, 3, 3}},
        {0, 4, 3, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.size);
        // Starts each row with an empty folder, so the count of files at the end sees only the
        // pieces of this row.
        fs::remove_all(pieces);
        makeFolder(pieces);
        const std::string bytes = content(row.size);
        writeText(source, bytes);

        EXPECT_EQ(SplitFile(source, pieces, row.first, row.next),
                  static_cast<Integer>(row.pieceSizes.size()));
        std::string joined;
        for (size_t i = 0; i < row.pieceSizes.size(); ++i) {
            char extension[32];
            // Numbers start at 1 and are padded to three digits, so the first piece ends in
            // ".001".
            std::snprintf(extension, sizeof extension, ".%.3zu", i + 1);
            const std::string piece = readText(pieces + "/Project1" + extension);
            EXPECT_EQ(piece.size(), row.pieceSizes[i]) << extension;
            joined += piece;
        }
        EXPECT_EQ(joined, bytes);
        // Finds surplus pieces, which reading back the expected ones would miss.
        EXPECT_EQ(std::distance(fs::directory_iterator(pieces), fs::directory_iterator()),
                  static_cast<long>(row.pieceSizes.size()));
    }
}

TEST_F(SplitFileTest, NamesPiecesAfterTheFileAndReplacesOldOnes) {
    makeFolder(pieces);
    const std::string noExtension = folder.file("GAME");
    writeText(noExtension, "abcdef");
    writeText(pieces + "/GAME.001", "an old, longer piece");
    // The number is appended when there is no extension to replace, and a folder with a final
    // slash works too. Six bytes cut at 4 make two pieces. The old first piece must be cut off, or
    // its tail would follow "abcd".
    EXPECT_EQ(SplitFile(noExtension, pieces + "/", 4, 4), 2);
    EXPECT_EQ(readText(pieces + "/GAME.001"), "abcd");
    EXPECT_EQ(readText(pieces + "/GAME.002"), "ef");
}

TEST_F(SplitFileTest, FailuresRaiseTheFileErrors) {
    makeFolder(pieces);
    EXPECT_THROW(SplitFile(folder.file("missing.lzh"), pieces, 4, 4), EFOpenError);

    writeText(source, "abcdefghij");
    // The source opens this time, so the error comes from creating the first piece; missing target
    // folders are not made.
    EXPECT_THROW(SplitFile(source, folder.file("no/such/folder"), 4, 4), EFCreateError);

    // A piece that cannot be written stops the split; the pieces before it stay.
    writeText(pieces + "/Project1.002", "read-only");
    // Without write permission the second piece cannot be opened, after the first has already been
    // written in full.
    chmod((pieces + "/Project1.002").c_str(), 0444);
    EXPECT_THROW(SplitFile(source, pieces, 4, 4), EFCreateError);
    EXPECT_EQ(readText(pieces + "/Project1.001"), "abcd");
    EXPECT_EQ(readText(pieces + "/Project1.002"), "read-only");

    // A size of 0 would write empty pieces for ever.
    EXPECT_THROW(SplitFile(source, pieces, 4, 0), EInvalidOperation);
    // The first size is checked as well, even when the size of the later pieces is valid.
    EXPECT_THROW(SplitFile(source, pieces, 0, 4), EInvalidOperation);
}

TEST(Drives, TheDriveOfAPathIsItsMountPoint) {
    ScratchFolder folder;
    EXPECT_TRUE(IsDriveReady(folder.path()));
    // A folder the project manager is about to create lies on a ready drive.
    EXPECT_TRUE(IsDriveReady(folder.file("new/project/folder/")));
    EXPECT_FALSE(IsDiskEmpty("/"));
    EXPECT_FALSE(IsFloppyDrive(folder.path()));
    EXPECT_FALSE(IsFloppyDrive("/"));

    // No floppy drive on this machine: the drive stays as it was.
    String drive = "unchanged";
    FindFloppyDrive(drive);
    EXPECT_EQ(drive, "unchanged");
}

TEST(Archiver, TheLibraryBesideTheProgramIsBoundAtInitialisation) {
    InitializeHelperUtils();
    ASSERT_NE(UnlhaLibrary, nullptr);
    ASSERT_NE(Unlha, nullptr);

    ScratchFolder folder;
    writeText(folder.file("Vorn_RT.ini"), "[Vorn_RT]\r\n");
    // Asks for the file to be added to the archive, giving the archive, the base folder and the
    // name inside it. The quotes keep paths with spaces whole.
    const std::string command =
        "a \"" + folder.file("test.lzh") + "\" \"" + folder.path() + "/\" Vorn_RT.ini";
    char output[256] = {};
    EXPECT_EQ(Unlha(nullptr, command.c_str(), output, sizeof output), 0) << output;
    EXPECT_TRUE(fs::exists(folder.file("test.lzh")));
    // A caller that wants no text may pass a null buffer of size 0; the result alone reports the
    // failure.
    EXPECT_NE(Unlha(nullptr, "no such command", nullptr, 0), 0);

    // Initialising again keeps the binding; finalising drops it.
    platform::SharedLibrary* const library = UnlhaLibrary;
    InitializeHelperUtils();
    // The same pointer shows that the second call did not load the library again, so a single
    // FinalizeHelperUtils is enough to clear both globals.
    EXPECT_EQ(UnlhaLibrary, library);
    FinalizeHelperUtils();
    EXPECT_EQ(UnlhaLibrary, nullptr);
    EXPECT_EQ(Unlha, nullptr);
}

} // namespace
