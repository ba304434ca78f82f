/*
 * Lays out a scratch program folder, launches a child program in it and reads back the "key|value"
 * lines the child writes. The constructor places the files, start sets the variables in this
 * process's own environment before launching, and run adds the wait and the reading. The
 * environment is shared by the whole test process, so each start sets its folder variables again.
 */
#include "LoaderTestSupport.h"

#include "platform/Process.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Hard links where the file system allows them: the program is large.
void placeFile(const std::string& from, const std::string& to) {
    // The error_code overload keeps a refused link, such as one across file systems, from
    // throwing. The copy has no such argument, so its failure does throw.
    std::error_code error;
    fs::create_hard_link(from, to, error);
    if (error) {
        fs::copy_file(from, to);
    }
}

} // namespace

LoaderFolder::LoaderFolder(const std::string& Library) {
    placeFile(LOADER_CHILD, scratch_.file("vornedit"));
    if (!Library.empty()) {
        placeFile(Library, scratch_.file("Ostrel.dll"));
    }
    for (const char* name : {"data", "config", "runtime", "documents"}) {
        fs::create_directories(scratch_.file(name));
    }
}

std::unique_ptr<platform::Process>
LoaderFolder::start(const std::string& Output, const std::vector<std::string>& Environment) {
    setenv("LOADER_CHILD_OUTPUT", Output.c_str(), 1);
    setenv("XDG_DATA_HOME", dataFolder().c_str(), 1);
    setenv("XDG_CONFIG_HOME", scratch_.file("config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", scratch_.file("runtime").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", scratch_.file("documents").c_str(), 1);
    // A mode left by an earlier start would otherwise still apply. Clearing comes before the
    // caller's assignments, so that these can set both names again.
    for (const char* name : {"LOADER_CHILD_MODE", "LOADER_CHILD_WAIT_FOR"}) {
        unsetenv(name);
    }
    for (const std::string& assignment : Environment) {
        // Splits at the first equals sign: "A=b=c" sets A to "b=c". An entry must contain one.
        const size_t equals = assignment.find('=');
        setenv(assignment.substr(0, equals).c_str(), assignment.substr(equals + 1).c_str(), 1);
    }
    return platform::Process::start(scratch_.file("vornedit"), {}, folder());
}

int LoaderFolder::run(std::vector<std::string>& Lines,
                      const std::vector<std::string>& Environment) {
    const std::string output = scratch_.file("output.txt");
    // Lines of an earlier run must not be taken for this one's; removing a file that is not there
    // is no error.
    fs::remove(output);
    const int exitCode = start(output, Environment)->wait();
    Lines = outputLines(output);
    return exitCode;
}

std::vector<std::string> outputLines(const std::string& Path, const std::string& Awaited) {
    const auto read = [&] {
        std::vector<std::string> lines;
        std::ifstream in(Path);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    };
    // 3000 attempts 20 ms apart wait about a minute. After that the lines found so far are
    // returned, so the caller has to check for the awaited one. A key whose value is still empty
    // counts as not yet written.
    for (int attempt = 0; attempt < 3000; ++attempt) {
        const auto lines = read();
        if (Awaited.empty() || !valueOf(lines, Awaited).empty()) {
            return lines;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return read();
}

std::string valueOf(const std::vector<std::string>& Lines, const std::string& Key) {
    for (const std::string& line : Lines) {
        // Searching from position 0 accepts a match only at the start of the line, and the bar
        // keeps key "a" from matching "ab|1".
        if (line.rfind(Key + "|", 0) == 0) {
            return line.substr(Key.size() + 1);
        }
    }
    return {};
}

bool hasLine(const std::vector<std::string>& Lines, const std::string& Line) {
    return std::find(Lines.begin(), Lines.end(), Line) != Lines.end();
}
