#pragma once

#include "ostrel/common/Versions.h"

#include <string>

namespace ostrel {

/** The editor as the project checks see it: its program folder and its own version. */
struct EditorInstall {
    /** Where the runtime templates Vorn_RT.exe.dat and Pavane.dll.dat lie; ends with '/'. */
    std::string Folder;
    Version EditorVersion = NoVersion;
};

/** The running editor. */
EditorInstall ThisEditorInstall();

/** The newer of the versions of the project's Vorn_RT.exe and Pavane.dll. */
Version ProjectRuntimeVersion(const std::string& ProjectFolder);
/** The newer of the versions of the editor's two templates. */
Version AvailableRuntimeVersion(const EditorInstall& Install);

/** How the checks of a project's runtime went. */
struct RuntimeCheck {
    /** The user cancelled: the project is not opened. */
    bool Cancelled = false;
    /** The project is none of this editor's: it gets no shortcut file. */
    bool SkipShortcut = false;
};

/**
 * The checks of a project's runtime on opening, each question owned by the main window with
 * OK and Cancel: a project of the older product (no runtime version and no Pavane.dll), a
 * project of a newer editor, then the upgrade offer (dialog 1100) when the editor carries a
 * newer runtime whose offer the project has not answered (KnownVersion of its Vorn_RT.ini),
 * and the warning about another Basekit for projects without Pavane.dll.
 */
RuntimeCheck CheckProjectRuntime(const std::string& ProjectFolder, const EditorInstall& Install);

/**
 * Replaces the project's Vorn_RT.exe and Pavane.dll by the editor's templates, keeping each
 * replaced file as ".old" (an older backup goes first). A file that cannot be put aside or
 * copied shows "Conversion failed!" and brings back the files as they were; no file is
 * deleted that is the only copy of its runtime file. Answers whether both are in place.
 */
bool UpgradeProjectRuntime(const std::string& ProjectFolder, const EditorInstall& Install);

} // namespace ostrel
