// A stand-in for the editor program in the loader's tests: its start-up loader runs against
// whatever library lies beside it. Everything it has to say goes to the file named by
// LOADER_CHILD_OUTPUT, a line each:
//   box|<caption>|<icon>|<owner or none>|<text>   a message box (answered OK)
//   editor initialised                           the loader returned
//   work folder|<path>                           the temporary folder the editor now uses
//   ink|<count>                                  pixels a canvas text drew after the loader
//   class lookup|<made>|<other>|<caption>        the module found for a class the library's
//                                                script made and for another class made at
//                                                run time (program or none), and the caption
//                                                the made form read from its resource
//   help|<shown>                                 the help contents of the file named by
//                                                LOADER_CHILD_HELP, asked through the
//                                                system's help entry (1 shown, 0 not)
//   ended                                        the library was told the program ends
// LOADER_CHILD_MODE sets the start-up mode; LOADER_CHILD_WAIT_FOR names a file whose
// appearance lets the program end.

#include "ChildOutput.h"
#include "hookbridge/ExtensionSlots.h"
#include "hookbridge/StartupLoader.h"
#include "platform/SystemEntries.h"
#include "platform/widgets/MessageBox.h"
#include "vcl/core/ClassRecord.h"
#include "vcl/core/ClassRegistry.h"
#include "vcl/core/FormResources.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/widgets/Form.h"
#include "vcl/widgets/GuiProgram.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace {

int inkOfCanvasText() {
    TBitmap bitmap;
    bitmap.SetWidth(80);
    bitmap.SetHeight(20);
    bitmap.Canvas()->Brush()->SetColor(clWhite);
    bitmap.Canvas()->FillRect(Rect(0, 0, 80, 20));
    bitmap.Canvas()->Font()->SetColor(clBlack);
    bitmap.Canvas()->TextOut(2, 2, "Hello");
    int ink = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 80; ++x) {
            ink += bitmap.Canvas()->Pixels(x, y) == clBlack ? 1 : 0;
        }
    }
    return ink;
}

const char* moduleName(HINSTANCE Module) {
    return Module == MainInstance() ? "program" : Module == nullptr ? "none" : "other";
}

// A form class as the library's script makes them (unit MerelFakeUnit), with a form
// resource of the program, and a class made at run time by anyone else.
std::string classLookup() {
    static const char text[] = "object FormLoaderMade: TFormLoaderMade\n"
                               "  Caption = 'Made'\n"
                               "end\n";
    registerFormResource("TFormLoaderMade", "TFormLoaderMade.form", text);
    const TClass made =
        TClassRecord::createClass("TFormLoaderMade", TForm::classRecord(), 0, "MerelFakeUnit");
    const TClass other =
        TClassRecord::createClass("TFormLoaderOther", TForm::classRecord(), 0, "Elsewhere");
    std::unique_ptr<TObject> form(made->Create(nullptr));
    return std::string(moduleName(FindClassHInstance(made))) + "|" +
           moduleName(FindClassHInstance(other)) + "|" + static_cast<TForm*>(form.get())->Caption();
}

} // namespace

int main(int argc, char** argv) {
    testing_support::sendOutputToFileOf("LOADER_CHILD_OUTPUT");
    vcl::GuiProgram program(argc, argv);
    platform::setMessageBoxResponder([](const platform::MessageBoxRequest& box) {
        std::printf("box|%s|%d|%s|%s\n", box.caption.c_str(), static_cast<int>(box.icon),
                    box.owner != nullptr ? "owner" : "none", box.text.c_str());
        return static_cast<int>(platform::IDOK);
    });
    if (const char* mode = std::getenv("LOADER_CHILD_MODE")) {
        ExtensionSlots.StartupMode = std::atoi(mode);
    }

    LoadExtensionLibrary();
    std::printf("editor initialised\n");
    std::printf("work folder|%s\n", platform::tempPath().c_str());
    std::printf("ink|%d\n", inkOfCanvasText());
    std::printf("class lookup|%s\n", classLookup().c_str());
    if (const char* help = std::getenv("LOADER_CHILD_HELP")) {
        std::printf("help|%d\n",
                    platform::showHelp(nullptr, help, platform::HelpFinder, 0) ? 1 : 0);
    }
    if (const char* until = std::getenv("LOADER_CHILD_WAIT_FOR")) {
        while (!std::filesystem::exists(until)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    ShutdownExtensionLibrary();
    std::printf("ended\n");
    return 0;
}
