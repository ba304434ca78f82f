/*
 * Runs the real program once with its data, settings, runtime and document folders redirected into
 * a scratch folder, then checks its trace, the folders it leaves and the registry values it
 * stored. The variables have to be set before the program runs.
 */
#include "ScratchFolder.h"
#include "ostrel/common/RegistryKey.h"
#include "ostrel/common/Versions.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

TEST(VorneditProgram, StartsThroughItsLoaderAndEndsCleanly) {
    testing_support::ScratchFolder scratch;
    setenv("XDG_DATA_HOME", scratch.file("data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", scratch.file("config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", scratch.file("runtime").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", scratch.file("documents").c_str(), 1);
    setenv("QUESTLOOM_TRACE", "1", 1);
    // Of the four redirected folders only this one is created beforehand.
    fs::create_directories(scratch.file("runtime"));

    const std::string output = testing_support::runTool({VORNEDIT_PROGRAM});
    EXPECT_NE(output.find("Starting class modifications"), std::string::npos) << output;
    EXPECT_NE(output.find("Vornedit: start-up complete"), std::string::npos) << output;

    const std::string root = scratch.file("data") + "/Quorvane/Questloom/WorkingDirectory";
    // The root itself must remain while everything inside it is gone, so both are checked.
    EXPECT_TRUE(fs::is_directory(root));
    EXPECT_TRUE(fs::is_empty(root)) << "the work folder went at the program's end";
    EXPECT_TRUE(fs::is_directory(scratch.file("documents") + "/Questloom"));

    ostrel::RegistryKey key;
    key.Open(platform::RegistryRoot::CurrentUser, "Software\\Quorvane\\Vornedit", false);
    EXPECT_EQ(key.ReadText("ShowTitleFlag"), "1");
    // The stored path ends in a slash, unlike the folder name checked above.
    EXPECT_EQ(key.ReadText("ProjectBasePath"), scratch.file("documents") + "/Questloom/");
    EXPECT_EQ(key.ReadText("KnownVersion"), std::to_string(ostrel::MakeVersion(1, 0, 0, 0)));
}

} // namespace
