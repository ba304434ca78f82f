#pragma once

#include "vcl/core/MethodPointer.h"
#include "vcl/core/Object.h"
#include "vcl/core/SystemTypes.h"

class TCustomForm;

/** A project is being created (Title: the game title); Accept false refuses it. */
using TCreateProjectEvent =
    TMethodPointer<void(TObject* Sender, const String& Title, bool& Accept)>;
/** A project is being opened; Accept true takes it (it starts false). */
using TOpenProjectEvent = TMethodPointer<void(TObject* Sender, bool& Accept)>;

/**
 * Opens, creates and closes the projects of the main window. A project is a folder under the
 * base folder (the setting ProjectBasePath) holding the runtime player. While one is open,
 * ProjectFolder names it (with a trailing delimiter), the process works in it and the
 * setting OpenedProjectFolder holds its folder name; otherwise ProjectFolder is empty and
 * the process works in the base folder. The owner builds, loads and frees the project's data
 * in the three events, which Sender is the manager for.
 *
 * Folder names are single names in the base folder (NamesFolderInBase), so nothing outside
 * it is ever opened, made or deleted; a new project's name must be ProjectFolderNameIsValid.
 */
class TProjectManager : public TObject {
    VCL_CLASS(TProjectManager, TObject)
public:
    /** Also notes the program's folder in the setting ApplicationPath. */
    explicit TProjectManager(TCustomForm* AMainForm);

    TCustomForm* MainForm = nullptr;
    bool Opened = false;
    /** The open project's folder name, relative to the base folder. */
    String FolderName;
    TCreateProjectEvent OnCreateProject;
    TOpenProjectEvent OnOpenProject;
    TNotifyEvent OnCloseProject;

    /**
     * Makes the project in the folder AFolderName (already there, empty) through
     * OnCreateProject, then opens it. A refusal or an exception of the event deletes the
     * folder again and raises "项目创建失败。". Nothing while a project is open.
     */
    void CreateProject(const String& AFolderName, const String& Title);
    /**
     * Opens the project of that folder when OnOpenProject accepts it. A refused open, or one
     * whose event raised (the exception passes on), leaves no project: ProjectFolder and
     * FolderName are empty and the process works in the base folder again. Nothing while a
     * project is open, for an empty name or for a folder that cannot be entered.
     */
    void OpenProject(const String& AFolderName);
    /** Frees the open project's data (OnCloseProject) and forgets it, the setting included. */
    void CloseProject();
    /** Opens the project open at the end of the last run; nothing opens when that fails. */
    void ReopenLastProject();

    /** The new-project dialog; on OK the project is made and opened. */
    void NewProjectDialog();
    /** The open dialog (where projects are also renamed and deleted); on OK the project
     *  chosen is opened. */
    void OpenProjectDialog();
};

/**
 * True when Name holds a character no project folder name may hold: a path delimiter, one of
 * : ? * < > |, the double quote or a control character.
 */
bool ProjectFolderNameHasInvalidCharacters(const String& Name);
/** True for a name a new project folder may have: one without those characters, not empty
 *  and neither "." nor "..". */
bool ProjectFolderNameIsValid(const String& Name);
/** True for the name of a folder directly in the base folder: not empty, neither "." nor
 *  "..", without a path delimiter. */
bool NamesFolderInBase(const String& Name);

/** The base folder with a trailing delimiter. */
String ProjectBaseFolder();
