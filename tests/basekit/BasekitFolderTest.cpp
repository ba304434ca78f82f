// The Basekit folder the build writes beside the editor: every material folder a project
// has, every listed material in it and nothing else, and the editor's own lookup finding it.

#include "BasekitTestSupport.h"
#include "basekit/BasekitContents.h"
#include "foundation/HelperUtils.h"
#include "foundation/RuntimeData.h"
#include "vcl/core/StringList.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

using namespace basekit_testing;
namespace fs = std::filesystem;

namespace {

// The material folders a new project is made with, in the order it makes them.
const std::vector<std::string> projectFolders = {
    "Backdrop", "Battle", "CharSet",  "ChipSet",       "FaceSet",     "GameOver", "Monster",
    "Movie",    "Music",  "Panorama", "Picture",       "Sound",       "System",   "Title",
    "Battle2",  "Frame",  "System2",  "BattleCharSet", "BattleWeapon"};

// Compares three lists in two steps: the contents list with the project folders, then the disk
// with the contents list. Sets are used because neither the list nor the directory promises the
// same order.
TEST(BasekitFolder, HoldsEveryMaterialFolderOfAProject) {
    std::set<std::string> listed;
    for (const auto& folder : basekit::contents::folders) {
        listed.insert(std::string(folder.name));
    }
    EXPECT_EQ(listed, std::set<std::string>(projectFolders.begin(), projectFolders.end()));
    std::set<std::string> onDisk;
    for (const auto& entry : fs::directory_iterator(basekitFolder())) {
        // A stray file beside the folders fails here with its path, which says more than the set
        // comparison after the loop.
        EXPECT_TRUE(entry.is_directory()) << entry.path();
        onDisk.insert(entry.path().filename().string());
    }
    EXPECT_EQ(onDisk, listed);
}

// The contents list holds bare names, so each folder's extension is added before comparing with
// the disk. A folder without materials must still exist, because directory_iterator throws on a
// missing path.
TEST(BasekitFolder, HoldsEveryListedMaterialAndNothingElse) {
    for (const auto& folder : basekit::contents::folders) {
        SCOPED_TRACE(std::string(folder.name));
        std::set<std::string> expected;
        for (std::string_view name : folder.materials) {
            expected.insert(std::string(name) + std::string(folder.extension));
        }
        std::set<std::string> found;
        for (const auto& entry :
             fs::directory_iterator(basekitFolder() + "/" + std::string(folder.name))) {
            EXPECT_TRUE(entry.is_regular_file()) << entry.path();
            // An empty file would still match by name, so its size is tested as well.
            EXPECT_GT(entry.file_size(), 0u) << entry.path();
            found.insert(entry.path().filename().string());
        }
        EXPECT_EQ(found, expected);
        // Movies are the one kind the Basekit leaves out.
        if (folder.name != "Movie") {
            // Without this an empty list and an empty folder would agree with each other and pass.
            EXPECT_FALSE(found.empty());
        }
    }
}

TEST(BasekitFolder, IsTheFolderTheEditorFindsBesideItself) {
    EditorLookup lookup;
    String exeFolder;
    GetExeFolder(exeFolder);
    // Compares the directories themselves, so a different spelling of the path does not matter.
    // The exact spelling is tested below, including the closing slash that the next test needs
    // when it appends a folder name.
    ASSERT_TRUE(fs::equivalent(exeFolder + "Basekit", basekitFolder()))
        << "the tests run beside the editor, where the Basekit is made";
    String basekit;
    GetBasekitPath(basekit);
    EXPECT_EQ(basekit, exeFolder + "Basekit/");
}

// Takes each name there and back: the folder listing must give a name from the contents list, and
// looking that name up must lead to the very file the listing stands for.
TEST(BasekitFolder, MaterialsAreListedAndFoundByTheEditorsLookup) {
    EditorLookup lookup;
    struct Case {
        const char* folder;
        TExtensionList extensions;
        basekit::contents::Names names;
    };
    const Case cases[] = {
        {"ChipSet", PictureExtensions, basekit::contents::chipSets},
        {"Monster", PictureExtensions, basekit::contents::monsters},
        {"Panorama", PictureExtensions, basekit::contents::panoramas},
        {"Music", MusicExtensions, basekit::contents::music},
        {"Sound", SoundExtensions, basekit::contents::sounds},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        String basekit;
        GetBasekitPath(basekit);
        TStringList listed;
        ListFolderFiles(&listed, basekit + c.folder + "/*", c.extensions);
        // With equal counts, finding each listed name in the contents list is enough to show that
        // none is left out. A wrong count ends the whole test, not just this case.
        ASSERT_EQ(listed.Count(), int(c.names.size()));
        for (int i = 0; i < listed.Count(); ++i) {
            const String name = listed.Strings(i);
            EXPECT_NE(std::find(c.names.begin(), c.names.end(), name), c.names.end()) << name;
            String file;
            FindMaterialFile(name, c.folder, c.extensions, file);
            EXPECT_TRUE(fs::equivalent(file, materialFile(c.folder, name))) << file;
        }
    }
}

} // namespace
