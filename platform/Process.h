#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

class ProcessError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/**
 * A started program. Arguments are passed as they are, never through a shell. Exit
 * codes are the program's own; a program ended by a signal answers 128 + the signal.
 * Dropping the object neither waits for nor ends the program.
 */
class Process {
public:
    /**
     * Starts `program` (a path, or a name searched on PATH) with `arguments` in
     * `workingFolder` (empty: this process's current folder). Raises ProcessError with
     * the system's reason when the program cannot be started. The caller owns the result.
     */
    static std::unique_ptr<Process> start(const std::string& program,
                                          const std::vector<std::string>& arguments,
                                          const std::string& workingFolder = {});
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    int id() const { return pid_; }
    /** Polls without blocking. */
    bool running();
    /** The exit code once the program has ended. */
    std::optional<int> exitCode();
    /** Blocks until the program ends; answers its exit code. */
    int wait();
    /** Waits at most `timeout`; no value when the program is still running. */
    std::optional<int> waitFor(std::chrono::milliseconds timeout);
    /** Ends the program (SIGKILL) and reaps it. */
    void kill();

private:
    explicit Process(int pid) : pid_(pid) {}
    bool reap(bool block);

    int pid_;
    std::optional<int> exitCode_;
};

/** Opens a folder in the desktop's file manager (xdg-open); false when that cannot start. */
bool openFolderInFileManager(const std::string& folder);
/** Opens a file or URL in the program the desktop chooses for it (xdg-open), without
 *  waiting; false when that cannot start. */
bool openWithDesktop(const std::string& fileOrUrl);
/** The program of that name on PATH, as a path; empty when there is none. */
std::string findProgram(const std::string& name);

} // namespace platform
