#pragma once

#include <string>

namespace foundation_test {

std::string readText(const std::string& path);
void writeText(const std::string& path, const std::string& bytes);
/** Makes the folder with its missing parents. */
void makeFolder(const std::string& path);

/** Removes the editor's registry key, so every setting is at its default. */
void clearEditorSettings();

/** Changes the current folder for one test and goes back afterwards. */
class CurrentFolder {
public:
    explicit CurrentFolder(const std::string& folder);
    ~CurrentFolder();
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    std::string previous_;
};

} // namespace foundation_test
