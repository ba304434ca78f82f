/*
 * Exercises the registry classes against a store kept in a temporary folder: opening and deleting
 * keys, typed values, error messages, and the ini-style wrapper over the same data. The fixture
 * gives each test its own store, and the TRegistry and TRegistryIniFile objects built on one store
 * see each other's writes. Expected failures go through a helper that turns the exception into its
 * message. The last test builds its objects without naming a store, so it works on the default one
 * and deletes the key it made.
 */
#include "platform/Registry.h"

#include "TempFolder.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/Registry.h"
#include "vcl/core/RegistryIniFile.h"
#include "vcl/core/StringList.h"

#include <cstring>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

class RegistryTest : public testing::Test {
protected:
    // Must stay declared before the store: members are initialised in order and the store's path
    // is built from folder.path(). On destruction the store goes first and the folder is removed
    // after it.
    TempFolder folder;
    platform::RegistryStore store{folder.path() + "registry"};
};

// Runs the call and returns the message of the ERegistryException it raises, or "no error" when it
// returns normally, so one comparison checks both that the call failed and how. Other exception
// types are not caught here.
std::string registryError(const std::function<void()>& call) {
    try {
        call();
    } catch (const ERegistryException& e) {
        return e.Message();
    }
    return "no error";
}

TEST_F(RegistryTest, OpensCreatesAndDeletesKeys) {
    TRegistry reg(store);
    EXPECT_EQ(reg.RootKey(), HKEY_CURRENT_USER);
    EXPECT_FALSE(reg.OpenKey("Software\\Quorvane\\Vornedit", false));
    EXPECT_TRUE(reg.OpenKey("Software\\Quorvane\\Vornedit", true));
    EXPECT_EQ(reg.CurrentPath(), "Software\\Quorvane\\Vornedit");
    EXPECT_TRUE(reg.OpenKey("Sub", true)); // relative to the open key
    EXPECT_EQ(reg.CurrentPath(), "Software\\Quorvane\\Vornedit\\Sub");
    // CurrentPath then reports the spelling passed in here, not the one the key was created with,
    // and without the leading backslash.
    EXPECT_TRUE(reg.OpenKey("\\software\\QUORVANE", false)); // absolute, ignoring case
    EXPECT_EQ(reg.CurrentPath(), "software\\QUORVANE");
    EXPECT_TRUE(reg.KeyExists("Vornedit\\Sub"));
    EXPECT_TRUE(reg.HasSubKeys());
    // CreateKey does not move into the new key: the names listed next are still the children of
    // QUORVANE.
    EXPECT_TRUE(reg.CreateKey("Other"));

    TStringList names;
    reg.GetKeyNames(&names);
    EXPECT_EQ(names.CommaText(), "Vornedit,Other");

    // Deleting a key takes its subkeys along, so Sub is gone too, and a second attempt returns
    // false instead of raising.
    EXPECT_TRUE(reg.DeleteKey("Vornedit"));
    EXPECT_FALSE(reg.KeyExists("Vornedit\\Sub"));
    EXPECT_FALSE(reg.DeleteKey("Vornedit"));
    reg.CloseKey();
    EXPECT_FALSE(reg.hasCurrentKey());
    // With no key open, a relative path is resolved from the root key.
    EXPECT_TRUE(reg.KeyExists("Software\\Quorvane\\Other"));

    // The machine root is a tree of its own.
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    EXPECT_FALSE(reg.KeyExists("Software\\Quorvane"));
    EXPECT_TRUE(reg.OpenKey("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Game", true));
    // Switching the root also closes the open key, as the check of hasCurrentKey below shows.
    reg.SetRootKey(HKEY_CURRENT_USER);
    EXPECT_FALSE(reg.KeyExists("Software\\Microsoft"));
    EXPECT_FALSE(reg.hasCurrentKey());
}

