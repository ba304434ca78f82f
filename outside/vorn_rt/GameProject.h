#pragma once

#include "data/LD_MapTree.h"
#include "vcl/core/SystemTypes.h"

#include <memory>
#include <vector>

class TVekDataBase;

namespace vornrt {

/**
 * The game the player plays: the project folder it was started in, with its database
 * (Vorn_RT.ldb), map tree (Vorn_RT.lmt), game title (Vorn_RT.ini) and the game variables of a
 * new game. Materials are looked up in the folder and then in Basekit. File names are matched
 * ignoring case.
 */
class GameProject {
public:
    /**
     * Reads the project in Folder (with a trailing delimiter), which becomes the project
     * folder of the material lookup. Raises the data model's exception when the database or
     * the map tree cannot be read.
     */
    explicit GameProject(const String& Folder);
    ~GameProject();
    GameProject(const GameProject&) = delete;
    GameProject& operator=(const GameProject&) = delete;

    TVekMapTree& mapTree() { return mapTree_; }
    const String& gameTitle() const { return gameTitle_; }

    /** The value of variable Id (1 .. the database's count); 0 for any other Id. */
    int32_t variable(int32_t Id) const;

private:
    std::unique_ptr<TVekDataBase> database_;
    TVekMapTree mapTree_;
    String gameTitle_;
    std::vector<int32_t> variables_;
};

/** The current folder with a trailing delimiter (ANSI). */
String currentFolder();

} // namespace vornrt
