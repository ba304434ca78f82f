// Writes the Basekit: every material of BasekitContents.h into its material folder. The new
// folder is made beside the old one and put in its place at the end, so a failed run leaves
// the previous Basekit as it was.
//   basekit_generator <Basekit folder>

#include "basekit/BasekitContents.h"
#include "basekit/materials/MaterialCatalogue.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: basekit_generator <Basekit folder>\n";
        return 2;
    }
    const fs::path target = argv[1];
    const fs::path building = target.string() + ".new";
    try {
        std::map<std::pair<std::string, std::string>, basekit::MaterialMaker> makers;
        for (auto& maker : basekit::materialMakers()) {
            makers.emplace(std::pair{std::string(maker.folder), std::string(maker.name)}, maker);
        }
        fs::remove_all(building);
        int missing = 0;
        for (const auto& folder : basekit::contents::folders) {
            const fs::path folderPath = building / std::string(folder.name);
            fs::create_directories(folderPath);
            for (std::string_view name : folder.materials) {
                const auto found = makers.find({std::string(folder.name), std::string(name)});
                if (found == makers.end()) {
                    std::cerr << "basekit_generator: no maker for " << folder.name << "/" << name
                              << "\n";
                    ++missing;
                    continue;
                }
                found->second.write(
                    (folderPath / (std::string(name) + std::string(folder.extension))).string());
                makers.erase(found);
            }
        }
        for (const auto& [key, maker] : makers) {
            std::cerr << "basekit_generator: " << key.first << "/" << key.second
                      << " is made but not listed\n";
            ++missing;
        }
        if (missing > 0) {
            return 1;
        }
        fs::remove_all(target);
        fs::rename(building, target);
    } catch (const std::exception& error) {
        std::cerr << "basekit_generator: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
