// The editor program as the start-up tests run it: the program's own run (loader, units, main
// program) with its message boxes answered and its windows reported. Everything it has to say
// goes to the file named by STARTUP_CHILD_OUTPUT, a line each:
//   box|<caption>|<text>             a message box (answered OK)
//   window|<title>                   a window that showed
//   main|<caption>|<width>|<height>  the main window, once it shows with its data module
//   ended|<exit code>                the program's run returned
// Once the main window shows, STARTUP_CHILD_THEN says what the user does, steps separated
// by ';':
//   close         closes the main window (the program's orderly end)
//   outofmemory   leaves an edited map's working copy in the work folder, then an allocation
//                 fails in a handler
//   create:NAME   makes the folder and the project NAME (title "Quest") as the new-project
//                 command does
//   open:NAME     opens the project NAME of the base folder as the open command does
//   closeproject  closes the open project
//   explore       runs the command that shows the project folder
//   report        writes project|<1 when a project is open, else 0>|<ProjectFolder>
//   title         writes title|<the main window's caption>|<the application's title>
//   touch:FILE    makes the file;  wait:FILE  waits until the file is there
// A project step that fails writes error|<message>.

#include "ChildOutput.h"
#include "foundation/RuntimeData.h"
#include "platform/widgets/MessageBox.h"
#include "shell/DataUnit.h"
#include "shell/MainUnit.h"
#include "shell/VorneditProgram.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/FileRoutines.h"
#include "vcl/widgets/ActionList.h"
#include "vcl/widgets/Application.h"
#include "vcl/widgets/GuiProgram.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <thread>

namespace {

void actOnEnd(const std::string& Then);

class WindowReporter : public QObject {
protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        auto* widget = qobject_cast<QWidget*>(Watched);
        if (Event->type() == QEvent::Show && widget != nullptr && widget->isWindow()) {
            std::printf("window|%s\n", widget->windowTitle().toUtf8().constData());
        }
        return false;
    }
};

void runProjectStep(const std::string& Step) {
    const size_t colon = Step.find(':');
    const std::string command = Step.substr(0, colon);
    const std::string argument = colon == std::string::npos ? "" : Step.substr(colon + 1);
    TProjectManager* manager = FormVekMain->ProjectManager;
    try {
        if (command == "create") {
            // The new-project dialog makes the folder, then the manager the project.
            CreateDir(ProjectBaseFolder() + ansiFromUtf8(argument));
            manager->CreateProject(ansiFromUtf8(argument), "Quest");
        } else if (command == "open") {
            manager->OpenProject(ansiFromUtf8(argument));
        } else if (command == "closeproject") {
            manager->CloseProject();
        } else if (command == "explore") {
            FormVekMain->Action_ShowInExplorer->Execute();
        } else if (command == "report") {
            std::printf("project|%d|%s\n", manager->Opened ? 1 : 0,
                        utf8FromAnsi(ProjectFolder).c_str());
        } else if (command == "title") {
            std::printf("title|%s|%s\n", utf8FromAnsi(FormVekMain->Caption()).c_str(),
                        utf8FromAnsi(Application->Title()).c_str());
        } else if (command == "touch") {
            std::ofstream(argument) << "";
        } else if (command == "wait") {
            while (!std::filesystem::exists(argument)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
    } catch (const Exception& E) {
        std::printf("error|%s\n", utf8FromAnsi(E.Message()).c_str());
    }
    std::fflush(stdout);
}

void actOnMainWindow(const std::string& Then) {
    std::printf("main|%s|%d|%d\n", utf8FromAnsi(FormVekMain->Caption()).c_str(),
                FormVekMain->Width(), FormVekMain->Height());
    std::istringstream steps(Then);
    for (std::string step; std::getline(steps, step, ';');) {
        if (step == "close" || step == "outofmemory") {
            actOnEnd(step);
            return;
        }
        runProjectStep(step);
    }
}

void actOnEnd(const std::string& Then) {
    if (Then == "close") {
        FormVekMain->Close();
    } else if (Then == "outofmemory") {
        const std::string copy = utf8FromAnsi(FormVekMain->TempMapFolder) + "/Map0001.lmu";
        std::ofstream(copy) << "an edited map";
        std::printf("working copy|%s\n", copy.c_str());
        try {
            throw std::bad_alloc();
        } catch (...) {
            Application->HandleException(FormVekMain);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    testing_support::sendOutputToFileOf("STARTUP_CHILD_OUTPUT");
    vcl::GuiProgram program(argc, argv);
    platform::setMessageBoxResponder([](const platform::MessageBoxRequest& box) {
        std::printf("box|%s|%s\n", box.caption.c_str(), box.text.c_str());
        return static_cast<int>(platform::IDOK);
    });
    WindowReporter reporter;
    qApp->installEventFilter(&reporter);

    const char* then = std::getenv("STARTUP_CHILD_THEN");
    const std::string action = then != nullptr ? then : "";
    QTimer watcher;
    watcher.setInterval(20);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (FormVekMain != nullptr && DataModule1 != nullptr && FormVekMain->Showing()) {
            watcher.stop();
            actOnMainWindow(action);
        }
    });
    watcher.start();

    const int exitCode = RunVorneditProgram();
    std::printf("ended|%d\n", exitCode);
    return exitCode;
}
