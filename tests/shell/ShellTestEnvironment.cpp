// Starts the editor's units and the application object for the tests of the main window, with
// the settings and the work folder in folders of this test program alone (tests run side by
// side), and ends them as the program does.

#include "ScratchFolder.h"
#include "platform/SystemEntries.h"
#include "shell/ShellConsts.h"
#include "shell/VorneditMain.h"
#include "vcl/core/AnsiText.h"
#include "vcl/widgets/Application.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace {

class ShellEnvironment : public testing::Environment {
public:
    void SetUp() override {
        scratch_ = std::make_unique<testing_support::ScratchFolder>();
        setenv("XDG_CONFIG_HOME", scratch_->file("config").c_str(), 1);
        setenv("XDG_DATA_HOME", scratch_->file("data").c_str(), 1);
        const std::string work = scratch_->file("work") + "/";
        std::filesystem::create_directories(work);
        platform::setTempPathHandler([work] { return work; });
        InitializeEditorUnits();
        Application->Initialize();
        Application->SetTitle(ansiFromUtf8(SProductTitle));
    }
    void TearDown() override {
        DoneApplication();
        FinalizeEditorUnits();
        platform::setTempPathHandler({});
        scratch_.reset();
    }

private:
    std::unique_ptr<testing_support::ScratchFolder> scratch_;
};

const testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new ShellEnvironment);

} // namespace