TEST_F(RegistryTest, TypedValues) {
    TRegistry reg(store);
    ASSERT_TRUE(reg.OpenKey("Software\\Quorvane\\Vornedit", true));
    reg.WriteString("ProjectBasePath", "/home/游戏/"_ansi);
    reg.WriteInteger("FullScreenFlag", -1);
    reg.WriteBool("ShowTitleFlag", true);
    unsigned char placement[44];
    for (int i = 0; i < 44; ++i) {
        placement[i] = static_cast<unsigned char>(i * 5);
    }
    reg.WriteBinaryData("FormVekMain_Placement", placement, 44);
    reg.WriteString("Empty", "");

    EXPECT_EQ(reg.ReadString("projectbasepath"), "/home/游戏/"_ansi);
    EXPECT_EQ(reg.ReadInteger("FullScreenFlag"), -1);
    EXPECT_TRUE(reg.ReadBool("ShowTitleFlag"));
    unsigned char back[64] = {};
    // The result is the size of the stored value, 44, not the 64 bytes offered.
    EXPECT_EQ(reg.ReadBinaryData("FormVekMain_Placement", back, sizeof back), 44);
    EXPECT_EQ(std::memcmp(back, placement, 44), 0);
    EXPECT_EQ(reg.ReadString("Empty"), "");
    // A missing value reads as an empty string, just like "Empty" above, so only ValueExists or
    // GetDataType tells the two apart. ReadInteger has no such neutral result and raises for a
    // missing value.
    EXPECT_EQ(reg.ReadString("Missing"), "");
    EXPECT_EQ(reg.ReadBinaryData("Missing", back, sizeof back), 0);

    EXPECT_EQ(reg.GetDataType("ProjectBasePath"), rdString);
    // The text takes 6 bytes for "/home/", 2 for each of the two Chinese characters and 1 for the
    // last slash, 11 in all, and the zero byte makes 12.
    EXPECT_EQ(reg.GetDataSize("ProjectBasePath"), 12); // with the terminating zero byte
    EXPECT_EQ(reg.GetDataType("FullScreenFlag"), rdInteger);
    EXPECT_EQ(reg.GetDataSize("FullScreenFlag"), 4);
    EXPECT_EQ(reg.GetDataType("FormVekMain_Placement"), rdBinary);
    EXPECT_EQ(reg.GetDataType("Missing"), rdUnknown);
    EXPECT_EQ(reg.GetDataSize("Missing"), -1);

    EXPECT_EQ(registryError([&] { reg.ReadString("FullScreenFlag"); }),
              "Invalid data type for 'FullScreenFlag'");
    EXPECT_EQ(registryError([&] { reg.ReadInteger("ProjectBasePath"); }),
              "Invalid data type for 'ProjectBasePath'");
    EXPECT_EQ(registryError([&] { reg.ReadInteger("Missing"); }),
              "Failed to get data for 'Missing'");
    // A buffer of 10 bytes for 44 bytes of data raises the type error; the data is not cut to fit.
    EXPECT_EQ(registryError([&] { reg.ReadBinaryData("FormVekMain_Placement", back, 10); }),
              "Invalid data type for 'FormVekMain_Placement'");

    TStringList names;
    reg.GetValueNames(&names);
    // Names come back in the order of writing and in their original case, although look-ups ignore
    // case.
    EXPECT_EQ(names.CommaText(),
              "ProjectBasePath,FullScreenFlag,ShowTitleFlag,FormVekMain_Placement,Empty");
    EXPECT_TRUE(reg.ValueExists("EMPTY"));
    EXPECT_TRUE(reg.DeleteValue("Empty"));
    EXPECT_FALSE(reg.DeleteValue("Empty"));
    EXPECT_FALSE(reg.ValueExists("Empty"));

    reg.CloseKey();
    EXPECT_EQ(registryError([&] { reg.WriteString("X", "y"); }), "Failed to set data for 'X'");
    EXPECT_FALSE(reg.ValueExists("ProjectBasePath"));
}

