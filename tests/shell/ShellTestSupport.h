#pragma once

#include "OwnedObject.h"
#include "ScratchFolder.h"
#include "shell/DataUnit.h"
#include "shell/MainUnit.h"
#include "vcl/core/SystemTypes.h"

#include <gtest/gtest.h>
#include <string>

class TAction;

namespace shell_testing {

/** The work folder the tests' editor uses (the temporary folder the platform answers). */
std::string workFolder();

/**
 * A main window made as the program makes it (the main window, then the data module), with
 * its project folders in a scratch folder; freed, data module last, when the test ends.
 */
class MainWindowTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /**
     * Makes a project in the scratch folder as a new project is made, through the main
     * window's database, map tree and map: the database file, the map tree with its root
     * (the title, UTF-8 here) and the map MAP0001 (20 x 15), the settings file with the title. Then
     * opens it through the project manager; the map tree's current map MAP0001 is loaded into
     * the open map.
     */
    void openProject(const std::string& TitleUtf8 = "试作");
    /** Gives the open map a change that is not saved yet (MAP0001 is the open map). */
    void editOpenMap();
    /** Runs the action as a user's click does: the enable rules have run (the application
     *  was idle) since the last change. */
    void runAction(TAction* Action);
    /** The project folder, with a trailing delimiter. */
    std::string projectFolder() const { return scratch.path() + "/Project1/"; }
    /** Frees the main window now (the close was accepted), as the program's end does. */
    void destroyMainWindow();

    testing_support::ScratchFolder scratch;
    Owned<TFormVekMain> main;
    Owned<TDataModule1> dataModule;

private:
    String startFolder_;
};

} // namespace shell_testing
