// Pavane.dll as built: its exports, its version and its template beside the editor, and what
// it answers in a program that is not its player.

#include "ScratchFolder.h"
#include "outside/vorn_rt/include/PlayerInterface.h"
#include "platform/FileVersion.h"
#include "platform/SharedLibrary.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

extern "C" vornrt::PlayerInterface VornRT_Player;

namespace {

TEST(LibraryTest, ExportsExactlyItsTenEntries) {
    const std::string listing =
        testing_support::runTool({"nm", "-D", "--defined-only", PAVANE_LIBRARY});
    std::vector<std::string> names;
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
        names.push_back(line.substr(line.rfind(' ') + 1));
    }
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected(std::begin(vornrt::ExportNames),
                                      std::end(vornrt::ExportNames));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected) << listing;
}

TEST(LibraryTest, ItsTemplateLiesBesideTheEditorWithTheRuntimesVersion) {
    const std::filesystem::path library(PAVANE_LIBRARY);
    EXPECT_EQ(library.filename(), "Pavane.dll");
    const std::string templatePath = (library.parent_path() / "Pavane.dll.dat").string();
    for (const std::string& path : {library.string(), templatePath}) {
        const auto version = platform::readFileVersion(path);
        ASSERT_TRUE(version.has_value()) << path;
        EXPECT_EQ(version->toString(), "1.1.2.1") << path;
    }
}

TEST(LibraryTest, RefusesToStartInAProgramWithoutAPlayerOfItsBuild) {
    // This program's interface object is empty: another build as far as the library knows.
    VornRT_Player = vornrt::PlayerInterface{};
    auto library = platform::SharedLibrary::load(PAVANE_LIBRARY);
    auto start = reinterpret_cast<vornrt::MerelInitializeEntry>(library->symbol("MerelInitialize"));
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start(1), 0);
    EXPECT_EQ(start(0), 0);
    auto step = reinterpret_cast<vornrt::ATBHandlerMainEntry>(library->symbol("ATBHandlerMain"));
    EXPECT_EQ(step(0, 100), 500) << "the battle step needs no player";
}

} // namespace
