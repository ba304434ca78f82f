#include "shell/VorneditProgram.h"

#include "hookbridge/ExtensionSlots.h"
#include "hookbridge/ProjectHooks.h"
#include "hookbridge/StartupLoader.h"
#include "shell/MainUnit.h"
#include "shell/ProjRename.h"
#include "shell/VorneditMain.h"

int RunVorneditProgram() {
    LoadExtensionLibrary();
    SetShowInExplorerEntry([] { ExtensionSlots.ShowInExplorer(); });
    // The project manager's events and the rename go through the extension library, which
    // checks, locks and marks the project around the main window's own operations.
    SetProjectEventsSource([](TFormVekMain* MainForm) {
        return TProjectEvents{CreateProjectHook(MainForm), OpenProjectHook(MainForm),
                              CloseProjectHook(MainForm)};
    });
    SetRenameProjectEntry(&RenameProjectStub);
    InitializeEditorUnits();
    const int exitCode = VorneditMain();
    if (!KeepWorkFolderAtExit()) {
        ShutdownExtensionLibrary();
    }
    FinalizeEditorUnits();
    return exitCode;
}
