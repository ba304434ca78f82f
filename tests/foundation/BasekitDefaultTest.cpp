#include "FoundationTestSupport.h"
#include "foundation/HelperUtils.h"
#include "foundation/RuntimeData.h"
#include "vcl/core/Registry.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// This program runs from a folder of its own, so the Basekit folder it makes beside itself is
// seen by no other test.
TEST(BasekitDefault, IsTheFolderBesideTheEditorStoredOnceFound) {
    foundation_test::clearEditorSettings();
    String exeFolder;
    GetExeFolder(exeFolder);
    const std::string basekit = exeFolder + "Basekit";
    fs::remove_all(basekit);

    // Neither a value nor a folder: empty, and nothing is written.
    String path = "stale";
    GetBasekitPath(path);
    EXPECT_EQ(path, "");
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("Software\\Quorvane\\Vornedit", false));
    EXPECT_FALSE(registry.ValueExists("BasekitPath"));

    // The folder is found ignoring case, stored without a delimiter and answered with one.
    fs::create_directory(exeFolder + "BASEKIT");
    GetBasekitPath(path);
    EXPECT_EQ(path, exeFolder + "BASEKIT/");
    EXPECT_EQ(registry.ReadString("BasekitPath"), exeFolder + "BASEKIT");

    // Later runs read the stored value, even when the folder has gone.
    fs::remove_all(exeFolder + "BASEKIT");
    GetBasekitPath(path);
    EXPECT_EQ(path, exeFolder + "BASEKIT/");
    FinalizeRuntimeData();
}

} // namespace
