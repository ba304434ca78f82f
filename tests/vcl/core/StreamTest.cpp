/*
 * Checks the streams over memory, over a fixed block of bytes and over files, along with the
 * helpers that read or replace a whole file. The memory tests pin down how position and size move
 * together at the edges, since the typed reads and CopyFrom build on that. Plain Read and Write
 * report a shortfall through their count, whereas ReadBuffer and the typed reads raise EReadError.
 * The file tests cover names in the process code page, the split between open and create errors,
 * and replacement that takes effect only on commit.
 */
#include "TempFolder.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/FileStream.h"
#include "vcl/core/MemoryStream.h"
#include "vcl/core/WholeFile.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

TEST(MemoryStream, ReadAndWriteAtTheBoundaries) {
    TMemoryStream s;
    s.WriteBuffer("abcdef", 6);
    EXPECT_EQ(s.Size(), 6);
    EXPECT_EQ(s.Position(), 6);

    char buffer[8] = {};
    s.SetPosition(4);
    EXPECT_EQ(s.Read(buffer, 8), 2); // a plain read takes what is there
    EXPECT_EQ(std::string(buffer, 2), "ef");
    EXPECT_EQ(s.Read(buffer, 1), 0);

    s.SetPosition(4);
    try {
        // Only 2 bytes remain from position 4, and ReadBuffer accepts nothing less than the 3
        // asked for, where Read would have returned 2.
        s.ReadBuffer(buffer, 3);
        FAIL();
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message(), "Stream read error");
    }
    s.SetPosition(6);
    EXPECT_NO_THROW(s.ReadBuffer(buffer, 0)); // nothing asked at the very end

    // A negative position can be set, but reads and writes there transfer 0 bytes, so memory
    // before the block is never touched.
    s.SetPosition(-1);
    EXPECT_EQ(s.Read(buffer, 1), 0);
    EXPECT_EQ(s.Write("x", 1), 0);
}

TEST(MemoryStream, WritingPastTheEndFillsTheGapWithZeros) {
    TMemoryStream s;
    s.WriteBuffer("ab", 2);
    // Moves from 2 to 5, three bytes past the end. The write then makes the size 5 + 1 = 6, and
    // bytes 2 to 4 become zeros.
    s.Seek(3, soCurrent);
    s.WriteBuffer("z", 1);
    EXPECT_EQ(s.Size(), 6);
    EXPECT_EQ(std::string(static_cast<char*>(s.Memory()), 6), std::string("ab\0\0\0z", 6));
    EXPECT_EQ(s.Seek(-2, soEnd), 4);
}

TEST(MemoryStream, SetSizeKeepsThePositionInside) {
    TMemoryStream s;
    s.WriteBuffer("abcdef", 6);
    // The position was 6 and is pulled back to the new end, 3.
    s.SetSize(3);
    EXPECT_EQ(s.Position(), 3);
    EXPECT_EQ(s.readBytes(0), "");
    s.SetPosition(0);
    EXPECT_EQ(s.readBytes(3), "abc");
    // Growing again from 3 to 5 must expose zeros, not the "de" that stood there before the cut.
    s.SetSize(5);
    s.SetPosition(3);
    EXPECT_EQ(s.readBytes(2), std::string("\0\0", 2));
    s.Clear();
    EXPECT_EQ(s.Size(), 0);
    EXPECT_EQ(s.Position(), 0);
}

TEST(MemoryStream, ManySmallWritesKeepEveryByte) {
    TMemoryStream s;
    for (int i = 0; i < 100000; ++i) {
        s.writeU8(static_cast<uint8_t>(i));
    }
    ASSERT_EQ(s.Size(), 100000);
    const auto* bytes = static_cast<const uint8_t*>(s.Memory());
    // 99999 modulo 256 is 159, the value the cast in the loop wrote last.
    EXPECT_EQ(bytes[99999], static_cast<uint8_t>(99999));
}

