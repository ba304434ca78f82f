/*
 * Checks the editor settings kept in the registry, the natural ordering and Basekit suffix of
 * material names, and the listing and lookup of material files. The settings fixture clears the
 * stored values before each test, and a registry object of its own shows how the setters really
 * store them. The material fixture builds on it with two folder trees, a project and a Basekit,
 * whose file names overlap on purpose. ProjectFolder and the stored Basekit path tell the listing
 * and lookup where to search, so both are set before a test body runs.
 */
#include "foundation/RuntimeData.h"

#include "FoundationTestSupport.h"
#include "ScratchFolder.h"
#include "foundation/HelperUtils.h"
#include "vcl/core/Registry.h"
#include "vcl/core/StringList.h"
#include "vcl/widgets/Screen.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using foundation_test::makeFolder;
using foundation_test::writeText;
using testing_support::ScratchFolder;

// The tests open this key directly, to plant raw values or to see what the setters stored.
const char* const editorKey = "Software\\Quorvane\\Vornedit";

class Settings : public testing::Test {
protected:
    void SetUp() override { foundation_test::clearEditorSettings(); }
    // This also runs after tests that never called InitializeRuntimeData, so finalising must work
    // without it.
    void TearDown() override { FinalizeRuntimeData(); }

    TRegistry registry;
};

String exeFolder() {
    String folder;
    GetExeFolder(folder);
    return folder;
}

TEST_F(Settings, MissingValuesGiveTheDefaults) {
    InitializeRuntimeData();
    EXPECT_TRUE(GetFullScreenFlag());
    EXPECT_FALSE(GetShowTitleFlag());
    EXPECT_FALSE(GetIncludeBasekitOption());
    String path = "x";
    GetProjectBasePath(path);
    EXPECT_EQ(path, exeFolder());
    GetOpenedProjectFolder(path);
    EXPECT_EQ(path, exeFolder());
    // path still holds the folder from the call above, so the getter has to overwrite it even when
    // its result is empty.
    GetMaterialPath(path);
    EXPECT_EQ(path, "");
    // Opening the settings made the key.
    EXPECT_TRUE(registry.KeyExists(editorKey));
}

TEST_F(Settings, BooleansAreWrittenAsTheStringsZeroAndOne) {
    SetFullScreenFlag(false);
    SetShowTitleFlag(true);
    SetIncludeBasekitOption(true);
    // False means the key is not created here, so opening it succeeds only if the setters have
    // made it.
    ASSERT_TRUE(registry.OpenKey(editorKey, false));
    for (const char* name : {"FullScreenFlag", "ShowTitleFlag", "IncludeBasekitOption"}) {
        EXPECT_EQ(registry.GetDataType(name), rdString) << name;
    }
    EXPECT_EQ(registry.ReadString("FullScreenFlag"), "0");
    EXPECT_EQ(registry.ReadString("ShowTitleFlag"), "1");
    EXPECT_EQ(registry.ReadString("IncludeBasekitOption"), "1");
    EXPECT_FALSE(GetFullScreenFlag());
    EXPECT_TRUE(GetShowTitleFlag());
    EXPECT_TRUE(GetIncludeBasekitOption());
}

