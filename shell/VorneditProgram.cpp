#include "shell/VorneditProgram.h"

#include "hookbridge/ExtensionSlots.h"
#include "hookbridge/StartupLoader.h"
#include "shell/MainUnit.h"
#include "shell/VorneditMain.h"

int RunVorneditProgram() {
    LoadExtensionLibrary();
    SetShowInExplorerEntry([] { ExtensionSlots.ShowInExplorer(); });
    InitializeEditorUnits();
    const int exitCode = VorneditMain();
    if (!KeepWorkFolderAtExit()) {
        ShutdownExtensionLibrary();
    }
    FinalizeEditorUnits();
    return exitCode;
}
