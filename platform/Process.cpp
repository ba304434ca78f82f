/*
 * Starts programs with posix_spawn and follows them until their exit code is known. start builds
 * the spawn settings and the argument list and wraps the new process id in a Process; running,
 * exitCode, wait, waitFor and kill learn of the end through reap, the one place that calls
 * waitpid. reap stores the code in exitCode_, and from then on the id is not used again for
 * waiting or signalling. The free functions at the end open things through xdg-open and search
 * PATH.
 */
#include "platform/Process.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <spawn.h>
#include <string_view>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace platform {
namespace {

std::string errorText(int error) {
    return std::strerror(error);
}

// A program ended by signal 9 answers 128 + 9 = 137; one that exits with 3 answers 3.
int exitCodeOf(int status) {
    if (WIFSIGNALED(status)) {
        return 128 + WTERMSIG(status);
    }
    return WEXITSTATUS(status);
}

class SpawnSettings {
public:
    SpawnSettings() {
        posix_spawn_file_actions_init(&actions_);
        posix_spawnattr_init(&attributes_);
        // The program starts with no blocked signals and every signal at its default,
        // whatever this process has set up for itself.
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attributes_, &none);
        sigset_t all;
        sigfillset(&all);
        // The action for these two signals cannot be changed, so they are left out of the set to
        // reset.
        sigdelset(&all, SIGKILL);
        sigdelset(&all, SIGSTOP);
        posix_spawnattr_setsigdefault(&attributes_, &all);
        // Without these flags posix_spawn ignores the mask and the set stored above.
        posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnSettings() {
        posix_spawn_file_actions_destroy(&actions_);
        posix_spawnattr_destroy(&attributes_);
    }
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;

    posix_spawn_file_actions_t* actions() { return &actions_; }
    const posix_spawnattr_t* attributes() const { return &attributes_; }

private:
    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attributes_;
};

// A descriptor that becomes readable when the process ends, or -1 where the system has none.
int openProcessDescriptor(int pid) {
#ifdef SYS_pidfd_open
    return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    return -1;
#endif
}

} // namespace

std::unique_ptr<Process> Process::start(const std::string& program,
                                        const std::vector<std::string>& arguments,
                                        const std::string& workingFolder) {
    if (program.empty()) {
        throw ProcessError("cannot start a program without a name");
    }
    SpawnSettings settings;
    if (!workingFolder.empty()) {
        // Checked beforehand so that the error can name the folder; a failed change of folder
        // during the spawn would only give an error number.
        struct stat info;
        if (stat(workingFolder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
            throw ProcessError("cannot start " + program + ": the working folder " + workingFolder +
                               " does not exist");
        }
        const int error =
            posix_spawn_file_actions_addchdir_np(settings.actions(), workingFolder.c_str());
        if (error != 0) {
            throw ProcessError("cannot start " + program + ": " + errorText(error));
        }
    }

    std::vector<char*> argv;
    // Two extra places: the program's name in front and the null pointer that ends the list. The
    // pointers lead into `program` and `arguments`, which outlive the call.
    argv.reserve(arguments.size() + 2);
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    pid_t pid = 0;
    // A name without a folder is looked up on PATH, as a command line would.
    const bool searchPath = program.find('/') == std::string::npos;
    const int error = searchPath ? posix_spawnp(&pid, program.c_str(), settings.actions(),
                                                settings.attributes(), argv.data(), environ)
                                 : posix_spawn(&pid, program.c_str(), settings.actions(),
                                               settings.attributes(), argv.data(), environ);
    // posix_spawn returns the error number itself and does not report through errno.
    if (error != 0) {
        throw ProcessError("cannot start " + program + ": " + errorText(error));
    }
    return std::unique_ptr<Process>(new Process(pid));
}

Process::~Process() {
    // An ended program is collected so it does not linger as a zombie; a running one is
    // left alone.
    if (!exitCode_) {
        reap(false);
    }
}

bool Process::reap(bool block) {
    // Once collected, the id may be given to an unrelated process, so it must not be waited for
    // again.
    if (exitCode_) {
        return true;
    }
    for (;;) {
        int status = 0;
        const pid_t result = waitpid(pid_, &status, block ? 0 : WNOHANG);
        if (result == pid_) {
            exitCode_ = exitCodeOf(status);
            return true;
        }
        // Happens only with WNOHANG: the program is still running. A blocking call never gets
        // here, which is why wait can read exitCode_ without a check.
        if (result == 0) {
            return false;
        }
        if (errno == EINTR) {
            continue;
        }
        // Collected elsewhere (ECHILD): it has ended, its code is lost.
        exitCode_ = -1;
        return true;
    }
}

bool Process::running() {
    return !reap(false);
}

std::optional<int> Process::exitCode() {
    reap(false);
    return exitCode_;
}

int Process::wait() {
    reap(true);
    return *exitCode_;
}

std::optional<int> Process::waitFor(std::chrono::milliseconds timeout) {
    if (reap(false)) {
        return exitCode_;
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    const int pidfd = openProcessDescriptor(pid_);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // Only whole milliseconds count: with 0.4 ms left the count is 0 and the loop ends. A zero
        // or negative timeout ends it at once.
        if (left.count() <= 0) {
            break;
        }
        if (pidfd >= 0) {
            pollfd entry{pidfd, POLLIN, 0};
            // The cap keeps a long timeout within poll's int argument. The result is not needed,
            // as reap below decides, and an early return just goes round again.
            poll(&entry, 1, static_cast<int>(std::min<long long>(left.count(), 1 << 30)));
        } else {
            std::this_thread::sleep_for(std::min(left, std::chrono::milliseconds(5)));
        }
        if (reap(false)) {
            break;
        }
    }
    if (pidfd >= 0) {
        close(pidfd);
    }
    // One last look, for a program that ended after the loop's last check.
    reap(false);
    return exitCode_;
}

void Process::kill() {
    // Until it is collected an ended program keeps its id, so a false answer here means the id
    // still names this program.
    if (reap(false)) {
        return;
    }
    ::kill(pid_, SIGKILL);
    reap(true);
}

bool openFolderInFileManager(const std::string& folder) {
    return openWithDesktop(folder);
}

bool openWithDesktop(const std::string& fileOrUrl) {
    // A name that looks like an option must not be taken for one.
    const std::string argument =
        !fileOrUrl.empty() && fileOrUrl[0] == '-' ? "./" + fileOrUrl : fileOrUrl;
    std::unique_ptr<Process> opener;
    try {
        opener = Process::start("xdg-open", {argument});
    } catch (const ProcessError&) {
        return false;
    }
    // The opener usually ends at once after handing the folder on; collect it without
    // making the caller wait.
    std::thread([process = std::move(opener)] { process->wait(); }).detach();
    return true;
}

std::string findProgram(const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos) {
        return {};
    }
    const char* path = std::getenv("PATH");
    std::string_view folders = path != nullptr ? path : "";
    while (!folders.empty()) {
        const size_t colon = folders.find(':');
        std::string folder(folders.substr(0, colon));
        // For "/usr/bin::/bin" the rounds give /usr/bin, an empty folder and /bin. With no colon
        // left the view becomes empty, which ends the loop after this folder.
        folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
        if (folder.empty()) {
            continue; // the current folder is never searched
        }
        const std::string candidate = folder + "/" + name;
        struct stat info;
        // A folder can carry execute permission too, so only regular files count.
        if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return {};
}

} // namespace platform
