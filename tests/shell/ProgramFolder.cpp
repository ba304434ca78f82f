#include "ProgramFolder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace shell_testing {

// The error_code overload keeps a refused link, such as one across file systems, from throwing;
// the fallback copy throws if it fails too. A linked file shares its bytes with From, so writing
// into it in place changes the built original.
void placeFile(const std::string& From, const std::string& To) {
    std::error_code error;
    fs::create_hard_link(From, To, error);
    if (error) {
        fs::copy_file(From, To);
    }
}

Lines readLines(const std::string& Path) {
    Lines lines;
    // A file that cannot be opened gives no lines, just as an empty one does.
    std::ifstream in(Path);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

bool hasLine(const Lines& All, const std::string& Line) {
    return std::find(All.begin(), All.end(), Line) != All.end();
}

Lines linesStartingWith(const Lines& All, const std::string& Prefix) {
    Lines found;
    for (const std::string& line : All) {
        // Searching backwards from position 0 can match only at the start of the line.
        if (line.rfind(Prefix, 0) == 0) {
            found.push_back(line);
        }
    }
    return found;
}

ProgramFolder::ProgramFolder(Companions With) {
    placeFile(STARTUP_CHILD, scratch_.file("vornedit"));
    placeFile(OSTREL_LIBRARY, scratch_.file("Ostrel.dll"));
    if (With.archiver) {
        placeFile(ARCHIVER_LIBRARY, scratch_.file("UNLHA32.DLL"));
    }
    if (With.basekit) {
        fs::create_directories(scratch_.file("Basekit"));
    }
    if (With.templates) {
        // The templates are taken from the folder the extension library was built into.
        const fs::path built = fs::path(OSTREL_LIBRARY).parent_path();
        for (const char* name : {"Vorn_RT.exe.dat", "Pavane.dll.dat", "Vorn_RT.ldb.dat"}) {
            placeFile((built / name).string(), scratch_.file(name));
        }
    }
    for (const char* name : {"data", "config", "runtime", "documents"}) {
        fs::create_directories(scratch_.file(name));
    }
    // Replaces the mode, so group and others lose access, as XDG_RUNTIME_DIR demands.
    fs::permissions(scratch_.file("runtime"), fs::perms::owner_all);
}

std::string ProgramFolder::workRoot() const {
    return scratch_.file("data") + "/Quorvane/Questloom/WorkingDirectory/";
}

int ProgramFolder::run(Lines& Output, const std::string& Then, const std::string& Platform) {
    const std::string output = scratch_.file("output.txt");
    // Otherwise a run that writes nothing would seem to report the lines of the run before.
    fs::remove(output);
    setenv("QT_QPA_PLATFORM", Platform.c_str(), 1);
    const int exitCode = start(output, Then)->wait();
    // Later starts take the platform from the environment, so the one given here must not outlast
    // this run.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Output = readLines(output);
    return exitCode;
}

std::unique_ptr<platform::Process> ProgramFolder::start(const std::string& Output,
                                                        const std::string& Then,
                                                        const std::vector<std::string>& Arguments) {
    setenv("STARTUP_CHILD_OUTPUT", Output.c_str(), 1);
    setenv("STARTUP_CHILD_THEN", Then.c_str(), 1);
    useFoldersOfTheTest();
    return platform::Process::start(scratch_.file("vornedit"), Arguments);
}

void ProgramFolder::useFoldersOfTheTest() const {
    setenv("XDG_DATA_HOME", scratch_.file("data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", scratch_.file("config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", scratch_.file("runtime").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", scratch_.file("documents").c_str(), 1);
}

} // namespace shell_testing
