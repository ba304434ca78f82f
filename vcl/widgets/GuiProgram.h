#pragma once

#include <memory>

class QApplication;

namespace vcl {

/**
 * The windowing of a program: made first thing in main, so that message boxes can show before
 * anything else runs (the editor's start-up loader needs them), and dropped last, after the
 * application object (DoneApplication). Prepares the pixel-exact layouts on the way.
 */
class GuiProgram {
public:
    GuiProgram(int& argc, char** argv);
    ~GuiProgram();
    GuiProgram(const GuiProgram&) = delete;
    GuiProgram& operator=(const GuiProgram&) = delete;

private:
    std::unique_ptr<QApplication> application_;
};

} // namespace vcl
