// The editor program: its start-up loader binds the extension library before anything of
// the editor runs, and the library deletes its work folder before the editor's units end.

#include "hookbridge/StartupLoader.h"
#include "shell/VorneditMain.h"
#include "vcl/widgets/GuiProgram.h"

int main(int argc, char** argv) {
    vcl::GuiProgram program(argc, argv);
    LoadExtensionLibrary();
    InitializeEditorUnits();
    const int exitCode = VorneditMain();
    ShutdownExtensionLibrary();
    FinalizeEditorUnits();
    return exitCode;
}
