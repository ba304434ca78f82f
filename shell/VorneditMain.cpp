#include "shell/VorneditMain.h"

#include "FormResources_questloom_foundation.h"
#include "foundation/FoundationClasses.h"
#include "foundation/HelperUtils.h"
#include "foundation/RuntimeData.h"
#include "media/LumeoPng.h"
#include "media/LumeoXyz.h"
#include "vcl/widgets/Application.h"

#include <cstdio>

void InitializeEditorUnits() {
    InitializeHelperUtils();
    InitializeRuntimeData();
    initializeLumeoPng();
    initializeLumeoXyz();
    RegisterFoundationClasses();
    registerFormResources_questloom_foundation();
}

int VorneditMain() {
    Application->Initialize();
    // The main window is not built yet: the program ends after its start-up.
    std::puts("Vornedit: start-up complete (extension library bound, work folder ready); "
              "there is no main window yet.");
    return 0;
}

void FinalizeEditorUnits() {
    FinalizeHelperUtils();
}
