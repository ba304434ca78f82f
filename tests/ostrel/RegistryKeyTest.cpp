/*
 * Exercises registry keys through a real store: each test builds a FreshKey, writes values and
 * reads them back, and the key is deleted when the test ends. Writes and deletes answer -1 for
 * success and 0 for failure, while failed text reads answer marker strings.
 */
#include "ostrel/common/RegistryKey.h"

#include <gtest/gtest.h>

using namespace ostrel;
using platform::RegistryRoot;

namespace {

// Keys of these tests live in the store of the test run, one per test, since the tests run
// side by side in processes of their own.
std::string testKey() {
    return std::string("Software\\Questloom Tests\\RegistryKey\\") +
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

// Construct this only inside a running test, because the key path contains the current test's
// name. The first Open makes sure there is a key to delete, so leftovers of an earlier run go.
// DeleteKey also closes the key, hence the second Open.
struct FreshKey : RegistryKey {
    const std::string TestKey = testKey();
    FreshKey() {
        Open(RegistryRoot::CurrentUser, TestKey, true);
        DeleteKey();
        Open(RegistryRoot::CurrentUser, TestKey, true);
    }
    ~FreshKey() { DeleteKey(); }
};

} // namespace

TEST(RegistryKey, AnswersMarkersInsteadOfMissingValues) {
    FreshKey key;
    ASSERT_TRUE(key.OpenFlag);
    EXPECT_EQ(key.ReadText("Missing"), "REG_KEY_INVALID");
    EXPECT_EQ(key.WriteDWord("Number", 7), -1);
    EXPECT_EQ(key.ReadText("Number"), "REG_KEY_INVALID") << "a value of another type";
    EXPECT_TRUE(IsRegistryMarker(key.ReadText("Number")));

    RegistryKey closed;
    // With false as the last argument a missing key is not created, so OpenFlag stays false.
    closed.Open(RegistryRoot::CurrentUser, key.TestKey + "\\Not There", false);
    EXPECT_FALSE(closed.OpenFlag);
    EXPECT_EQ(closed.ReadText("Anything"), "REG_KEY_NOT_EXIST");
    EXPECT_EQ(closed.WriteText("Anything", "x"), 0);
    // On failure the second argument picks the answer: true gives -1, false gives 0.
    EXPECT_EQ(closed.ReadDWord("Anything", true), -1);
    EXPECT_EQ(closed.ReadDWord("Anything", false), 0);
    EXPECT_FALSE(IsRegistryMarker("REG"));
    EXPECT_TRUE(IsRegistryMarker("REG_ANYTHING"));
}

TEST(RegistryKey, WritesAndReadsTextAndNumbers) {
    FreshKey key;
    EXPECT_EQ(key.WriteText("ProjectBasePath", "/home/u/Questloom/"), -1);
    EXPECT_EQ(key.WriteText("Empty", ""), -1);
    EXPECT_EQ(key.WriteDefault("unnamed"), -1);
    EXPECT_EQ(key.WriteDWord("Flag", 0xFFFFFFFF), -1);
    EXPECT_EQ(key.ReadText("projectbasepath"), "/home/u/Questloom/");
    EXPECT_EQ(key.ReadText("Empty"), "");
    EXPECT_EQ(key.ReadDefault(), "unnamed");
    // The fallback here would be 0, so -1 can only come from the stored bits 0xFFFFFFFF.
    EXPECT_EQ(key.ReadDWord("Flag", false), -1);
    EXPECT_EQ(key.ReadDWord("ProjectBasePath", false), 0) << "text is no number";

    EXPECT_EQ(key.DeleteValue("Empty"), -1);
    EXPECT_EQ(key.DeleteValue("Empty"), 0);
    EXPECT_EQ(key.ReadText("Empty"), "REG_KEY_INVALID");

    RegistryKey other;
    other.Open(RegistryRoot::CurrentUser,
               "SOFTWARE\\questloom tests\\registrykey\\writesandreadstextandnumbers", false);
    EXPECT_TRUE(other.OpenFlag) << "key paths ignore case";
    EXPECT_EQ(other.DeleteKey(), -1);
    EXPECT_FALSE(other.OpenFlag);
    RegistryKey gone;
    gone.Open(RegistryRoot::CurrentUser, key.TestKey, false);
    EXPECT_FALSE(gone.OpenFlag);
}
