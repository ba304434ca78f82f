/*
 * Brings the extension up inside the editor when it is called with a start-up mode and the host's
 * function table. The table is stored first, because the later steps reach the editor through it;
 * fonts, environment, settings, the command-line project and the news dialog follow. Most steps
 * run inside runStep, which traces a failure and goes on. The settings key is opened once and
 * shared by the steps that need it.
 */
#include "ostrel/StartupSequence.h"

#include "ostrel/AdditionalModule.h"
#include "ostrel/ChangelogDialogs.h"
#include "ostrel/ClassEngine.h"
#include "ostrel/CommandLineProject.h"
#include "ostrel/EditorAccess.h"
#include "ostrel/EditorSettings.h"
#include "ostrel/ModuleState.h"
#include "ostrel/WorkFolder.h"
#include "ostrel/common/FolderRoutines.h"
#include "ostrel/common/FontResources.h"
#include "ostrel/common/SystemRoutines.h"
#include "ostrel/common/WindowOperations.h"
#include "platform/Environment.h"
#include "platform/Process.h"
#include "platform/SharedLibrary.h"
#include "platform/Trace.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <link.h>
#include <random>

namespace ostrel {
namespace {

// Font resources of the library.
constexpr int VornoldFontResource = 101;
constexpr int VornoldGFontResource = 102;

[[noreturn]] void refuseStart(const ExtensionStartup* startup) {
    static constexpr const char* text = "The required file \"Ostrel.dll\" is not valid! You might "
                                        "need to reinstall Questloom. (*)";
    // The size is compared before a member is used, because a smaller table could end before
    // MessageBox. Without a usable host the text goes to the error stream.
    if (startup != nullptr && startup->Host != nullptr &&
        startup->Host->Size >= sizeof(EditorHost)) {
        startup->Host->MessageBox(nullptr, text, "Questloom", MbIconError);
    } else {
        std::fprintf(stderr, "Questloom: %s\n", text);
    }
    std::exit(1);
}

std::mt19937 seededFromTimeOfDay() {
    using namespace std::chrono;
    const auto now = system_clock::now().time_since_epoch();
    // Milliseconds since midnight UTC, from 0 to 86399999, which fits the generator's seed. At one
    // hour and half a second past midnight the seed is 3600500.
    const auto millisecondsToday = duration_cast<milliseconds>(now).count() % (24LL * 3600 * 1000);
    return std::mt19937(static_cast<std::mt19937::result_type>(millisecondsToday));
}

// A step of the sequence: nothing it meets stops the editor's start.
template <class Step>
void runStep(const char* name, Step&& step) {
    try {
        step();
    } catch (const std::exception& error) {
        platform::trace(std::string("Ostrel: start-up step ") + name + " failed: " + error.what());
    }
}

bool isModuleLoaded(const std::string& baseName) {
    struct Search {
        const std::string* name;
        bool found = false;
    } search{&baseName};
    // The callback runs for each loaded object until it returns a value other than zero, so the
    // walk ends at the first match.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* s = static_cast<Search*>(data);
            // Only the file name without folder and last extension is compared, in lower case:
            // "/opt/Zorval.so" becomes "zorval". The name searched for therefore has to be lower
            // case itself. The main program's entry usually has an empty name.
            std::string stem =
                std::filesystem::path(info->dlpi_name ? info->dlpi_name : "").stem().string();
            for (char& c : stem) {
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            s->found = s->found || stem == *s->name;
            return s->found ? 1 : 0;
        },
        &search);
    return search.found;
}

bool isSet(const char* variable) {
    const auto value = platform::environmentVariable(variable);
    // A variable that is set to an empty value counts as not set.
    return value && !value->empty();
}

void takeHost(const EditorHost& host) {
    // Only the address is kept, so the table has to outlive every later use of Host().
    State().Host = &host;
    setFolderRoutines({host.ForceDirectories, host.DeleteFolderTree});
    setFontInstaller(host.InstallFont);
    setWindowOperations(host.Windows);
}

void installFonts() {
    for (const int resource : {VornoldFontResource, VornoldGFontResource}) {
        // A font that fails is traced, and the other one is still tried.
        if (LoadFontResource(resource) == 0) {
            platform::trace("Ostrel: the font of resource " + std::to_string(resource) +
                            " was not installed");
        }
    }
}

void takeCommandLineProject(RegistryKey& key) {
    const std::string argument = CommandLineArgument(ProcessCommandLine());
    std::error_code error;
    const auto project = ProjectOfArgument(argument, std::filesystem::current_path(error).string());
    if (!project) {
        if (!argument.empty()) {
            platform::trace("Ostrel: the command line names no project file: " + argument);
        }
        return;
    }
    // OnLoadProject looks at this folder: with a project from the command line, a first load that
    // finds the project locked shows its message instead of staying silent.
    State().CommandLineProjectFolder = project->Folder;
    WriteCommandLineProject(key, *project);
}

void noteEditorVersion(RegistryKey& key, bool workFoldersExisted) {
    const Version editor = GetEditorVersion();
    // The recorded version is read here, before it is overwritten below; the other way round there
    // would be no older version to compare with. This KnownVersion belongs to the editor's
    // settings, not to a project's settings file.
    if (const auto range = NewsRange(KnownVersion(key, workFoldersExisted), editor)) {
        ShowWhatsNewDialog({range->first, range->second}, nullptr);
    }
    key.WriteText("KnownVersion", std::to_string(editor));
}

} // namespace

