/*
 * Checks the file object, which writes and reads lines, numbers and counted strings, counts
 * positions from 1 and reports trouble as error numbers. The tests mostly go through OpenFile,
 * which opens on construction and releases at the end of its scope, and compare the result with
 * the raw bytes on disk. A file is known by its number, which copies of the object share, so
 * closing one of them closes the file for the others.
 */
#include "ostrel/common/FileObject.h"

#include "ScratchFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

using namespace ostrel;

namespace {

std::string contentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Ties Release to the scope, so a block around the object is enough to finish with the file before
// its bytes are read back.
struct OpenFile : FileObject {
    OpenFile(const std::string& path, int32_t mode) { Open(path, mode); }
    ~OpenFile() { Release(); }
};

} // namespace

TEST(FileObject, WritesLinesAndLittleEndianValuesAtOneBasedPositions) {
    testing_support::ScratchFolder folder;
    const std::string path = folder.file("values.bin");
    {
        OpenFile file(path, FileModeOutput);
        ASSERT_TRUE(file.OpenFlag);
        EXPECT_EQ(file.PrintLine("ab"), 0);
        EXPECT_EQ(file.PutShort(0x0102), 0);
        EXPECT_EQ(file.PutInt(-2), 0);
        // A given position overwrites in place and moves the file there: the next position is 2,
        // while the size stays 4 + 2 + 4 = 10.
        EXPECT_EQ(file.PutByte(0x7F, 1), 0); // over the 'a'
        EXPECT_EQ(file.Position(), 2);
        EXPECT_EQ(file.Size(), 10);
    }
    // The literal is split because a hex escape takes in every hex digit that follows, so the b
    // would become part of it.
    EXPECT_EQ(contentOf(path), std::string("\x7f"
                                           "b\r\n\x02\x01\xfe\xff\xff\xff",
                                           10));

    OpenFile file(path, FileModeBinary);
    // The line takes positions 1 to 4, so the short starts at 5 and ends at 6. The -1 in the next
    // call means the current position, which is then 7.
    EXPECT_EQ(file.GetShort(5), 0x0102);
    EXPECT_EQ(file.GetInt(-1), -2);
    EXPECT_EQ(file.GetByte(1), 0x7F);
    EXPECT_EQ(file.GetBytes(3, 2), "b\r\n");
    // A hundred bytes are asked for, but from position 9 there are two left, and those are
    // returned.
    EXPECT_EQ(file.GetBytes(100, 9), "\xff\xff");
    // Four bytes from position 8 would reach 11, one past the end at 10.
    EXPECT_EQ(file.GetInt(8), 0) << "past the end there is no whole value";
}

TEST(FileObject, StringsCarryTheirLengthBeforeTheirBytes) {
    testing_support::ScratchFolder folder;
    OpenFile file(folder.file("strings.bin"), FileModeBinary);
    // The length takes 4 bytes and the text 9, so the -5 lands at position 14 and the file ends at
    // 17. Reading a string at 14 then takes that -5 for a length.
    EXPECT_EQ(file.PutString("Questloom", 1), 0);
    EXPECT_EQ(file.PutInt(-5), 0);
    EXPECT_EQ(file.GetString(1), "Questloom");
    EXPECT_EQ(file.GetString(14), "") << "a length below 1 gives nothing";
    EXPECT_EQ(file.Size(), 17);
}

TEST(FileObject, TakesTheFirstFreeFileNumberAndSharesItWithCopies) {
    testing_support::ScratchFolder folder;
    OpenFile first(folder.file("a"), FileModeOutput);
    OpenFile second(folder.file("b"), FileModeOutput);
    EXPECT_EQ(second.FileNumber, first.FileNumber + 1);
    // The copy is a plain FileObject, so OpenFile's destructor does not run for it.
    FileObject copy = first;
    EXPECT_EQ(copy.PrintLine("x", false), 0);
    EXPECT_EQ(first.Close(), 0);
    EXPECT_EQ(copy.PrintLine("y", false), FileErrorNotOpen) << "the copy's file was closed";
    OpenFile third(folder.file("c"), FileModeOutput);
    EXPECT_EQ(third.FileNumber, first.FileNumber) << "the freed number is taken again";
    EXPECT_EQ(contentOf(folder.file("a")), "x");
}

TEST(FileObject, AnswersTheFileLayersErrorNumbers) {
    testing_support::ScratchFolder folder;
    struct Case {
        const char* name;
        std::string path;
        int32_t mode;
        int32_t error;
    };
    // The mode decides the error: reading needs an existing file, while output would create the
    // file but not the folder around it.
    const Case cases[] = {
        {"missing file", folder.file("missing"), FileModeInput, FileErrorNotFound},
        {"missing folder", folder.file("no/file"), FileModeOutput, FileErrorPathNotFound},
        {"a folder", folder.path(), FileModeBinary, FileErrorAccessDenied},
        {"no name", "", FileModeInput, FileErrorNotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileObject file;
        file.Open(c.path, c.mode);
        EXPECT_FALSE(file.OpenFlag);
        EXPECT_EQ(file.LastError(), c.error);
    }

    FileObject never;
    // An object that was never opened answers FileNotOpen, unlike the copy of a closed file above,
    // which answers FileErrorNotOpen. Size and position give -1, and reads give 0 or empty text.
    EXPECT_EQ(never.Close(), FileNotOpen);
    EXPECT_EQ(never.Size(), -1);
    EXPECT_EQ(never.Position(), -1);
    EXPECT_EQ(never.PutInt(1), FileNotOpen);
    EXPECT_EQ(never.GetInt(1), 0);
    EXPECT_EQ(never.GetBytes(4, 1), "");
    EXPECT_EQ(never.Reopen(), FileNotOpen);

    OpenFile output(folder.file("out"), FileModeOutput);
    EXPECT_EQ(output.GetByte(1), 0) << "an output file is not read";
    OpenFile input(folder.file("out"), FileModeInput);
    EXPECT_EQ(input.PrintLine("no"), FileErrorNotOpenForOutput);
}

TEST(FileObject, ReopensOutputForAppendingAtItsFormerEnd) {
    testing_support::ScratchFolder folder;
    const std::string path = folder.file("log.txt");
    OpenFile file(path, FileModeOutput);
    file.PrintLine("first");
    // Output mode would start the file afresh, so Reopen changes to append. The line of 5
    // characters and its line end take 7 bytes, which puts the position at 8.
    EXPECT_EQ(file.Reopen(), 0);
    EXPECT_EQ(file.OpenMode, FileModeAppend);
    EXPECT_EQ(file.Position(), 8);
    file.PrintLine("second");
    file.Close();
    EXPECT_EQ(contentOf(path), "first\r\nsecond\r\n");

    OpenFile append(path, FileModeAppend);
    append.PrintLine("third", false);
    append.Close();
    EXPECT_EQ(contentOf(path), "first\r\nsecond\r\nthird");
}
