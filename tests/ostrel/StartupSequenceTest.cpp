/*
 * Exercises the start of the extension, from the entry call that validates its start-up data to
 * the single steps behind it: environment switches, default settings, the command line project,
 * the known version and the additional module. The tests change process-wide state, namely
 * environment variables, the settings store and the shared module state, and read the results back
 * from there. The fixture redirects folders and store before the settings key is opened, and
 * deletes the work folder at the end.
 */
#include "ostrel/StartupSequence.h"

#include "OstrelTestSupport.h"
#include "ScratchFolder.h"
#include "ostrel/AdditionalModule.h"
#include "ostrel/CommandLineProject.h"
#include "ostrel/EditorSettings.h"
#include "ostrel/ModuleState.h"
#include "ostrel/WorkFolder.h"
#include "platform/CodePage.h"
#include "platform/Registry.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace ostrel;
namespace fs = std::filesystem;

namespace {

// Every test runs in a process of its own: the settings store and the work folders of this
// one live in the scratch folder.
class StartupSequence : public ::testing::Test {
protected:
    void SetUp() override {
        // Must run before the key is opened, since it decides where the settings store lives.
        useScratchFolders(scratch);
        useTestHost();
        key.Open(platform::RegistryRoot::CurrentUser, EditorSettingsKey, true);
    }
    // Runs while the scratch folder still exists, as members are destroyed only after TearDown.
    void TearDown() override { DeleteWorkFolder(); }