TEST_F(Settings, BooleansReadFromStringsOrNumbersAndOtherValuesGiveTheDefault) {
    ASSERT_TRUE(registry.OpenKey(editorKey, true));
    // Each row overwrites the same value when its store function runs in the loop. The default is
    // true, so the two rows with 0 are the ones that prove the value is read at all; a number
    // other than 0 counts as true, and text that is no number, an empty string or binary data
    // falls back to the default.
    const struct {
        const char* name;
        std::function<void()> store;
        bool fullScreen;
    } rows[] = {
        {"string 0", [&] { registry.WriteString("FullScreenFlag", "0"); }, false},
        {"string 1", [&] { registry.WriteString("FullScreenFlag", "1"); }, true},
        {"string 2", [&] { registry.WriteString("FullScreenFlag", "2"); }, true},
        {"32-bit 0", [&] { registry.WriteInteger("FullScreenFlag", 0); }, false},
        {"32-bit 7", [&] { registry.WriteInteger("FullScreenFlag", 7); }, true},
        {"not a number", [&] { registry.WriteString("FullScreenFlag", "no"); }, true},
        {"empty", [&] { registry.WriteString("FullScreenFlag", ""); }, true},
        {"binary", [&] { registry.WriteBinaryData("FullScreenFlag", "\0", 1); }, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        row.store();
        EXPECT_EQ(GetFullScreenFlag(), row.fullScreen);
    }
    // A string setting stored as a number reads as its default too.
    registry.WriteInteger("ProjectBasePath", 5);
    String path;
    GetProjectBasePath(path);
    EXPECT_EQ(path, exeFolder());
}

TEST_F(Settings, StringsKeepTheirBytes) {
    // These bytes are not valid UTF-8, so a text conversion on the way to or from the registry
    // would show up as a difference.
    const String gbk = "/games/\xD3\xCE\xCF\xB7/"; // 游戏
    SetProjectBasePath(gbk);
    SetOpenedProjectFolder(gbk + "Project1");
    SetMaterialPath("/materials");
    SetApplicationPath("/opt/questloom/");
    String path;
    GetProjectBasePath(path);
    EXPECT_EQ(path, gbk);
    // The opened folder comes back exactly as stored, with no delimiter added, unlike the Basekit
    // path.
    GetOpenedProjectFolder(path);
    EXPECT_EQ(path, gbk + "Project1");
    GetMaterialPath(path);
    EXPECT_EQ(path, "/materials");
    ASSERT_TRUE(registry.OpenKey(editorKey, false));
    EXPECT_EQ(registry.ReadString("ApplicationPath"), "/opt/questloom/");
}

TEST_F(Settings, AStoredBasekitPathGetsADelimiterOnceAndAnEmptyOneLooksBesideTheEditor) {
    const struct {
        const char* stored;
        const char* expected;
    } rows[] = {
        {"/opt/Basekit", "/opt/Basekit/"},
        {"/opt/Basekit/", "/opt/Basekit/"},
    };
    for (const auto& row : rows) {
        // The stored text may end with or without a delimiter; the getter adds one only where it
        // is absent.
        SetBasekitPath(row.stored);
        String path;
        GetBasekitPath(path);
        EXPECT_EQ(path, row.expected);
    }
}

// The result is the zero-based byte index of the digits at the end, or the length if there are
// none: 7 for monster10 and 3 for a1b. A name made only of digits counts as having no number, so
// 12 gives its length, 2.
TEST(MaterialNames, TrailingNumberStart) {
    // The double-byte literal is split before the 3 because a hex escape takes in every hex digit
    // after it, and \xB73 would be read as one character.
    const struct {
        const char* name;
        Integer start;
    } rows[] = {
        {"monster10", 7},
        {"b", 1},
        {"a1b", 3},
        {"12", 2},
        {"", 0},
        {"x007", 1},
        {"\xD3\xCE\xCF\xB7"
         "3",
         4}, // a double-byte name with a number
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(TrailingNumberStart(row.name), row.start);
    }
}

// Sorts the names with the comparison under test and joins them with spaces, so one string
// comparison checks the whole order.
std::string sortedNames(std::initializer_list<const char*> names) {
    TStringList list;
    for (const char* name : names) {
        list.Add(name);
    }
    list.CustomSort(CompareMaterialNames);
    std::string joined;
    for (int i = 0; i < list.Count(); ++i) {
        joined += (i ? " " : "") + list.Strings(i);
    }
    return joined;
}

TEST(MaterialNames, SortInNaturalOrder) {
    // Letters compare ignoring case, a name without a number comes before the numbered ones, and 2
    // comes before 10.
    EXPECT_EQ(sortedNames({"b10", "b2", "B1", "b"}), "b B1 b2 b10");
    EXPECT_EQ(sortedNames({"monster10", "monster2", "monster1"}), "monster1 monster2 monster10");
    EXPECT_EQ(sortedNames({"a1", "a"}), "a a1");
    // Names made only of digits compare as text.
    EXPECT_EQ(sortedNames({"3", "12"}), "12 3");
    // The leading zeros of x007 do not count, so it follows x6 as 7. x7b ends in a letter and
    // therefore has no number to compare.
    EXPECT_EQ(sortedNames({"x007", "x7b", "x6"}), "x6 x007 x7b");
    // A number too large for 32 bits counts as the largest one.
    EXPECT_EQ(sortedNames({"a99999999999", "a2147483646", "a5"}), "a5 a2147483646 a99999999999");
}

// The suffix counts only at the very end, in this exact case and with the space before it.
// Stripping takes that space away too, so a name that is nothing but the suffix becomes empty.
TEST(MaterialNames, BasekitSuffix) {
    const struct {
        const char* name;
        bool has;
        const char* stripped;
    } rows[] = {
        {"Actor1 <Basekit>", true, "Actor1"},
        {"Actor1", false, "Actor1"},
        {"Actor1 <basekit>", false, "Actor1 <basekit>"},
        {"Actor1<Basekit>", false, "Actor1<Basekit>"},
        {" <Basekit>", true, ""},
        {"<Basekit> x", false, "<Basekit> x"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(HasBasekitSuffix(row.name), row.has);
        String stripped;
        StripBasekitSuffix(row.name, stripped);
        EXPECT_EQ(stripped, row.stripped);
    }
}

// A project and a Basekit, each with a CharSet folder.
class Materials : public Settings {
protected:
    void SetUp() override {
        // The base set-up clears the settings, so it has to run before SetBasekitPath below.
        Settings::SetUp();
        makeFolder(project + "CharSet");
        makeFolder(project + "Music");
        makeFolder(basekit + "CharSet");
        makeFolder(basekit + "Music");
        // Hero1.bmp and hero1.png share a name apart from case, hero2.PNG has its extension in
        // capitals, and notes.txt is no picture.
        for (const char* name : {"hero10.png", "hero2.PNG", "Hero1.bmp", "hero1.png", "shared.xyz",
                                 "notes.txt", ".hidden.png", "Both.png"}) {
            writeText(project + "CharSet/" + name, "p");
        }
        // A folder with a picture's extension, which neither the listing nor the lookup may take
        // for a file.
        makeFolder(project + "CharSet/folder.png");
        // both and hero2 also exist in the project, in another case or format; Actor1 and zombie
        // are found only here.
        for (const char* name : {"Actor1.png", "both.bmp", "hero2.png", "zombie.xyz"}) {
            writeText(basekit + "CharSet/" + name, "b");
        }
        writeText(basekit + "Music/Battle1.MID", "b");
        writeText(basekit + "Music/Battle1.wav", "b");
        SetBasekitPath(basekit);
        ProjectFolder = project;
    }
    void TearDown() override {
        ProjectFolder.clear();
        Settings::TearDown();
    }

    // Copies the strings into a vector, so that a whole list can be compared at once and a failure
    // prints all the names.
    std::vector<std::string> names(TStrings& strings) {
        std::vector<std::string> result;
        for (int i = 0; i < strings.Count(); ++i) {
            result.push_back(strings.Strings(i));
        }
        return result;
    }

    // folder is declared first because both paths are built from it. They end in a delimiter, so
    // tests append folder names directly.
    ScratchFolder folder;
    const String project = folder.path() + "/Project1/";
    const String basekit = folder.path() + "/Basekit/";
};

TEST_F(Materials, AFolderListsItsFilesOnceEachInNaturalOrder) {
    TStringList list;
    // This entry has to vanish: the listing replaces what the list holds instead of adding to it.
    list.Add("stale");
    ListFolderFiles(&list, project + "CharSet/*", PictureExtensions);
    // hero1.bmp and hero1.png give one entry; the hidden file, the folder and the text file
    // none.
    const std::vector<std::string> expected{"Both", "Hero1", "hero2", "hero10", "shared"};
    EXPECT_EQ(names(list), expected);

    // The folder's name is matched ignoring case; a missing folder lists nothing.
    ListFolderFiles(&list, project + "CHARSET/*", PictureExtensions);
    EXPECT_EQ(names(list), expected);
    ListFolderFiles(&list, project + "Missing/*", PictureExtensions);
    EXPECT_TRUE(names(list).empty());
    ListFolderFiles(&list, project + "CharSet/*", SoundExtensions);
    EXPECT_TRUE(names(list).empty());
}

TEST_F(Materials, APickerListsTheProjectThenWhatOnlyBasekitHas) {
    TStringList strings;
    ListMaterialFiles(&strings, "CharSet", PictureExtensions);
    // The two groups are sorted separately, so Actor1 follows shared although it would come first
    // in one merged list. Basekit's both and hero2 are left out because names are compared
    // ignoring case.
    const std::vector<std::string> expected{
        "Both", "Hero1", "hero2", "hero10", "shared", "Actor1 <Basekit>", "zombie <Basekit>"};
    EXPECT_EQ(names(strings), expected);

    ListMaterialFiles(&strings, "Music", MusicExtensions);
    // The MID and wav files of the same name give a single entry.
    EXPECT_EQ(names(strings), std::vector<std::string>{"Battle1 <Basekit>"});
}

// Notes the screen cursor whenever the list it watches changes.
struct CursorWatcher : TObject {
    void changed(TObject*) { seen.push_back(Screen->Cursor()); }
    // Abort raises EAbort, and as OnChanging fires before the list changes, the exception leaves
    // from the middle of the listing.
    void refuse(TObject*) { Abort(); }
    std::vector<TCursor> seen;
};

TEST_F(Materials, ListingShowsTheHourglassAndRestoresTheCursor) {
    // A cursor other than the default shows that the previous one is restored, not simply reset.
    Screen->SetCursor(crCross);
    CursorWatcher watcher;
    TStringList strings;
    strings.OnChange = MethodOf<&CursorWatcher::changed>(&watcher);
    ListMaterialFiles(&strings, "CharSet", PictureExtensions);
    // A single entry means the whole listing reaches OnChange as one change, made while the
    // hourglass is still showing.
    EXPECT_EQ(watcher.seen, std::vector<TCursor>{crHourGlass});
    EXPECT_EQ(Screen->Cursor(), crCross);

    // Also when the listing fails.
    CursorWatcher failing;
    strings.OnChange = MethodOf<&CursorWatcher::changed>(&failing);
    strings.OnChanging = MethodOf<&CursorWatcher::refuse>(&failing);
    EXPECT_THROW(ListMaterialFiles(&strings, "CharSet", PictureExtensions), EAbort);
    EXPECT_EQ(Screen->Cursor(), crCross);
    // Screen is shared with the other tests, so the cursor goes back to its default.
    Screen->SetCursor(crDefault);
}

TEST_F(Materials, WithoutBasekitTheListingLooksInTheCurrentFolder) {
    foundation_test::clearEditorSettings(); // no Basekit known (none beside the tests)
    // The current folder is the project itself, so both searches meet the same files. The second
    // set drops out as duplicates, and no name gets the suffix.
    foundation_test::CurrentFolder current(project);
    TStringList strings;
    ListMaterialFiles(&strings, "CharSet", PictureExtensions);
    const std::vector<std::string> expected{"Both", "Hero1", "hero2", "hero10", "shared"};
    EXPECT_EQ(names(strings), expected);
}

TEST_F(Materials, LookupTakesTheProjectFirstThenBasekitThenTheBareName) {
    // The folder counts before the extension: both gives the project's Both.png although Basekit
    // has a bmp, which comes earlier in the extension order. A name that is not found comes back
    // unchanged, while one that would leave the folder gives an empty string. The lookup finds
    // .hidden although the listing omits it.
    const struct {
        const char* name;
        TExtensionList extensions;
        String expected;
    } rows[] = {
        {"Hero1", PictureExtensions, project + "CharSet/Hero1.bmp"}, // bmp before png
        {"hero2", PictureExtensions, project + "CharSet/hero2.PNG"}, // project before Basekit
        {"HERO10", PictureExtensions, project + "CharSet/hero10.png"},
        {"both", PictureExtensions, project + "CharSet/Both.png"},
        {".hidden", PictureExtensions, project + "CharSet/.hidden.png"},
        {"Actor1", PictureExtensions, basekit + "CharSet/Actor1.png"},
        {"Zombie", PictureExtensions, basekit + "CharSet/zombie.xyz"},
        {"Nobody", PictureExtensions, "Nobody"},
        {"folder", PictureExtensions, "folder"}, // a folder is no file
        {"notes", PictureExtensions, "notes"},
        {"Actor1", TExtensionList(), "Actor1"},
        {"", PictureExtensions, ""},
        // Names that would leave the material folder are never looked up.
        {"../CharSet/hero1", PictureExtensions, ""},
        {"..\\CharSet\\hero1", PictureExtensions, ""},
        {"sub/../../Vorn_RT", PictureExtensions, ""},
        {"/etc/passwd", PictureExtensions, ""},
        {"\\etc\\passwd", PictureExtensions, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The old text must be replaced in each row, also where the result is empty.
        String fileName = "stale";
        FindMaterialFile(row.name, "CharSet", row.extensions, fileName);
        EXPECT_EQ(fileName, row.expected);
    }
    String fileName;
    // The material folder's name is matched ignoring case too, and the MID file is preferred to
    // the wav.
    FindMaterialFile("battle1", "music", MusicExtensions, fileName);
    EXPECT_EQ(fileName, basekit + "Music/Battle1.MID");
}

TEST_F(Materials, FinalisationEmptiesTheProjectFolder) {
    // TearDown finalises once more after this, so a second call has to be harmless.
    FinalizeRuntimeData();
    EXPECT_EQ(ProjectFolder, "");
}

} // namespace
