// The editor program.

#include "shell/VorneditProgram.h"
#include "vcl/widgets/GuiProgram.h"

int main(int argc, char** argv) {
    // Built first and destroyed last, so it outlives the whole editor run.
    vcl::GuiProgram program(argc, argv);
    return RunVorneditProgram();
}
