/*
 * Brings the editor's units up, decides whether the editor may start, runs its windows and takes
 * the units down again. InitializeEditorUnits has to run before VorneditMain, whose start-up
 * checks and forms rely on the settings, the archiver binding and the registered resources.
 * FinalizeEditorUnits comes last, once VorneditMain has destroyed the forms.
 */
#include "shell/VorneditMain.h"

#include "FormResources_questloom_eventcommands.h"
#include "FormResources_questloom_foundation.h"
#include "FormResources_questloom_mapeditor.h"
#include "FormResources_questloom_shell.h"
#include "PictureResources_questloom_data.h"
#include "PictureResources_questloom_editor_pictures.h"
#include "PictureResources_questloom_foundation.h"
#include "data/EditorMode.h"
#include "data/views/ScreenBusyCursor.h"
#include "eventeditor/EventManagerDialogs.h"
#include "foundation/FoundationClasses.h"
#include "foundation/HelperUtils.h"
#include "foundation/RuntimeData.h"
#include "mapeditor/MapShipPos.h"
#include "media/LumeoPng.h"
#include "media/LumeoXyz.h"
#include "platform/Trace.h"
#include "platform/widgets/MessageBox.h"
#include "shell/DataUnit.h"
#include "shell/MainUnit.h"
#include "shell/ShellConsts.h"
#include "shell/Splash.h"
#include "vcl/core/AnsiText.h"
#include "vcl/widgets/Application.h"
#include "vcl/widgets/Screen.h"
#include "vcl/widgets/SystemMetrics.h"

namespace {

bool runsAsEditor() {
    // The existence test comes first, so the answer is false instead of a reach through
    // Application when there is no application object.
    return Application.exists() && Application->Tag() == 666;
}

/** The map-event manager's vehicle chooser: the kind chosen, 0 when cancelled. */
Integer chooseVehicle(TComponent* Owner) {
    Integer kind = 0;
    return ChooseVehicleKind(Owner, kind) ? kind : 0;
}

} // namespace

void InitializeEditorUnits() {
    InitializeRuntimeData();
    InitializeHelperUtils();
    initializeLumeoPng();
    initializeLumeoXyz();
    RegisterFoundationClasses();
    registerFormResources_questloom_foundation();
    registerFormResources_questloom_mapeditor();
    registerFormResources_questloom_eventcommands();
    registerFormResources_questloom_shell();
    registerPictureResources_questloom_foundation();
    registerPictureResources_questloom_data();
    registerPictureResources_questloom_editor_pictures();
    SetEditorModeQuery(&runsAsEditor);
    BindScreenBusyCursor();
    BindVehicleChooser(&chooseVehicle);
}

bool DisplayIsSufficient(int Planes, int BitsPerPixel, int Width, int Height) {
    // All the bounds are inclusive: 1 plane of 16 bits gives 16 and passes at exactly 800 x 600,
    // while 4 planes of 1 bit give 4 and fail.
    return Planes * BitsPerPixel >= 16 && Width >= 800 && Height >= 600;
}

const char* StartupRefusal() {
    if (!DisplayIsSufficient(GetScreenDeviceCaps(PLANES), GetScreenDeviceCaps(BITSPIXEL),
                             Screen->Width(), Screen->Height())) {
        return SDisplayTooPoor;
    }
    String basekit;
    GetBasekitPath(basekit);
    if (basekit.empty()) {
        return SBasekitMissing;
    }
    if (UnlhaLibrary == nullptr) {
        return SArchiverMissing;
    }
    return nullptr;
}

int VorneditMain() {
    // No single-instance check: several editors may run at once, each on its own work folder.
    if (const char* refusal = StartupRefusal()) {
        platform::showMessageBox(refusal, SProductTitle, platform::MB_OK);
        return 0;
    }
    Application->Initialize();
    Application->SetTitle(ansiFromUtf8(SProductTitle));
    FormSplash = TFormSplash::Create(nullptr);
    FormSplash->Show();
    // Paints the splash at once; the message loop starts only in Run, so the window could
    // otherwise stay blank while the main form is built.
    FormSplash->Update();
    // The first form made through CreateForm becomes the application's main form, which is why the
    // splash is made with Create and has to be deleted by hand below.
    Application->CreateForm(FormVekMain);
    Application->CreateForm(DataModule1);
    platform::trace("Vornedit: the main window shows");
    Application->Run();

    // The forms end before the units and the extension library do.
    delete FormSplash;
    FormSplash = nullptr;
    DoneApplication();
    FormVekMain = nullptr;
    DataModule1 = nullptr;
    return 0;
}

void FinalizeEditorUnits() {
    // Unbound first, so the chooser can no longer be called while the units end.
    BindVehicleChooser(nullptr);
    FinalizeHelperUtils();
    FinalizeRuntimeData();
}
