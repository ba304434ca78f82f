/*
 * Takes the process from having no project open to having one and back, with Opened as the guard.
 * Creating, reopening and both dialogs lead to OpenProject, the one place that sets Opened to
 * true. ProjectFolder and FolderName are filled in before the create and open events run, so the
 * handlers can work from them. An open that is refused or raises empties both again and returns to
 * the base folder.
 */
#include "shell/ProjManager.h"

#include "data/DataBaseObj.h"
#include "data/LD_System.h"
#include "foundation/HelperUtils.h"
#include "foundation/HelperUtilsForms.h"
#include "foundation/RuntimeData.h"
#include "shell/ProjNew.h"
#include "shell/ProjOpen.h"
#include "shell/ProjectDialogRun.h"
#include "shell/ShellConsts.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/FileNames.h"
#include "vcl/core/FileRoutines.h"
#include "vcl/widgets/Form.h"

VCL_PUBLISH(TProjectManager, "ProjManager") {}

bool ProjectFolderNameHasInvalidCharacters(const String& Name) {
    for (const char ch : Name) {
        // Plain char may be signed: the UTF-8 byte 0xE6 would then read as -26, fall below 0x20
        // and be refused as a control character. As unsigned it is 230 and passes.
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x20 || byte == 0x7F) {
            return true;
        }
        switch (ch) {
        case '\\':
        case '/':
        case ':':
        case '?':
        case '*':
        case '<':
        case '>':
        case '|':
        case '"':
            return true;
        default:
            break;
        }
    }
    return false;
}

bool ProjectFolderNameIsValid(const String& Name) {
    return !Name.empty() && Name != "." && Name != ".." &&
           !ProjectFolderNameHasInvalidCharacters(Name);
}

bool NamesFolderInBase(const String& Name) {
    // Looser than ProjectFolderNameIsValid because it judges folders that may exist already: a:b
    // passes here, though no new project may take that name.
    return !Name.empty() && Name != "." && Name != ".." && Name.find('/') == String::npos;
}

String ProjectBaseFolder() {
    String base;
    GetProjectBasePath(base);
    return AddPathDelimiter(base);
}

TProjectManager::TProjectManager(TCustomForm* AMainForm) : MainForm(AMainForm) {
    String folder;
    GetExeFolder(folder);
    SetApplicationPath(folder);
}

void TProjectManager::OpenProject(const String& AFolderName) {
    if (Opened || !NamesFolderInBase(AFolderName)) {
        return;
    }
    const String base = ProjectBaseFolder();
    // A project made on a disk that ignores case opens under any spelling of its name.
    const String folder = ExcludeTrailingPathDelimiter(resolvePathCase(base + AFolderName));
    if (!DirectoryExists(folder) || !SetCurrentDir(folder)) {
        return;
    }
    ProjectFolder = AddPathDelimiter(folder);
    // Taken from the resolved path, so it has the spelling on disk: when mygame is asked for and
    // resolves to MyGame, this holds MyGame.
    FolderName = ExtractFileName(folder);
    // Starts false, so an open without a handler, or with one that leaves it alone, is refused.
    bool accept = false;
    const auto forget = [&] {
        ProjectFolder.clear();
        FolderName.clear();
        SetCurrentDir(base);
    };
    try {
        if (OnOpenProject) {
            OnOpenProject(this, accept);
        }
    } catch (...) {
        forget();
        throw;
    }
    if (!accept) {
        forget();
        return;
    }
    Opened = true;
    SetOpenedProjectFolder(FolderName);
}

void TProjectManager::CreateProject(const String& AFolderName, const String& Title) {
    if (Opened) {
        return;
    }
    const String base = ProjectBaseFolder();
    FolderName = AFolderName;
    ProjectFolder = base + AFolderName + "/";
    // Unlike in OpenProject, a valid name starts this as true: a handler must refuse actively, and
    // without one the project goes straight to opening.
    bool accept = ProjectFolderNameIsValid(AFolderName);
    try {
        if (accept && OnCreateProject) {
            OnCreateProject(this, Title, accept);
        }
        if (accept) {
            OpenProject(AFolderName);
        }
    } catch (...) {
        accept = false;
    }
    if (accept) {
        return;
    }
    // The process may be working inside the new folder, so it leaves before the tree is deleted.
    SetCurrentDir(base);
    // Only a name under the base folder is deleted, by its full path: never the base folder
    // itself, nor a folder of that name wherever the process happened to be.
    if (NamesFolderInBase(AFolderName)) {
        DeleteFolderTree(base + AFolderName);
    }
    FolderName.clear();
    ProjectFolder.clear();
    throw Exception(ansiFromUtf8(SProjectCreateFailed));
}

void TProjectManager::CloseProject() {
    if (!Opened) {
        return;
    }
    // Runs while the names and the current directory still belong to the project. If it raises,
    // nothing below happens and the project stays open.
    if (OnCloseProject) {
        OnCloseProject(this);
    }
    SetCurrentDir(ProjectBaseFolder());
    ProjectFolder.clear();
    FolderName.clear();
    SetOpenedProjectFolder(String());
    Opened = false;
}

void TProjectManager::ReopenLastProject() {
    // A project that went away or broke since the last run just does not open.
    try {
        String name;
        GetOpenedProjectFolder(name);
        // After CloseProject the stored name is empty, which OpenProject ignores.
        OpenProject(name);
    } catch (...) {
    }
}

void TProjectManager::NewProjectDialog() {
    String name;
    String title;
    const int result = RunProjectDialog<TFormProjectNew>(
        MainForm, [](TFormProjectNew*) {},
        [&](TFormProjectNew* Dialog) {
            name = Dialog->FolderName();
            title = Dialog->GameTitle();
        });
    if (result != mrOk) {
        return;
    }
    // The dialog has already made the folder. If this raises, the format version below is not set.
    CreateProject(name, title);
    if (VekSystem != nullptr) {
        VekSystem->FormatVersion = CurrentFormatVersion;
    }
}

void TProjectManager::OpenProjectDialog() {
    String name;
    const int result = RunProjectDialog<TFormProjectOpen>(
        MainForm, [](TFormProjectOpen*) {},
        [&](TFormProjectOpen* Dialog) { name = Dialog->ChosenName(); });
    if (result == mrOk) {
        OpenProject(name);
    }
}
