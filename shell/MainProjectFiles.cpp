// What a new project receives: its material folders, the runtime files and the database
// from the editor's templates, its title, the map tree and the first map.

#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "foundation/HelperUtils.h"
#include "foundation/Routines.h"
#include "foundation/RuntimeData.h"
#include "hookbridge/ProjectPatches.h"
#include "platform/FileCopy.h"
#include "platform/FileSystem.h"
#include "shell/MainUnit.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/FileRoutines.h"

namespace {

/** The material folders of a project, in the order they are made. */
constexpr const char* MaterialFolderNames[] = {
    "Backdrop", "Battle",        "CharSet",      "ChipSet", "FaceSet", "GameOver", "Monster",
    "Movie",    "Music",         "Panorama",     "Picture", "Sound",   "System",   "Title",
    "Battle2",  "BattleCharSet", "BattleWeapon", "Frame",   "System2"};

/** The template database and its name in a project. */
constexpr const char* DatabaseTemplateName = "Vorn_RT.ldb.dat";
constexpr const char* DatabaseFileName = "Vorn_RT.ldb";

/**
 * Copies the template database of ProgramFolder over the project's database (both names
 * matched ignoring case); false when the template is missing or the copy failed.
 */
bool copyDatabaseTemplate(const String& ProgramFolder, const String& ProjectFolder) {
    const std::string program = utf8FromAnsi(ProgramFolder);
    const std::string project = utf8FromAnsi(ProjectFolder);
    const auto source = platform::findPathCaseInsensitive(program, DatabaseTemplateName);
    if (!source) {
        return false;
    }
    const auto existing = platform::findPathCaseInsensitive(project, DatabaseFileName);
    return platform::copyFile(*source, existing ? *existing : project + DatabaseFileName);
}

} // namespace

void TFormVekMain::CreateProjectFiles(TObject* /*Sender*/, const String& Title, bool& Accept) {
    Repaint();
    const String folder = ProjectFolder;
    for (const char* name : MaterialFolderNames) {
        if (!DirectoryExists(folder + name) && !CreateDir(folder + name)) {
            Accept = false;
            return;
        }
    }
    String program;
    GetExeFolder(program);
    // Every template must arrive: a project without the runtime extension would pass for
    // one of the older product at its next open.
    if (!CopyRuntimeFilesToProject(folder, program) || !copyDatabaseTemplate(program, folder)) {
        Accept = false;
        return;
    }
    Accept = true;

    WriteGameTitle(folder, Title);
    MapTree->ClearTree();
    TVekMapTreeItem* root = MapTree->AddMap(0, 0);
    root->ItemType = mtRoot;
    root->Depth = 0;
    root->Name = Title;
    MapTree->CurrentMapID = 0;
    MapTree->SaveToFile();
    TVekMapTreeItem* first = MapTree->AddMap(0, 1);
    first->ItemType = mtMap;
    first->Name = "MAP0001";
    first->MusicMode = 1;
    first->BackdropMode = 1;
    first->TeleportMode = 1;
    first->EscapeMode = 1;
    first->SaveMode = 1;
    first->EncounterSteps = 25;
    first->Modified = 1;
    Map->Clear();
    Map->SetWidth(100);
    Map->SetHeight(100);
    Map->SaveToTemp(1);
    MapTree->CurrentMapID = 1;
    MapTree->SaveToFile();
}