TEST(Stream, LittleEndianValues) {
    TMemoryStream s;
    s.writeU16(0x1234);
    s.writeU32(0xA1B2C3D4);
    s.writeI32(-2);
    s.writeU64(0x0102030405060708ull);
    // The lowest byte comes first: 0x1234 is stored as 34 12, and 0xA1B2C3D4 follows as D4 C3 B2
    // A1.
    EXPECT_EQ(std::string(static_cast<char*>(s.Memory()), 6), "\x34\x12\xD4\xC3\xB2\xA1");
    s.SetPosition(0);
    EXPECT_EQ(s.readU16(), 0x1234);
    EXPECT_EQ(s.readU32(), 0xA1B2C3D4u);
    EXPECT_EQ(s.readI32(), -2);
    EXPECT_EQ(s.readU64(), 0x0102030405060708ull);
    // The four values took 2 + 4 + 4 + 8 = 18 bytes and all have been read, so not even one byte
    // is left.
    EXPECT_THROW(s.readU8(), EReadError);
    s.SetPosition(s.Size() - 1);
    EXPECT_THROW(s.readU16(), EReadError);
    s.SetPosition(0);
    EXPECT_THROW(s.readBytes(1000000000), EReadError); // a corrupt length fails, cheaply
}

TEST(Stream, CopyFrom) {
    TMemoryStream source;
    source.WriteBuffer("0123456789", 10);
    TMemoryStream target;
    EXPECT_EQ(target.CopyFrom(&source, 0), 10); // 0: all of it, from the start
    EXPECT_EQ(target.Size(), 10);
    source.SetPosition(8);
    // A count other than 0 copies from the source's current position and must be met in full: from
    // 8 only two bytes remain, so asking for three raises.
    EXPECT_THROW(target.CopyFrom(&source, 3), EReadError);
    source.SetPosition(2);
    // Emptying the target also brings its position back to 0, so the next three bytes land at its
    // start.
    target.SetSize(0);
    EXPECT_EQ(target.CopyFrom(&source, 3), 3);
    EXPECT_EQ(std::string(static_cast<char*>(target.Memory()), 3), "234");

    std::string big(200000, 'q');
    TBytesStream view(big.data(), static_cast<Int64>(big.size()));
    TMemoryStream copy;
    copy.CopyFrom(&view, 0);
    EXPECT_EQ(std::string(static_cast<char*>(copy.Memory()), big.size()), big);
    // The stream over existing bytes is read-only and reports that by writing 0 bytes, without
    // raising.
    EXPECT_EQ(view.Write("x", 1), 0);
}

TEST(FileStream, CreatesWritesAndReadsBack) {
    TempFolder folder;
    // Stream names are in the process code page, while TempFolder works with UTF-8, hence the
    // conversion for one and the plain literal for the other.
    const String name = ansiFromUtf8(folder.path() + "地图.lmu");
    {
        TFileStream f(name, fmCreate);
        f.WriteBuffer("hello", 5);
        EXPECT_EQ(f.Size(), 5);
    }
    // The file system sees the UTF-8 name.
    EXPECT_EQ(TempFolder::read(folder.path() + "地图.lmu"), "hello");
    {
        TFileStream f(name, fmOpenReadWrite);
        f.Seek(0, soEnd);
        f.WriteBuffer("!!", 2);
        // Appending made the file "hello!!" with the position at 7; cutting it to 3 leaves "hel"
        // and pulls the position back to the end.
        f.SetSize(3);
        EXPECT_EQ(f.Position(), 3);
    }
    TFileStream f(name, fmOpenRead | fmShareDenyWrite);
    EXPECT_EQ(f.readBytes(3), "hel");
    EXPECT_THROW(f.readU8(), EReadError);
    EXPECT_EQ(f.Write("x", 1), 0); // opened for reading only
    // Reads the file by name while f still has it open, which the share mode above permits for
    // readers.
    EXPECT_EQ(readWholeFile(name), "hel");
}

