#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace basekit {

/** How one material of the Basekit is made: its folder, its name and the writer of its file. */
struct MaterialMaker {
    std::string_view folder;
    std::string_view name;
    /** Writes the material to the path (folder, name and extension already joined). */
    std::function<void(const std::string& path)> write;
};

/** Every material the generator can make. */
std::vector<MaterialMaker> materialMakers();

} // namespace basekit
