/*
 * Checks how four version parts are packed into one number, how that number is written as text,
 * and how it is read from a file on disk.
 */
#include "ostrel/common/Versions.h"

#include "ScratchFolder.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace ostrel;

TEST(FormatVersion, WritesShortFormsWhereThePartsAreSmall) {
    struct Case {
        Version version;
        const char* text;
    };
    const Case cases[] = {
        {MakeVersion(1, 1, 0, 0), "1.10"},
        {MakeVersion(1, 1, 2, 1), "1.12a"},
        {MakeVersion(1, 1, 2, 0), "1.12"},
        {MakeVersion(1, 0, 9, 1), "1.09a"},
        {MakeVersion(1, 0, 9, 26), "1.09z"},
        {MakeVersion(1, 0, 9, 27), "1.0.9.27"},
        {MakeVersion(1, 10, 2, 0), "1.10.2.0"},
        {MakeVersion(2, 3, 10, 0), "2.3.10.0"},
        {MakeVersion(65535, 65535, 65535, 65534), "65535.65535.65535.65534"},
        {MakeVersion(65535, 65535, 65535, 65535), "???"}, // the bits of -1
        {0, "???"},
        {NoVersion, "???"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatVersion(c.version), c.text);
    }
    // The first part sits in the top 16 bits, so comparing the numbers orders 1.9 before 1.10.
    EXPECT_EQ(MakeVersion(1, 2, 3, 4), 0x0001000200030004);
    EXPECT_LT(MakeVersion(1, 9, 0, 0), MakeVersion(1, 10, 0, 0));
}

TEST(GetFileVersion, ReadsTheStampOfTheFileOnDisk) {
    EXPECT_EQ(GetFileVersion(OSTREL_LIBRARY), MakeVersion(1, 0, 0, 0));
    testing_support::ScratchFolder folder;
    std::ofstream(folder.file("plain.exe")) << "no version here";
    EXPECT_EQ(GetFileVersion(folder.file("plain.exe")), NoVersion);
    EXPECT_EQ(GetFileVersion(folder.file("missing.exe")), NoVersion);
}
