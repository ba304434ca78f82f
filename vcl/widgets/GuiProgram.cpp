/*
 * Creates Qt's application object after PrepareApplication and runs DoneApplication while that
 * object still exists.
 */
#include "vcl/widgets/GuiProgram.h"

#include "vcl/widgets/Application.h"

#include <QApplication>

namespace vcl {

GuiProgram::GuiProgram(int& argc, char** argv) {
    PrepareApplication();
    application_ = std::make_unique<QApplication>(argc, argv);
}

GuiProgram::~GuiProgram() {
    DoneApplication();
}

} // namespace vcl
