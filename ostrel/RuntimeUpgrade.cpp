/*
 * Compares the runtime files of a project with the editor's templates, asks the user what to do
 * about differences and replaces the files on request. CheckProjectRuntime chooses the questions
 * from three versions (project, templates, editor) and from whether the library exists; its result
 * tells the caller whether to open the project and whether to write a shortcut.
 * UpgradeProjectRuntime does the replacing in passes, recording for each file how far it got so
 * that a failure can be undone.
 */
#include "ostrel/RuntimeUpgrade.h"

#include "ostrel/ChangelogDialogs.h"
#include "ostrel/EditorAccess.h"
#include "ostrel/ModuleState.h"
#include "ostrel/ProfileWriter.h"
#include "ostrel/common/IniValues.h"
#include "platform/FileCopy.h"
#include "platform/FileSystem.h"
#include "platform/SpecialFolders.h"
#include "platform/Trace.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>

namespace ostrel {
namespace {

namespace fs = std::filesystem;

// Pairs a file's name in the project folder with the name of its template in the editor's folder.
struct RuntimeFile {
    const char* Name;
    const char* Template;
};
// The player first: it is copied first and its failure stops the library's copy.
constexpr std::array<RuntimeFile, 2> RuntimeFiles{{
    {"Vorn_RT.exe", "Vorn_RT.exe.dat"},
    {"Pavane.dll", "Pavane.dll.dat"},
}};

std::string withDelimiter(const std::string& folder) {
    return folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

/** The file of that name in the folder as it is spelled there, else spelled as given. */
std::string fileIn(const std::string& folder, std::string_view name) {
    const auto found = platform::findPathCaseInsensitive(folder, name);
    return found ? *found : withDelimiter(folder) + std::string(name);
}

bool exists(const std::string& path) {
    std::error_code error;
    // Links are not followed, so a dangling link counts as an existing file.
    return fs::exists(fs::symlink_status(path, error));
}

bool ask(const char* Text) {
    // Any answer other than OK counts as a cancel.
    return Host().MessageBox(Host().MainForm(), Text, "Questloom", MbOkCancel | MbIconWarning) ==
           IdOk;
}

Version knownVersion(const std::string& settings) {
    const std::string text = ReadIniString("Vorn_RT", "KnownVersion", "0", settings);
    Version value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be a number that fits. "12" gives 12, while "12x", empty text or an
    // overflowing number gives 0, the same as a missing key.
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

} // namespace

EditorInstall ThisEditorInstall() {
    return {withDelimiter(platform::programFolder()), GetEditorVersion()};
}

Version ProjectRuntimeVersion(const std::string& ProjectFolder) {
    Version version = NoVersion;
    for (const RuntimeFile& file : RuntimeFiles) {
        // The higher version speaks for both files: a player at 20 beside a library at 10 makes
        // the project 20, and templates at 20 are then no upgrade.
        version = std::max(version, GetFileVersion(fileIn(ProjectFolder, file.Name)));
    }
    return version;
}

Version AvailableRuntimeVersion(const EditorInstall& Install) {
    Version version = NoVersion;
    for (const RuntimeFile& file : RuntimeFiles) {
        version = std::max(version, GetFileVersion(fileIn(Install.Folder, file.Template)));
    }
    return version;
}

RuntimeCheck CheckProjectRuntime(const std::string& ProjectFolder, const EditorInstall& Install) {
    RuntimeCheck check;
    const Version project = ProjectRuntimeVersion(ProjectFolder);
    const Version available = AvailableRuntimeVersion(Install);
    // Taken before a possible upgrade, so it describes the project as it came.
    const bool hasLibrary = exists(fileIn(ProjectFolder, "Pavane.dll"));

    // Both signs are needed: a project with the library but no readable version goes on to the
    // checks below. This return also means that no upgrade is offered here.
    if (project <= 0 && !hasLibrary) {
        check.Cancelled = !ask("This project was created using Oldloom. Editing it in Questloom "
                               "can create incompatibilities. You can convert the project to "
                               "Questloom by modifying the database contents.");
        check.SkipShortcut = true;
        return check;
    }
    // With the project at 30 and both editor and templates at 20, the question is asked. With
    // templates at 40 the second condition fails, and the upgrade offer below can bring the
    // project to 40 instead.
    if (project > Install.EditorVersion && Install.EditorVersion >= available) {
        const std::string text =
            "This project was created using a newer version of Questloom (v" +
            FormatVersion(project) +
            "). Some features may not be supported by this version. Editing it in the current "
            "version of Questloom (v" +
            FormatVersion(Install.EditorVersion) + ") might corrupt data!";
        check.Cancelled = !ask(text.c_str());
        check.SkipShortcut = true;
        return check;
    }

    bool basekitWarning = false;
    const std::string settings = fileIn(ProjectFolder, "Vorn_RT.ini");
    // An answer holds for one template version. With the project at 10, templates at 20 and
    // KnownVersion 20, nothing is offered; once the templates reach 30, the offer returns.
    if (available > project && knownVersion(settings) != available) {
        const intptr_t answer = ShowUpgradeDialog({project, available}, Host().MainForm());
        if (answer == UpgradeAccepted) {
            UpgradeProjectRuntime(ProjectFolder, Install);
        } else if (!hasLibrary) {
            // The offer was declined and the library is still missing, so the project stays
            // foreign to this editor and the warning below follows.
            check.SkipShortcut = true;
            basekitWarning = true;
        }
        // Another decline records nothing, so the next opening asks again.
        if (answer == UpgradeAccepted || answer == UpgradeDeclinedForVersion) {
            WriteIniString("Vorn_RT", "KnownVersion", std::to_string(available), settings);
        }
    } else if (!hasLibrary) {
        // Reached when there is nothing newer to offer or the offer was answered before; the
        // missing library still deserves its warning.
        basekitWarning = true;
    }

    if (basekitWarning) {
        const std::string text =
            "This project was created using a version of Questloom which uses a different "
            "Basekit (v" +
            FormatVersion(project) +
            "). Editing it might lead to unexpected results. Also, Basekit files may not be "
            "displayed correctly in the editor.";
        check.Cancelled = !ask(text.c_str());
    }
    return check;
}

// Works in three passes: record what exists and clear older backups, rename the existing files to
// their backups, then copy the templates. All renames come before the first copy, so a file that
// cannot be put aside stops the upgrade while no template has been copied yet. The last part
// undoes whatever was done.
bool UpgradeProjectRuntime(const std::string& ProjectFolder, const EditorInstall& Install) {
    // The progress of one file. The flags let the undoing tell a file that was moved away from one
    // that was never there and from one that was never touched.
    struct Step {
        std::string path;
        std::string backup;
        bool existed = false;
        bool putAside = false;
        bool copied = false;
    };
    std::array<Step, RuntimeFiles.size()> steps;
    std::error_code error;
    for (size_t i = 0; i < RuntimeFiles.size(); ++i) {
        Step& step = steps[i];
        step.path = fileIn(ProjectFolder, RuntimeFiles[i].Name);
        step.backup = step.path + ".old";
        step.existed = exists(step.path);
        // An older backup goes only where the file itself takes its place: without the file,
        // the backup is the project's only copy.
        if (step.existed) {
            // The older backup is looked up in any letter case; otherwise one spelled differently
            // would stay beside the new backup on a case-sensitive file system.
            const auto olderBackup = platform::findPathCaseInsensitive(
                ProjectFolder, std::string(RuntimeFiles[i].Name) + ".old");
            fs::remove(olderBackup ? *olderBackup : step.backup, error);
        }
    }
    bool failed = false;
    for (Step& step : steps) {
        if (!step.existed) {
            continue;
        }
        fs::rename(step.path, step.backup, error);
        // The flag is set only after a successful rename, so the undoing never moves back a backup
        // that this run did not make.
        step.putAside = !error;
        if (error) {
            platform::trace("Ostrel: " + step.path +
                            " could not be kept as .old: " + error.message());
            failed = true;
            break;
        }
    }
    // The loop body does not run at all when putting aside failed, and the first failed copy ends
    // it.
    for (size_t i = 0; i < steps.size() && !failed; ++i) {
        steps[i].copied =
            platform::copyFile(fileIn(Install.Folder, RuntimeFiles[i].Template), steps[i].path);
        failed = !steps[i].copied;
    }
    if (!failed) {
        return true;
    }

    Host().MessageBox(Host().MainForm(), "Conversion failed!", "Questloom", MbIconError);
    // Back to the files as they were: a new copy goes only where the old file is kept aside
    // or where there was none, and every kept file returns.
    for (Step& step : steps) {
        if (step.putAside) {
            // Whatever stands at the path is removed first, even if the copy was reported as
            // failed, since a failed copy may leave a partial file. The kept file then takes its
            // name back.
            fs::remove(step.path, error);
            fs::rename(step.backup, step.path, error);
            if (error) {
                platform::trace("Ostrel: " + step.backup +
                                " could not be put back: " + error.message());
            }
        } else if (!step.existed && step.copied) {
            // There was no file here before, so the new copy goes. A file that existed but was not
            // put aside matches neither case: it is still the original.
            fs::remove(step.path, error);
        }
    }
    return false;
}

} // namespace ostrel