TEST(FileStream, FailuresRaiseCreateAndOpenErrors) {
    TempFolder folder;
    const String missingFolder = folder.path() + "none/Map0001.lmu";
    try {
        TFileStream f(missingFolder, fmCreate);
        FAIL();
    } catch (const EFCreateError& e) {
        EXPECT_EQ(e.Message(), "Cannot create file " + missingFolder);
    }
    const String missingFile = folder.path() + "Map0002.lmu";
    try {
        TFileStream f(missingFile, fmOpenRead);
        FAIL();
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Message(), "Cannot open file " + missingFile);
    }
    // On Linux a folder can be opened for reading at system level, so the stream itself has to
    // turn it down.
    EXPECT_THROW(TFileStream(folder.path(), fmOpenRead), EFOpenError);
    EXPECT_THROW(TFileStream(folder.path(), fmCreate), EFCreateError);

    const String readOnly = folder.path() + "ro.ini";
    TempFolder::write(readOnly, "x");
    // The refusals below rely on the permission bits being enforced, so they need a user other
    // than root.
    chmod(readOnly.c_str(), 0444);
    EXPECT_NO_THROW(TFileStream(readOnly, fmOpenRead));
    EXPECT_THROW(TFileStream(readOnly, fmOpenWrite), EFOpenError);
    EXPECT_THROW(TFileStream(readOnly, fmCreate), EFCreateError);
    EXPECT_THROW(writeWholeFile(readOnly, "y"), EFCreateError);
    EXPECT_EQ(TempFolder::read(readOnly), "x");
}

TEST(WholeFileWriter, ReplacesTheFileOnlyWhenAllItsPiecesAreCommitted) {
    TempFolder folder;
    const String name = folder.path() + "Vorn_RT.ldb";
    TempFolder::write(name, "old");
    {
        TWholeFileWriter file(name);
        file.Write("new ", 4);
        file.Write(std::string_view("bytes"));
        // Until Commit, anyone reading the name still gets the old contents in full.
        EXPECT_EQ(TempFolder::read(name), "old");
        file.Commit();
    }
    EXPECT_EQ(TempFolder::read(name), "new bytes");
    {
        // Dropped before its commit, as when making the bytes fails half way.
        TWholeFileWriter file(name);
        file.Write("half", 4);
    }
    EXPECT_EQ(TempFolder::read(name), "new bytes");
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        ++entries;
    }
    EXPECT_EQ(entries, 1u) << "no piece of the dropped file stays behind";

    // A target that cannot be written is reported by the constructor, before the caller has
    // produced any bytes.
    EXPECT_THROW(TWholeFileWriter(folder.path() + "none/Vorn_RT.ldb"), EFCreateError);
    EXPECT_THROW(TWholeFileWriter(folder.path()), EFCreateError);
    // Replacing a file by renaming needs rights on the folder only, so a read-only target has to
    // be refused by looking at the file itself.
    chmod(name.c_str(), 0444);
    // The braces matter: with parentheses this statement would declare a variable called name
    // instead of building a temporary.
    EXPECT_THROW(TWholeFileWriter{name}, EFCreateError);
}

TEST(MemoryStream, SavesAndLoadsFiles) {
    TempFolder folder;
    const String name = folder.path() + "block.bin";
    TMemoryStream s;
    // The data starts with a zero byte, so the length is given explicitly here and in the
    // comparison below.
    s.WriteBuffer("\0\1\2", 3);
    s.SaveToFile(name);
    TMemoryStream t;
    t.LoadFromFile(name);
    EXPECT_EQ(t.Size(), 3);
    // Loading leaves the position at the start, ready for reading, unlike writing the same bytes.
    EXPECT_EQ(t.Position(), 0);
    EXPECT_EQ(t.readBytes(3), std::string("\0\1\2", 3));
    EXPECT_THROW(t.LoadFromFile(folder.path() + "none.bin"), EFOpenError);
    EXPECT_THROW(s.SaveToFile(folder.path() + "no/such.bin"), EFCreateError);
    // No temporary file is left behind.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.path())) {
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

} // namespace
