#pragma once

#include "ostrel/ExtensionInterface.h"
#include "vcl/core/MethodPointer.h"
#include "vcl/core/SystemTypes.h"

// The project manager's three events as they reach the extension library, and the main
// window's own project operations that the library calls back.

/** A project is being created (Title: the game title); Accept false refuses it. */
using TCreateProjectEvent =
    TMethodPointer<void(TObject* Sender, const String& Title, bool& Accept)>;
/** A project is being opened; Accept true takes it (it starts false). */
using TOpenProjectEvent = TMethodPointer<void(TObject* Sender, bool& Accept)>;

/**
 * The events the main window gives its project manager, with itself as the events' object:
 * each continues at the library's hook (Hook_OnCreateProject, Hook_OnLoadProject,
 * Hook_OnFreeProject) with the same arguments. The library checks the project and calls back
 * the main window's published operations
 *
 *   void CreateProjectFiles(TObject* Sender, const String& Title, bool& Accept);
 *   void LoadProjectData(TObject* Sender, bool& Accept);
 *   void FreeProjectData(TObject* Sender);
 *
 * with the project manager as sender.
 */
TCreateProjectEvent CreateProjectHook(TObject* MainForm);
TOpenProjectEvent OpenProjectHook(TObject* MainForm);
TNotifyEvent CloseProjectHook(TObject* MainForm);

/**
 * What the rename dialog calls once the project folder has its new name (Folder: its full
 * path under that name, without a trailing delimiter): the library's OnRenameProject first
 * (it rewrites the project's shortcut file), then WriteGameTitle with the same arguments.
 */
void RenameProjectStub(const String& Folder, const String& Title);

/** Puts the project operations into the table the library calls back. */
void AddProjectOperations(ostrel::EditorHost& Host);