TEST_F(RegistryTest, AStoreThatCannotBeWrittenRaises) {
    // A plain file stands where the store needs a folder, so nothing can be created below it,
    // whatever rights the user running the test has.
    TempFolder::write(folder.path() + "file", "x");
    platform::RegistryStore broken(folder.path() + "file/registry");
    TRegistry reg(broken);
    // OpenKey reports the failure through its result, while CreateKey and the write calls raise.
    EXPECT_FALSE(reg.OpenKey("Software\\Quorvane", true));
    EXPECT_EQ(registryError([&] { reg.CreateKey("Software"); }), "Failed to create key Software");
    ASSERT_TRUE(reg.OpenKey("", false)); // the root itself
    EXPECT_EQ(registryError([&] { reg.WriteInteger("Value", 1); }),
              "Failed to set data for 'Value'");
}

TEST_F(RegistryTest, RegistryIniFileReadsSettingsWrittenEitherWay) {
    TRegistryIniFile settings("Software\\Quorvane\\Vornedit", store);
    // The constructor alone creates the key, before any value is written.
    EXPECT_TRUE(
        store.keyExists(platform::RegistryRoot::CurrentUser, "Software\\Quorvane\\Vornedit"));
    // An empty section name means the ini file's own key; a named section, such as Window below,
    // is a subkey of it.
    EXPECT_EQ(settings.ReadString("", "BasekitPath", "default"), "default");
    settings.WriteString("", "BasekitPath", "/opt/Basekit"_ansi);
    settings.WriteBool("", "FullScreenFlag", true);
    settings.WriteInteger("", "KnownVersion", 103);
    EXPECT_EQ(settings.ReadString("", "BasekitPath", ""), "/opt/Basekit");
    EXPECT_TRUE(settings.ReadBool("", "FullScreenFlag", false));
    EXPECT_EQ(settings.ReadInteger("", "KnownVersion", 0), 103);

    // Booleans are "0"/"1" strings; integers read from strings and 32-bit values alike.
    TRegistry reg(store);
    ASSERT_TRUE(reg.OpenKey("Software\\Quorvane\\Vornedit", false));
    EXPECT_EQ(reg.GetDataType("FullScreenFlag"), rdString);
    EXPECT_EQ(reg.ReadString("FullScreenFlag"), "1");
    EXPECT_EQ(reg.GetDataType("KnownVersion"), rdInteger);
    reg.WriteString("MapEditZoom", "12");
    reg.WriteString("Garbage", "abc");
    reg.WriteInteger("ShowTitleFlag", 0);
    EXPECT_EQ(settings.ReadInteger("", "MapEditZoom", -1), 12);
    // Text that is no number yields the caller's default, as a missing value does.
    EXPECT_EQ(settings.ReadInteger("", "Garbage", -1), -1);
    EXPECT_FALSE(settings.ReadBool("", "ShowTitleFlag", true));
    EXPECT_TRUE(settings.ReadBool("", "Missing", true));

    settings.WriteString("Window", "Left", "10");
    EXPECT_EQ(settings.ReadInteger("window", "LEFT", 0), 10);
    TStringList list;
    settings.ReadSections(&list);
    EXPECT_EQ(list.CommaText(), "Window");
    settings.ReadSection("Window", &list);
    EXPECT_EQ(list.CommaText(), "Left");
    EXPECT_TRUE(settings.SectionExists("Window"));
    EXPECT_TRUE(settings.ValueExists("", "BasekitPath"));
    settings.DeleteKey("", "BasekitPath");
    EXPECT_FALSE(settings.ValueExists("", "BasekitPath"));
    settings.EraseSection("Window");
    EXPECT_FALSE(settings.SectionExists("Window"));
    // Reading a section replaces the list's contents, so for an erased section the earlier "Left"
    // disappears and the count is 0.
    settings.ReadSection("Window", &list);
    EXPECT_EQ(list.Count(), 0);
}

TEST(Registry, UsesTheSystemsStoreByDefault) {
    // The process id keeps test runs that share the default store from touching each other's key.
    const String key = "Software\\QuorvaneTest\\" + std::to_string(getpid());
    {
        TRegistryIniFile settings(key);
        settings.WriteString("", "Value", "x");
    }
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(key, false));
    EXPECT_EQ(reg.ReadString("Value"), "x");
    // Needed before DeleteKey: the path has no leading backslash, so with the key still open it
    // would be looked up below that key.
    reg.CloseKey();
    EXPECT_TRUE(reg.DeleteKey(key));
}

} // namespace
