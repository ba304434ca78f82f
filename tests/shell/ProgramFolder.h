#pragma once

#include "ScratchFolder.h"
#include "platform/Process.h"

#include <memory>
#include <string>
#include <vector>

// The editor program run as a program of its own by the tests: its stand-in (StartupChild.cpp)
// in a program folder of the test, with its companions, and what it reports.

namespace shell_testing {

using Lines = std::vector<std::string>;

/** Hard links where the file system allows them: the programs are large. */
void placeFile(const std::string& From, const std::string& To);
Lines readLines(const std::string& Path);
bool hasLine(const Lines& All, const std::string& Line);
Lines linesStartingWith(const Lines& All, const std::string& Prefix);

/** What the program folder holds beside the program. */
struct Companions {
    bool archiver = true;
    bool basekit = true;
    /** The templates a new project is made from. */
    bool templates = false;
};

/**
 * A program folder of its own for the editor's stand-in with its extension library, and the
 * program's settings, work folders, documents and locks in folders of the test.
 */
class ProgramFolder {
public:
    explicit ProgramFolder(Companions With = {});

    std::string file(const std::string& Name) const { return scratch_.file(Name); }
    /** The folder every work folder lies in. */
    std::string workRoot() const;
    /** The folder projects go to by default. */
    std::string projectBase() const { return file("documents") + "/Questloom/"; }

    /** Runs the stand-in to its end with STARTUP_CHILD_THEN and the platform given; answers
     *  its exit code and its lines. */
    int run(Lines& Output, const std::string& Then = {}, const std::string& Platform = "offscreen");
    /** Starts the stand-in with its lines going to Output, the steps Then and the command-line
     *  arguments given; the caller waits for it. */
    std::unique_ptr<platform::Process> start(const std::string& Output, const std::string& Then,
                                             const std::vector<std::string>& Arguments = {});

    void useFoldersOfTheTest() const;

private:
    testing_support::ScratchFolder scratch_;
};

} // namespace shell_testing
