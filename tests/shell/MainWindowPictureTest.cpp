// A picture of the main window with a project open, as a user sees it: kept as a test
// artefact (artefacts/main-window.png in the build folder) for a person to look at.

#include "ShellTestSupport.h"
#include "WidgetInput.h"
#include "foundation/MenuButton.h"
#include "shell/DataUnit.h"
#include "shell/MainUnit.h"
#include "vcl/core/AnsiText.h"
#include "vcl/widgets/Application.h"
#include "vcl/widgets/Screenshot.h"
#include "vcl/widgets/StatusBar.h"
#include "vcl/widgets/ToolBar.h"

#include <QImage>

#include <climits>
#include <filesystem>

namespace {

using shell_testing::MainWindowTest;

TEST_F(MainWindowTest, APictureOfTheWindowWithAProjectOpen) {
    openProject();
    main->Show();
    processEvents();
    Application->Idle();
    // The mouse rests on the upper-layer button: its long hint goes to the status bar.
    auto* button = static_cast<TMenuButton*>(main->FindComponent("MenuButton8"));
    ASSERT_NE(button, nullptr);
    input::move(main->ToolBar1, button->Left() + 8, button->Top() + 8);
    processEvents();
    main->ShowCursorCell(3, 4);
    processEvents();

    const std::string folder = QUESTLOOM_ARTEFACT_DIR;
    std::filesystem::create_directories(folder);
    const std::string file = folder + "/main-window.png";
    SaveWindowImage(main.get(), file);
    QImage picture(QString::fromStdString(file));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.width(), main->ClientWidth());
}

} // namespace
