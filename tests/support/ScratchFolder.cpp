/*
 * Gives tests a folder of their own on disk, reads and writes whole files, and runs external
 * programs while collecting their output. Failures are raised as std::runtime_error with the path
 * or command in the text, except while the folder is being cleared away.
 */
#include "ScratchFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

ScratchFolder::ScratchFolder() {
    const char* temp = std::getenv("TMPDIR");
    std::string pattern =
        std::string(temp != nullptr && *temp != '\0' ? temp : "/tmp") + "/questloom-scratch.XXXXXX";
    // mkdtemp replaces the six X in place, so the pattern must be a writable string and holds the
    // folder's real name afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a scratch folder in " + pattern);
    }
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    // The overload with an error code is used because an exception leaving a destructor would end
    // the test program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::vector<std::uint8_t> readFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

std::string runTool(const std::vector<std::string>& arguments) {
    std::string commandLine;
    for (const auto& argument : arguments) {
        commandLine += argument + " ";
    }
    int output[2];
    if (arguments.empty() || pipe(output) != 0) {
        throw std::runtime_error("cannot run " + commandLine);
    }
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(output[1], STDOUT_FILENO);
        dup2(output[1], STDERR_FILENO);
        close(output[0]);
        close(output[1]);
        std::vector<char*> argv;
        for (const auto& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        // _exit skips the exit handlers and buffered output the child copied from the test
        // program; 127 is the shell's code for a command that cannot be run.
        _exit(127);
    }
    // The parent must drop its own write end, or the loop below would never see the end of the
    // output.
    close(output[1]);
    std::string text;
    char chunk[4096];
    ssize_t n;
    // The output is drained before waitpid, since a child that fills the pipe blocks until someone
    // reads.
    while ((n = read(output[0], chunk, sizeof chunk)) > 0) {
        text.append(chunk, static_cast<std::size_t>(n));
    }
    close(output[0]);
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        throw std::runtime_error("failed: " + commandLine + "\n" + text);
    }
    return text;
}

} // namespace testing_support
