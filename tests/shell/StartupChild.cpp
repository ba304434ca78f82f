// The editor program as the start-up tests run it: the program's own run (loader, units, main
// program) with its message boxes answered and its windows reported. Everything it has to say
// goes to the file named by STARTUP_CHILD_OUTPUT, a line each:
//   box|<caption>|<text>             a message box (answered OK)
//   window|<title>                   a window that showed
//   main|<caption>|<width>|<height>  the main window, once it shows with its data module
//   ended|<exit code>                the program's run returned
// Once the main window shows, STARTUP_CHILD_THEN says what the user does:
//   close         closes the main window (the program's orderly end)
//   outofmemory   leaves an edited map's working copy in the work folder, then an allocation
//                 fails in a handler

#include "ChildOutput.h"
#include "platform/widgets/MessageBox.h"
#include "shell/DataUnit.h"
#include "shell/MainUnit.h"
#include "shell/VorneditProgram.h"
#include "vcl/core/AnsiText.h"
#include "vcl/widgets/Application.h"
#include "vcl/widgets/GuiProgram.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <new>
#include <string>

namespace {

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

void actOnMainWindow(const std::string& Then) {
    std::printf("main|%s|%d|%d\n", utf8FromAnsi(FormVekMain->Caption()).c_str(),
                FormVekMain->Width(), FormVekMain->Height());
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