bool ColourMarkupSwitchedOff() {
    // The second variable overrides both signs, the loaded module as well as the first variable.
    return (isModuleLoaded("zorval") || isSet("_ZORVAL_")) && !isSet("_NO_ZORVAL_");
}

uint8_t RunMerelInitialize(int32_t Mode, const void* Script) {
    std::mt19937 random = seededFromTimeOfDay();
    const auto* startup = static_cast<const ExtensionStartup*>(Script);
    if (Mode == StartupModeRefused) {
        refuseStart(startup);
    }
    // Another mode, or a host table smaller than this code expects, answers 0 before any state is
    // touched.
    if (Mode != StartupModeEditor || startup == nullptr || startup->Host == nullptr ||
        startup->Host->Size < sizeof(EditorHost)) {
        return 0;
    }
    takeHost(*startup->Host);
    ModuleState& state = State();

    runStep("additional module", [] { LoadAdditionalModule(); });
    // The answer is kept for the version step at the end, which uses it to work out the version
    // known before.
    const bool workFoldersExisted = SetUpWorkFolder(random);
    runStep("dialog font", [&] { state.DialogFont = Host().CreateFont("VornoldG", -9, 400); });
    state.MarkupOff = ColourMarkupSwitchedOff();
    for (const char* variable : {"_ZORVAL_", "_NO_ZORVAL_", AdditionalModuleVariable}) {
        // The markup test above reads two of these, so clearing has to follow it. Programs started
        // later, such as the help viewer, then do not inherit them.
        platform::clearEnvironmentVariable(variable);
    }
    state.HtmlHelpViewer = platform::findProgram("xdg-open");
    DisableWindowsGhosting();
    runStep("fonts", [] { installFonts(); });

    RegistryKey key;
    key.Open(platform::RegistryRoot::CurrentUser, EditorSettingsKey, true);
    runStep("settings", [&] { WriteSettingDefaults(key); });
    runStep("command line", [&] { takeCommandLineProject(key); });
    runStep("class script", [&] { ApplyClassScript(*startup); });
    runStep("version", [&] { noteEditorVersion(key, workFoldersExisted); });
    // A failing step above is traced and does not leave this function, so the key is closed and
    // success is still reported.
    key.Close();
    return 1;
}

} // namespace ostrel
