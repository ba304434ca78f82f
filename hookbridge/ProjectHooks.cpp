/*
 * Carries project events both ways between the main window and the extension library. The three
 * event factories pair a plain stub with the main window as object, so firing an event enters the
 * library's hook through the slot table. The library comes back through the host table, whose
 * entries look up the main window's published methods by name and call them with the manager as
 * sender. The stubs read ExtensionSlots when they fire, so the slots must be bound by then.
 */
#include "hookbridge/ProjectHooks.h"

#include "foundation/Routines.h"
#include "foundation/RuntimeData.h"
#include "hookbridge/ExtensionSlots.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/Object.h"
#include "vcl/widgets/VirtualKeys.h"

namespace {

void onCreateProjectStub(TObject* Self, TObject* Sender, const String& Title, bool& Accept) {
    ExtensionSlots.Hook_OnCreateProject(Self, Sender, Title.c_str(), &Accept);
}

void onLoadProjectStub(TObject* Self, TObject* Sender, bool& Accept) {
    ExtensionSlots.Hook_OnLoadProject(Self, Sender, &Accept);
}

void onFreeProjectStub(TObject* Self, TObject* Sender) {
    ExtensionSlots.Hook_OnFreeProject(Self, Sender);
}

/** The main window's published operation of that name, as the event type calls it. */
template <class Event>
Event mainWindowOperation(ostrel::EditorObject MainForm, const char* Name) {
    const auto* form = static_cast<const TObject*>(MainForm);
    // A null form gives an empty method, which ends in the same exception as an unpublished name.
    // A method whose signature the event type does not accept is refused too, before fromMethod
    // could make it callable.
    const TMethod method = form != nullptr ? form->publishedMethod(Name) : TMethod{};
    if (method.Code == nullptr || !Event::accepts(method)) {
        throw EInvalidOperation(String("The main window has no project operation ") + Name);
    }
    return Event::fromMethod(method);
}

void createProjectFiles(ostrel::EditorObject MainForm, ostrel::EditorObject Manager,
                        const char* GameTitle, bool* Accept) {
    // A null title becomes an empty one, but Accept is dereferenced and must point to a bool.
    mainWindowOperation<TCreateProjectEvent>(MainForm, "CreateProjectFiles")(
        static_cast<TObject*>(Manager), String(GameTitle != nullptr ? GameTitle : ""), *Accept);
}

void loadProjectData(ostrel::EditorObject MainForm, ostrel::EditorObject Manager, bool* Accept) {
    mainWindowOperation<TOpenProjectEvent>(MainForm, "LoadProjectData")(
        static_cast<TObject*>(Manager), *Accept);
}

void freeProjectData(ostrel::EditorObject MainForm, ostrel::EditorObject Manager) {
    mainWindowOperation<TNotifyEvent>(MainForm, "FreeProjectData")(static_cast<TObject*>(Manager));
}

void clearProjectFolder() {
    ProjectFolder.clear();
}

bool shiftDown() {
    // The key state's top bit means "down now" and makes the short negative; the low bit alone
    // leaves it positive.
    return GetAsyncKeyState(VK_SHIFT) < 0;
}

} // namespace

TCreateProjectEvent CreateProjectHook(TObject* MainForm) {
    return TCreateProjectEvent(&onCreateProjectStub, MainForm);
}

TOpenProjectEvent OpenProjectHook(TObject* MainForm) {
    return TOpenProjectEvent(&onLoadProjectStub, MainForm);
}

TNotifyEvent CloseProjectHook(TObject* MainForm) {
    return TNotifyEvent(&onFreeProjectStub, MainForm);
}

void RenameProjectStub(const String& Folder, const String& Title) {
    // The folder is converted to UTF-8 for the library, while the title goes in its own bytes.
    ExtensionSlots.OnRenameProject(utf8FromAnsi(Folder).c_str(), Title.c_str());
    WriteGameTitle(Folder, Title);
}

void AddProjectOperations(ostrel::EditorHost& Host) {
    Host.CreateProjectFiles = &createProjectFiles;
    Host.LoadProjectData = &loadProjectData;
    Host.FreeProjectData = &freeProjectData;
    Host.ClearProjectFolder = &clearProjectFolder;
    Host.ShiftDown = &shiftDown;
}
