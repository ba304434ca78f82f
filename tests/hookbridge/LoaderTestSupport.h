#pragma once

#include "ScratchFolder.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Process;
}

/**
 * A program folder of its own for the loader's stand-in (LoaderChild.cpp), with the library
 * given beside it as Ostrel.dll (none for an empty name), and the program's settings, work
 * folders and locks in folders of the test.
 */
class LoaderFolder {
public:
    explicit LoaderFolder(const std::string& Library);

    const std::string& folder() const { return scratch_.path(); }
    std::string dataFolder() const { return scratch_.file("data"); }
    /** The folder every work folder lies in. */
    std::string workRoot() const { return dataFolder() + "/Quorvane/Questloom/WorkingDirectory/"; }

    /** Starts the stand-in with the extra environment ("NAME=value"); its lines go to
     *  Output. */
    std::unique_ptr<platform::Process> start(const std::string& Output,
                                             const std::vector<std::string>& Environment = {});
    /** Runs the stand-in to its end; answers its exit code and its lines. */
    int run(std::vector<std::string>& Lines, const std::vector<std::string>& Environment = {});

private:
    testing_support::ScratchFolder scratch_;
};

/** The lines of an output file, waiting until one begins with Awaited (when given). */
std::vector<std::string> outputLines(const std::string& Path, const std::string& Awaited = {});
/** The text after "<Key>|" on the first line that has it; empty when none does. */
std::string valueOf(const std::vector<std::string>& Lines, const std::string& Key);
bool hasLine(const std::vector<std::string>& Lines, const std::string& Line);
