/*
 * Checks two string helpers with tables of input and expected result: one makes a file name out of
 * a text, optionally after expanding it to a full path, the other replaces substrings.
 */
#include "ostrel/common/TextRoutines.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace ostrel;

TEST(SanitizeFileName, ReplacesWhatFileNamesCannotHoldAndTrimsUnderscores) {
    struct Case {
        std::string text;
        std::string name;
    };
    // One character gives one underscore and runs are not merged, so the colon and the space after
    // it in "My Game: Part 2" leave two in a row.
    const Case cases[] = {
        {"My Game: Part 2", "My_Game__Part_2"},
        {"a\\b/c:d?e*f<g>h|i\"j", "a_b_c_d_e_f_g_h_i_j"},
        {std::string("tab\there\x7f"), "tab_here"},
        {"  __x__  ", "x"},
        {"\xb2\xe2\xca\xd4", "\xb2\xe2\xca\xd4"}, // code-page text stays
        {"?*?", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SanitizeFileName(c.text, false), c.name);
    }
}

TEST(SanitizeFileName, ExpandsToTheFullPathFirst) {
    const std::string here = std::filesystem::current_path().string();
    // The routine itself makes the expected name from the absolute path, so the check holds in
    // whatever folder the tests run.
    const std::string expected = SanitizeFileName(here + "/Games/Quest", false);
    EXPECT_EQ(SanitizeFileName("Games/./x/../Quest", true), expected);
    // The outer slashes turn into underscores and are trimmed away.
    EXPECT_EQ(SanitizeFileName("/srv/Games/Quest/", true), "srv_Games_Quest");
}

TEST(ReplaceAll, ScansOnAfterEachReplacement) {
    struct Case {
        const char* text;
        const char* find;
        const char* replacement;
        const char* result;
    };
    const Case cases[] = {
        {"v X.XX to Y.YY", "X.XX", "1.12a", "v 1.12a to Y.YY"},
        {"aaa", "a", "aa", "aaaaaa"}, // the replacement is not searched again
        {"abab", "ab", "", ""},
        {"none", "x", "y", "none"},
        {"text", "", "y", "text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReplaceAll(c.text, c.find, c.replacement), c.result);
    }
}
