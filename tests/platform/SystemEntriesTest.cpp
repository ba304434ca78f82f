/*
 * Checks the replaceable temp path and help entries and the folders derived from environment
 * variables. The handlers are process-wide slots: a test installs its own, calls the entry and
 * then clears the slot with nullptr, so that later tests see the default. The folder test changes
 * the environment through ScopedEnvironment, whose destructor restores the saved values even when
 * an expectation fails.
 */
#include "platform/SystemEntries.h"

#include "platform/SpecialFolders.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

TEST(SystemEntries, TempPathDefaultsToTheSystemFolderAndCanBeTakenOver) {
    // tempPath ends in a separator while systemTempFolder does not, hence the added slash.
    EXPECT_EQ(platform::tempPath(), platform::systemTempFolder() + "/");

    auto previous = platform::setTempPathHandler([] { return std::string("/work/abc123/"); });
    // The setter answers the handler it replaced; an empty one means the default was in force.
    EXPECT_FALSE(previous);
    EXPECT_EQ(platform::tempPath(), "/work/abc123/");

    platform::setTempPathHandler(nullptr);
    EXPECT_EQ(platform::tempPath(), platform::systemTempFolder() + "/");
}

TEST(SystemEntries, HelpGoesToTheInstalledViewer) {
    EXPECT_FALSE(platform::showHelp(nullptr, "Vornedit.hlp", platform::HelpFinder, 0));

    std::string seen;
    // The handler captures seen by reference, so it must be removed before seen goes out of scope.
    platform::setHelpHandler([&](void*, const std::string& file, unsigned command, uintptr_t data) {
        seen = file + ":" + std::to_string(command) + ":" + std::to_string(data);
        return true;
    });
    EXPECT_TRUE(platform::showHelp(nullptr, "Vornedit.hlp", platform::HelpContext, 177));
    EXPECT_EQ(seen, "Vornedit.hlp:1:177");
    platform::setHelpHandler(nullptr);
}

// Sets environment variables for one test and puts the old values back.
class ScopedEnvironment {
public:
    void set(const char* name, const char* value) {
        // The old value has to be saved before the variable is overwritten.
        remember(name);
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

private:
    void remember(const char* name) {
        const char* old = getenv(name);
        // The value is copied because a later setenv may invalidate the pointer from getenv. An
        // empty optional marks a variable that was unset, which differs from one set to an empty
        // string.
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// The relative XDG_CONFIG_HOME is passed over and the unset documents variable has no value, so
// both folders fall back to HOME. One trailing slash is dropped from "/data/home/" and two from
// "/scratch//".
TEST(SpecialFolders, FollowTheXdgVariablesWithoutTrailingSeparators) {
    ScopedEnvironment environment;
    environment.set("XDG_DATA_HOME", "/data/home/");
    environment.set("XDG_CONFIG_HOME", "relative/is/ignored");
    environment.set("HOME", "/home/maker");
    environment.set("XDG_DOCUMENTS_DIR", nullptr);
    environment.set("TMPDIR", "/scratch//");
    EXPECT_EQ(platform::appDataFolder(), "/data/home");
    EXPECT_EQ(platform::startMenuFolder(), "/data/home/applications");
    EXPECT_EQ(platform::configFolder(), "/home/maker/.config");
    EXPECT_EQ(platform::documentsFolder(), "/home/maker/Documents");
    EXPECT_EQ(platform::systemTempFolder(), "/scratch");
}

} // namespace
