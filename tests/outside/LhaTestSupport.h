#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace lhatest {

/** A fresh folder under TMPDIR, removed with everything in it at the end of the test. */
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    /** path() + "/" + name */
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

using Bytes = std::vector<uint8_t>;

void writeFile(const std::string& path, const Bytes& bytes);
void writeFile(const std::string& path, const std::string& text);
Bytes readFile(const std::string& path);
std::string readText(const std::string& path);

Bytes randomBytes(size_t size, uint32_t seed);
/** Text with a small vocabulary, which packs well. */
Bytes textBytes(size_t size, uint32_t seed);

/** Every file and folder below `folder`: relative path to content, "<folder>" for folders. */
std::map<std::string, std::string> treeOf(const std::string& folder);

/** The 19 material folder names of a project, in the order the packer lists them. */
extern const std::vector<std::string> kMaterialFolders;

/**
 * Fills `root` like a project: every material folder (some left empty), empty files,
 * small files, incompressible ones, a 1 MB text, a nested folder, names with blanks,
 * map files and an executable program file.
 */
void makeProjectTree(const std::string& root, uint32_t seed);

/** Result of one Unlha call through the built library. */
struct UnlhaResult {
    int code = 0;
    std::string output;
};

/** Calls Unlha of UNLHA32.DLL, loaded with dlopen by its path as the editor does. */
UnlhaResult callUnlha(const std::string& commandLine);
/** The loaded library's handle. */
void* unlhaLibrary();

/** A program's exit code and standard output (with standard error). */
struct ToolResult {
    int exitCode = -1;
    std::string output;
};

/** Runs a program with arguments in a folder (no shell), feeding it no input. */
ToolResult runTool(const std::vector<std::string>& arguments, const std::string& folder);

/** Quotes for the command line of Unlha. */
std::string q(const std::string& argument);

} // namespace lhatest
