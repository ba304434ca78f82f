/*
 * Exercises small system helpers for error texts, environment variables in strings and module file
 * names.
 */
#include "ostrel/common/SystemRoutines.h"

#include "platform/SpecialFolders.h"

#include <cerrno>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace ostrel;

TEST(GetSystemErrorText, GivesTheSystemsMessageOrNamesTheNumber) {
    EXPECT_EQ(GetSystemErrorText(ENOENT), "No such file or directory");
    // -1 asks for the current errno, so it is set directly before the call; other library calls in
    // between could change it.
    errno = EACCES;
    EXPECT_EQ(GetSystemErrorText(-1), "Permission denied");
    EXPECT_EQ(GetSystemErrorText(98765), "Windows Error 98765 (E22)");
}

TEST(ExpandEnvironmentString, ReplacesSetVariablesOnly) {
    setenv("QL_TEST_FOLDER", "/data", 1);
    unsetenv("QL_TEST_UNSET");
    EXPECT_EQ(ExpandEnvironmentString("%QL_TEST_FOLDER%/Quorvane"), "/data/Quorvane");
    // An unset variable stays in the text with its percent signs, and the two adjoining signs are
    // not read as an escape.
    EXPECT_EQ(ExpandEnvironmentString("%QL_TEST_UNSET%%QL_TEST_FOLDER%"), "%QL_TEST_UNSET%/data");
    EXPECT_EQ(ExpandEnvironmentString("100% sure"), "100% sure");
    EXPECT_EQ(ExpandEnvironmentString("%%"), "%%");
    // 5000 characters exceed the buffer, and the whole result is then empty rather than cut short.
    setenv("QL_TEST_LONG", std::string(5000, 'x').c_str(), 1);
    EXPECT_EQ(ExpandEnvironmentString("%QL_TEST_LONG%"), "") << "longer than the buffer";
}

TEST(GetModuleFileNameString, NamesTheFileOfALoadedModule) {
    EXPECT_EQ(GetModuleFileNameString(platform::mainModule()), platform::programFile());
    EXPECT_EQ(GetModuleFileNameString(0), "");
}
