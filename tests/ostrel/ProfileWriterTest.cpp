/*
 * Checks the INI writer by comparing whole files byte for byte, so a change to a neighbouring line
 * or line ending fails a test. A table runs one write per case in a fresh scratch folder. A second
 * test pairs the writer with the INI reader and covers deletion and failure.
 */
#include "ostrel/ProfileWriter.h"

#include "ScratchFolder.h"
#include "ostrel/common/IniValues.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>

using namespace ostrel;

namespace {

// Binary mode keeps "\r\n" visible to the comparison. A file that cannot be opened gives an empty
// string.
std::string contentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ProfileWriter, ChangesOnlyTheLineOfTheKey) {
    struct Case {
        const char* name;
        const char* before; // nullptr: no file
        std::optional<std::string> value;
        const char* after;
    };
    // Expected rules: names match in any case, the section's spelling is kept while the key's line
    // is rewritten as given, a new key goes before the blank lines that end its section, and the
    // file's own line ending is used.
    const Case cases[] = {
        {"a new file", nullptr, "5", "[Vorn_RT]\r\nKnownVersion=5\r\n"},
        {"a new section after the others", "[Other]\r\nA=1\r\n", "5",
         "[Other]\r\nA=1\r\n[Vorn_RT]\r\nKnownVersion=5\r\n"},
        {"a last line without its end", "[Other]\r\nA=1", "5",
         "[Other]\r\nA=1\r\n[Vorn_RT]\r\nKnownVersion=5\r\n"},
        {"a key in its place, any case", "[vorn_rt]\r\nGameTitle=X\r\nknownversion = 3\r\n[B]\r\n",
         "5", "[vorn_rt]\r\nGameTitle=X\r\nKnownVersion=5\r\n[B]\r\n"},
        {"a new key after the section's last line",
         "[Vorn_RT]\r\nGameTitle=X\r\n\r\n[B]\r\nC=1\r\n", "5",
         "[Vorn_RT]\r\nGameTitle=X\r\nKnownVersion=5\r\n\r\n[B]\r\nC=1\r\n"},
        {"lines of another system kept", "; note\n[Vorn_RT]\nGameTitle=X\nKnownVersion=1\n", "2",
         "; note\n[Vorn_RT]\nGameTitle=X\nKnownVersion=2\n"},
        {"a key deleted", "[Vorn_RT]\r\nKnownVersion=5\r\nGameTitle=X\r\n", std::nullopt,
         "[Vorn_RT]\r\nGameTitle=X\r\n"},
        {"a missing key deleted", "[Vorn_RT]\r\nGameTitle=X\r\n", std::nullopt,
         "[Vorn_RT]\r\nGameTitle=X\r\n"},
        {"a comment that looks like the key", "[Vorn_RT]\r\n;KnownVersion=1\r\n", "2",
         "[Vorn_RT]\r\n;KnownVersion=1\r\nKnownVersion=2\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::ScratchFolder scratch;
        const std::string file = scratch.file("Vorn_RT.ini");
        if (c.before != nullptr) {
            // The temporary stream closes at the end of this statement, so the content is on disk
            // before the writer opens the file.
            std::ofstream(file, std::ios::binary) << c.before;
        }
        // The view points into the case's own string, which outlives the call; an empty optional
        // asks for deletion.
        const std::optional<std::string_view> value =
            c.value ? std::optional<std::string_view>(*c.value) : std::nullopt;
        ASSERT_TRUE(WriteIniString("Vorn_RT", "KnownVersion", value, file));
        EXPECT_EQ(contentOf(file), c.after);
    }
}

TEST(ProfileWriter, WhatItWritesIsReadBackAndAMissingKeyDeletesNothing) {
    testing_support::ScratchFolder scratch;
    const std::string file = scratch.file("Vorn_RT.ini");
    ASSERT_TRUE(WriteIniString("Vorn_RT", "KnownVersion", "281479271809025", file));
    // The number needs more than 32 bits, so it must survive as text. The default "0" shows below
    // that the key is really gone.
    EXPECT_EQ(ReadIniString("Vorn_RT", "KnownVersion", "0", file), "281479271809025");
    ASSERT_TRUE(WriteIniString("Vorn_RT", "KnownVersion", std::nullopt, file));
    EXPECT_EQ(ReadIniString("Vorn_RT", "KnownVersion", "0", file), "0");

    EXPECT_TRUE(WriteIniString("Vorn_RT", "KnownVersion", std::nullopt, scratch.file("none.ini")));
    EXPECT_FALSE(std::filesystem::exists(scratch.file("none.ini"))) << "nothing to delete";
    // The folder "gone" does not exist, and the writer reports failure instead of creating it.
    EXPECT_FALSE(WriteIniString("Vorn_RT", "KnownVersion", "1", scratch.file("gone/Vorn_RT.ini")));
}

} // namespace
