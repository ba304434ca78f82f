/*
 * Stands up the main window and data module that a MainWindowTest works on, and publishes both
 * through the globals FormVekMain and DataModule1. The open project is global state too
 * (ProjectFolder, the base path, the opened folder), so SetUp and TearDown reset it around each
 * test. A test calls openProject before editOpenMap, as the latter edits whatever map is open.
 */
#include "ShellTestSupport.h"

#include "data/DataBaseObj.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "foundation/HelperUtils.h"
#include "foundation/Routines.h"
#include "foundation/RuntimeData.h"
#include "shell/DataUnit.h"
#include "shell/MainUnit.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/FileRoutines.h"
#include "vcl/widgets/ActionList.h"
#include "vcl/widgets/Application.h"

#include <filesystem>

namespace shell_testing {

std::string workFolder() {
    String folder;
    GetTempFolder(folder);
    return folder;
}

void MainWindowTest::SetUp() {
    // Projects live in the scratch folder, and no project of an earlier test reopens.
    startFolder_ = GetCurrentDir();
    // The trailing slash matters: projectFolder() is this path plus "Project1/", so the files
    // openProject writes lie where the manager looks for "Project1".
    SetProjectBasePath(ansiFromUtf8(scratch.path() + "/"));
    SetOpenedProjectFolder(String());
    main.reset(TFormVekMain::Create(nullptr));
    FormVekMain = main.get();
    dataModule.reset(TDataModule1::Create(nullptr));
    DataModule1 = dataModule.get();
}

void MainWindowTest::TearDown() {
    destroyMainWindow();
    dataModule.reset();
    DataModule1 = nullptr;
    ProjectFolder.clear();
    SetCurrentDir(startFolder_);
}

void MainWindowTest::destroyMainWindow() {
    main.reset();
    FormVekMain = nullptr;
}

void MainWindowTest::openProject(const std::string& TitleUtf8) {
    const String Title = ansiFromUtf8(TitleUtf8);
    std::filesystem::create_directories(projectFolder());
    ProjectFolder = projectFolder();
    DataBase->SaveToFile(ProjectFolder + DataBaseFileName);
    WriteGameTitle(ProjectFolder, Title);

    TVekMapTree* tree = main->MapTree;
    tree->ClearTree();
    TVekMapTreeItem* root = tree->AddMap(0, 0);
    root->ItemType = mtRoot;
    root->Depth = 0;
    root->Name = Title;
    tree->CurrentMapID = 0;
    tree->SaveToFile();
    // AddMap takes the parent's ID, then the new one: root 0, and under it map 1, the number also
    // given to SaveToTemp and CurrentMapID.
    TVekMapTreeItem* map = tree->AddMap(0, 1);
    map->ItemType = mtMap;
    map->Name = "MAP0001";
    map->Modified = 1;
    main->Map->Clear();
    main->Map->SaveToTemp(1);
    tree->CurrentMapID = 1;
    tree->SaveToFile();

    // Cleared so that the manager opens the project from a state with none open.
    ProjectFolder.clear();
    main->ProjectManager->OpenProject("Project1");
    ASSERT_TRUE(main->ProjectManager->Opened);
}

void MainWindowTest::runAction(TAction* Action) {
    Application->Idle();
    Action->Execute();
}

void MainWindowTest::editOpenMap() {
    TVekMap* map = main->Map;
    map->LowerLayer.SetChip(3, 4, 5010);
    map->Modified = 1;
}

} // namespace shell_testing