    testing_support::ScratchFolder scratch;
    RegistryKey key;
};

TEST_F(StartupSequence, AnswersZeroForOtherModesAndUnusableStartUpData) {
    ExtensionStartup startup;
    startup.Host = &TheTestHost();
    EXPECT_EQ(RunMerelInitialize(0, &startup), 0);
    EXPECT_EQ(RunMerelInitialize(3, &startup), 0);
    EXPECT_EQ(RunMerelInitialize(2, nullptr), 0);
    // A copy, so that shrinking Size leaves the shared test host intact. One pointer less than the
    // full structure is already enough to be refused.
    EditorHost shortHost = TheTestHost();
    shortHost.Size = sizeof(EditorHost) - sizeof(void*);
    startup.Host = &shortHost;
    EXPECT_EQ(RunMerelInitialize(2, &startup), 0);
    EXPECT_TRUE(State().WorkFolder.empty()) << "nothing was prepared";
}

TEST_F(StartupSequence, PreparesTheExtensionAndAppliesTheScript) {
    setenv("_ZORVAL_", "1", 1);
    // A value left here from outside would cancel the switch set above, and MarkupOff would be
    // false.
    unsetenv("_NO_ZORVAL_");
    setenv(AdditionalModuleVariable, ADDITIONAL_TEST_MODULE, 1);
    // The test module sets this variable when it runs, so it is cleared to make the later check
    // meaningful.
    unsetenv("QUESTLOOM_TEST_ADDITIONAL_MODULE_RAN");
    const std::vector<uint8_t> script(sizeof(void*), 0);
    const void* slots[1] = {};
    ExtensionStartup startup{&TheTestHost(), script.data(), script.size(), slots, 1};

    const auto lines = traceLinesOf([&] { EXPECT_EQ(RunMerelInitialize(2, &startup), 1); });
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Starting class modifications"), lines.end());

    const ModuleState& state = State();
    EXPECT_EQ(getenv("QUESTLOOM_TEST_ADDITIONAL_MODULE_RAN"), std::string("1"));
    EXPECT_TRUE(state.MarkupOff);
    // The variables are gone after start-up, so asking the environment again would answer false.
    // The decision survives only in MarkupOff.
    for (const char* cleared : {"_ZORVAL_", "_NO_ZORVAL_", AdditionalModuleVariable}) {
        EXPECT_EQ(getenv(cleared), nullptr) << cleared;
    }
    ASSERT_EQ(state.InstanceID.size(), 6u);
    EXPECT_EQ(state.InstanceID.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    // The path ends in the instance ID, six upper-case hexadecimal digits, which gives each
    // instance a work folder under its own name.
    EXPECT_EQ(state.WorkFolder,
              scratch.file("data") + "/Quorvane/Questloom/WorkingDirectory/" + state.InstanceID);
    EXPECT_TRUE(fs::is_directory(state.WorkFolder));
    EXPECT_NE(state.DialogFont, 0u);

    EXPECT_EQ(key.ReadText("ProjectBasePath"), scratch.file("documents") + "/Questloom/");
    EXPECT_TRUE(fs::is_directory(scratch.file("documents") + "/Questloom"));
    EXPECT_EQ(key.ReadText("ShowTitleFlag"), "1");
    EXPECT_EQ(key.ReadText("KnownVersion"), std::to_string(NoVersion))
        << "the test program carries no version";
}

TEST_F(StartupSequence, SwitchesColourMarkupOffByTheEnvironment) {
    struct Case {
        const char* zorval;
        const char* noZorval;
        bool off;
    };
    // Markup is off when _ZORVAL_ has a non-empty value and _NO_ZORVAL_ does not. An empty value
    // counts as unset for both: "yes" with "" switches it off, "" alone does not.
    const Case cases[] = {
        {"1", nullptr, true}, {"1", "1", false}, {nullptr, nullptr, false},
        {"", nullptr, false}, {"yes", "", true}, {nullptr, "1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zorval ? c.zorval : "(unset)") + " / " +
                     (c.noZorval ? c.noZorval : "(unset)"));
        c.zorval ? setenv("_ZORVAL_", c.zorval, 1) : unsetenv("_ZORVAL_");
        c.noZorval ? setenv("_NO_ZORVAL_", c.noZorval, 1) : unsetenv("_NO_ZORVAL_");
        EXPECT_EQ(ColourMarkupSwitchedOff(), c.off);
    }
}

TEST_F(StartupSequence, WritesOnlyTheSettingsThatAreMissing) {
    key.WriteText("ProjectBasePath", scratch.file("mine") + "/");
    key.WriteText("ShowTitleFlag", "0");
    // Existing values stay, yet the project folder is created even when its path was already set.
    WriteSettingDefaults(key);
    EXPECT_EQ(key.ReadText("ProjectBasePath"), scratch.file("mine") + "/");
    EXPECT_EQ(key.ReadText("ShowTitleFlag"), "0");
    EXPECT_TRUE(fs::is_directory(scratch.file("mine")));

    // Empty text and a value of the wrong type both count as missing, so the second call replaces
    // them with the defaults, the number by the text "1".
    key.WriteText("ProjectBasePath", "");
    key.WriteDWord("ShowTitleFlag", 1); // unreadable as text
    WriteSettingDefaults(key);
    EXPECT_EQ(key.ReadText("ProjectBasePath"), scratch.file("documents") + "/Questloom/");
    EXPECT_EQ(key.ReadText("ShowTitleFlag"), "1");
}

TEST_F(StartupSequence, PointsTheReopenAtTheProjectOfTheCommandLine) {
    WriteCommandLineProject(key, {"/games/冒险/Quest", "/games/冒险/", "Quest"});
    // The path is stored in GBK, not in the UTF-8 it arrives in, so a reader of this setting has
    // to decode it accordingly.
    EXPECT_EQ(key.ReadText("ProjectBasePath"),
              platform::encodeFromUtf8("/games/冒险/", platform::CodePage::Gbk));
    EXPECT_EQ(key.ReadText("OpenedProjectFolder"), "Quest");
}

// Walks through the sources of the known version in order of rank. A stored number wins; without
// one, existing work folders give FirstKnownVersion. Otherwise the older product counts: the
// version of its program, NoVersion if its key exists but the program is gone, and 0 if there is
// no trace of it.
TEST_F(StartupSequence, KnowsWhichNewsTheUserHasSeen) {
    const Version editor = MakeVersion(1, 2, 0, 0);
    key.WriteText("KnownVersion", std::to_string(MakeVersion(1, 1, 0, 0)));
    EXPECT_EQ(KnownVersion(key, false), MakeVersion(1, 1, 0, 0));

    key.DeleteValue("KnownVersion");
    EXPECT_EQ(KnownVersion(key, true), FirstKnownVersion) << "work folders of an earlier run";
    EXPECT_EQ(FormatVersion(FirstKnownVersion), "1.10a");
    EXPECT_EQ(KnownVersion(key, false), 0) << "a first run without the older product";

    // The older product's program, found through its install folder.
    fs::create_directories(scratch.file("older"));
    // The library serves as the older program because it carries a version, read below as 1.0.0.0.
    fs::copy_file(OSTREL_LIBRARY, scratch.file("older/Vornedit.exe"));
    RegistryKey older;
    older.Open(platform::RegistryRoot::CurrentUser, OlderProductKey, true);
    older.WriteText("ApplicationPath", scratch.file("older"));
    EXPECT_EQ(KnownVersion(key, false), MakeVersion(1, 0, 0, 0));
    fs::remove(scratch.file("older/Vornedit.exe"));
    EXPECT_EQ(KnownVersion(key, false), NoVersion);
    // Text that is no number is treated like a missing value, so the work folders decide again.
    key.WriteText("KnownVersion", "not a number");
    EXPECT_EQ(KnownVersion(key, true), FirstKnownVersion);
    older.DeleteKey();

    // Zero means a first run, which has no news to show, and neither has an unchanged version.
    // Otherwise the range runs from the known version to the editor's.
    EXPECT_EQ(NewsRange(0, editor), std::nullopt);
    EXPECT_EQ(NewsRange(editor, editor), std::nullopt);
    EXPECT_EQ(NewsRange(FirstKnownVersion, editor), std::make_pair(FirstKnownVersion, editor));
}

TEST_F(StartupSequence, LoadsAnAdditionalModuleOnlyFromAFileOnlyItsOwnerMayChange) {
    const std::string module = scratch.file("module.so");
    fs::copy_file(ADDITIONAL_TEST_MODULE, module);
    // The copy takes over the mode of its source, so it is set explicitly: 0755 lets only the
    // owner write. The 0775 below adds write access for the group, which is enough for a refusal.
    chmod(module.c_str(), 0755);
    EXPECT_EQ(AdditionalModuleRefusal(module), "");
    fs::create_directories(scratch.file("folder.so"));
    const std::string open = scratch.file("open.so");
    fs::copy_file(ADDITIONAL_TEST_MODULE, open);
    chmod(open.c_str(), 0775);
    struct Case {
        std::string path;
        const char* refusal;
    };
    const Case cases[] = {
        {"module.so", "it is not named by an absolute path"},
        {scratch.file("gone.so"), "it does not exist"},
        {scratch.file("folder.so"), "it is not a regular file"},
        {open, "other users may change it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(AdditionalModuleRefusal(c.path), c.refusal);
    }

    // Cleared first, so that a null value after the refused load proves the module's code did not
    // run.
    unsetenv("QUESTLOOM_TEST_ADDITIONAL_MODULE_RAN");
    setenv(AdditionalModuleVariable, open.c_str(), 1);
    const auto lines = traceLinesOf([] { LoadAdditionalModule(); });
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0],
              "Ostrel: additional module " + open + " skipped: other users may change it");
    EXPECT_EQ(getenv("QUESTLOOM_TEST_ADDITIONAL_MODULE_RAN"), nullptr);

    setenv(AdditionalModuleVariable, module.c_str(), 1);
    LoadAdditionalModule();
    EXPECT_EQ(getenv("QUESTLOOM_TEST_ADDITIONAL_MODULE_RAN"), std::string("1"));
}

} // namespace
