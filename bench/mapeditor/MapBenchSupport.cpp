/*
 * Gives a benchmark program its surroundings: an offscreen Qt application with throwaway settings,
 * a host window fitted to a requested view size, and a CPU clock. runMapBenchmarks drives the run,
 * and its order matters: the environment is set before Qt starts, and resources and classes are
 * registered before MakeViews builds anything. A view built there can be passed to dockViewAt,
 * which needs the application running because it shows windows and measures them.
 */
#include "MapBenchSupport.h"

#include "FormResources_questloom_foundation.h"
#include "FormResources_questloom_mapeditor.h"
#include "PictureResources_questloom_data.h"
#include "PictureResources_questloom_foundation.h"
#include "data/EditorMode.h"
#include "foundation/FoundationClasses.h"
#include "mapeditor/MapViewer.h"
#include "vcl/widgets/Application.h"
#include "vcl/widgets/Form.h"

#include <QApplication>

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

void dockViewAt(TForm* Host, TFormMapViewer* View, int Width, int Height) {
    Host->SetBorderStyle(bsNone);
    View->SetParent(Host);
    View->SetAlign(alClient);
    Host->SetBounds(0, 0, Width + 40, Height + 40);
    View->Show();
    Host->Show();
    // The frame's client area without its border and scroll bars.
    const int borderX = View->MapFrame->Width() - View->MapFrame->ClientWidth();
    // The first, 40 pixels larger, layout exists only to be measured. If the frame is then 1640
    // wide with a client width of 1620, borderX is 20, and a 1600 pixel view gets a host 1620
    // wide.
    const int borderY = View->MapFrame->Height() - View->MapFrame->ClientHeight();
    Host->SetBounds(0, 0, Width + borderX, Height + borderY);
    View->MapOpened();
}

int runMapBenchmarks(int argc, char** argv, const char* SettingsName,
                     const std::function<void()>& MakeViews,
                     const std::function<void()>& DropViews) {
    // The final 0 keeps a platform the caller has already chosen.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    std::string settings =
        std::string(std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : "/tmp") + "/" +
        SettingsName + ".XXXXXX";
    // mkdtemp replaces the XXXXXX inside the string itself, so settings afterwards names the real
    // folder for XDG_CONFIG_HOME and for remove_all.
    if (mkdtemp(settings.data()) != nullptr) {
        setenv("XDG_CONFIG_HOME", settings.c_str(), 1);
    }
    QApplication qt(argc, argv);
    registerFormResources_questloom_foundation();
    registerFormResources_questloom_mapeditor();
    registerPictureResources_questloom_foundation();
    registerPictureResources_questloom_data();
    RegisterFoundationClasses();
    SetEditorModeQuery([] { return true; });
    Application->Initialize();
    benchmark::Initialize(&argc, argv);
    MakeViews();
    benchmark::RunSpecifiedBenchmarks();
    DropViews();
    benchmark::Shutdown();
    DoneApplication();
    // With an error code passed, a folder that can't be removed raises no exception.
    std::error_code ignored;
    std::filesystem::remove_all(settings, ignored);
    return 0;
}
