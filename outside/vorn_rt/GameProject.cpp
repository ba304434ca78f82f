/*
 * Loads a project and answers for its starting variables. The folder is set first because the
 * database path is built from it, and the variables are sized last, from the count the loaded
 * database gives.
 */
#include "outside/vorn_rt/GameProject.h"

#include "data/DataBaseObj.h"
#include "data/LD_Variable.h"
#include "foundation/HelperUtils.h"
#include "foundation/Routines.h"
#include "foundation/RuntimeData.h"
#include "vcl/core/AnsiText.h"

#include <filesystem>

namespace vornrt {

GameProject::GameProject(const String& Folder) : database_(std::make_unique<TVekDataBase>()) {
    ProjectFolder = AddPathDelimiter(Folder);
    database_->LoadFromFile(resolvePathCase(ProjectFolder + DataBaseFileName));
    mapTree_.LoadFromFile();
    ReadGameTitle(ProjectFolder, gameTitle_);
    // A new game starts with every variable at 0.
    variables_.assign(size_t(std::max<Integer>(VekVariable->Count(), 0)), 0);
}

// ProjectFolder is shared state that outlives this object, so it is emptied here.
GameProject::~GameProject() {
    ProjectFolder.clear();
}

int32_t GameProject::variable(int32_t Id) const {
    if (Id < 1 || size_t(Id) > variables_.size()) {
        return 0;
    }
    // Ids start at 1 and the storage at 0: Id 5 reads element 4.
    return variables_[size_t(Id - 1)];
}

String currentFolder() {
    std::error_code error;
    // With an error code a failure yields an empty path instead of an exception.
    const std::filesystem::path path = std::filesystem::current_path(error);
    return AddPathDelimiter(ansiFromUtf8(path.string()));
}

} // namespace vornrt
