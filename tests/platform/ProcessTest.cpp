/*
 * Checks starting programs, the environment they receive, and finding programs on PATH. Most tests
 * start the helper program with a command word and let it report through its exit code or through
 * a file in a TemporaryFolder, which the test then compares byte for byte. The environment belongs
 * to the whole process, so ScopedVariable puts back what it changed when its scope ends, before
 * later tests run. Failures to start are compared by the text of the ProcessError, which messageOf
 * extracts.
 */
#include "platform/Process.h"

#include "PlatformTestSupport.h"
#include "platform/Environment.h"

#include <csignal>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using platform::Process;
using platform::ProcessError;
using platform_test::childProgram;
using platform_test::readFile;
using platform_test::TemporaryFolder;

using namespace std::chrono_literals;

// Other exception types pass through to the test framework. Without an exception the fixed text
// comes back, which contains none of the program names searched for, so the caller's check fails.
std::string messageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const ProcessError& error) {
        return error.what();
    }
    return "no ProcessError";
}

// Sets an environment variable for the length of a test.
class ScopedVariable {
public:
    // Members are initialised in declaration order: name_ takes the string first, and old_ is then
    // read through name_, because the parameter has been moved from. The old value must be saved
    // before assign overwrites it.
    ScopedVariable(std::string name, std::optional<std::string> value)
        : name_(std::move(name)), old_(platform::environmentVariable(name_)) {
        assign(value);
    }
    // A variable that was unset before is cleared again rather than left as an empty string; the
    // two are different states.
    ~ScopedVariable() { assign(old_); }

private:
    void assign(const std::optional<std::string>& value) {
        if (value) {
            platform::setEnvironmentVariable(name_, *value);
        } else {
            platform::clearEnvironmentVariable(name_);
        }
    }

    std::string name_;
    std::optional<std::string> old_;
};

TEST(ProcessTest, AnswersTheProgramsExitCode) {
    // An exit status carries eight bits, so 255 is the largest code a program can report.
    for (const int code : {0, 1, 42, 255}) {
        SCOPED_TRACE(code);
        auto process = Process::start(childProgram, {"exit", std::to_string(code)});
        EXPECT_GT(process->id(), 0);
        EXPECT_EQ(process->wait(), code);
        EXPECT_FALSE(process->running());
        EXPECT_EQ(process->exitCode(), code);
        EXPECT_EQ(process->wait(), code) << "asking again answers the same";
    }
}

TEST(ProcessTest, FindsAProgramByNameOnThePath) {
    EXPECT_EQ(Process::start("true", {})->wait(), 0);
    EXPECT_EQ(Process::start("false", {})->wait(), 1);
}

TEST(ProcessTest, PollsWaitsWithATimeOutAndKills) {
    auto process = Process::start(childProgram, {"sleep", "60000"});
    EXPECT_TRUE(process->running());
    EXPECT_EQ(process->exitCode(), std::nullopt);
    EXPECT_EQ(process->waitFor(20ms), std::nullopt);
    process->kill();
    // No wait comes between kill and this check: the end must already be visible when kill
    // returns.
    EXPECT_FALSE(process->running());
    // Death by a signal is reported the way shells do it, as 128 plus the signal number; SIGKILL
    // is 9 on Linux, which makes 137.
    EXPECT_EQ(process->exitCode(), 128 + SIGKILL);

    auto quick = Process::start(childProgram, {"sleep", "10"});
    // The minute is only an upper limit; the wait ends as soon as the program does, after about 10
    // ms.
    EXPECT_EQ(quick->waitFor(60s), 0);
    quick->kill(); // an ended program is left as it is
    EXPECT_EQ(quick->exitCode(), 0);
}

TEST(ProcessTest, RunsInTheWorkingFolderItIsGiven) {
    TemporaryFolder folder;
    std::filesystem::create_directory(folder / "project folder");
    // The system reports a working folder with its symbolic links resolved, so the expected path
    // is resolved too.
    const std::string project = std::filesystem::canonical(folder / "project folder").string();
    EXPECT_EQ(Process::start(childProgram, {"write-cwd", folder / "cwd"}, project)->wait(), 0);
    EXPECT_EQ(readFile(folder / "cwd"), project);

    // Without one it inherits this process's folder.
    EXPECT_EQ(Process::start(childProgram, {"write-cwd", folder / "inherited"})->wait(), 0);
    EXPECT_EQ(readFile(folder / "inherited"), std::filesystem::current_path().string());
}

TEST(ProcessTest, PassesArgumentsAsTheyAreWithoutAShell) {
    TemporaryFolder folder;
    // A shell would change these: split at the space, drop the empty argument, expand $HOME and *,
    // strip quotes, and run touch after the semicolon. The bytes in hex are not valid UTF-8 and
    // must also pass unchanged.
    const std::vector<std::string> arguments = {"two words",
                                                "",
                                                "$HOME",
                                                "a;touch " + (folder / "injected"),
                                                "\"quoted\"",
                                                "*",
                                                "\xCE\xDE\xD0\xA7",
                                                "back\\slash"};
    std::vector<std::string> command = {"write-args", folder / "args"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    ASSERT_EQ(Process::start(childProgram, command)->wait(), 0);
    std::string expected;
    for (const std::string& argument : arguments) {
        // An argument cannot contain a zero byte, so ending each with one keeps the boundaries
        // clear; the empty argument shows up as two zero bytes in a row.
        expected += argument + '\0';
    }
    EXPECT_EQ(readFile(folder / "args"), expected);
    EXPECT_FALSE(std::filesystem::exists(folder / "injected"));
}

TEST(ProcessTest, AProgramThatCannotStartRaises) {
    TemporaryFolder folder;
    platform_test::writeFile(folder / "not-executable", "#!/bin/sh\nexit 0\n");
    // With no execute bit at all, even root cannot run the file.
    chmod((folder / "not-executable").c_str(), 0644);
    // The rows cover a missing path, a name not on PATH, a file without execute rights, a folder
    // in place of a program, and a good program with a missing working folder.
    const struct {
        std::string program;
        std::string workingFolder;
    } rows[] = {
        {folder / "missing-program", ""},          {"questloom-no-such-program-on-the-path", ""},
        {folder / "not-executable", ""},           {folder.path(), ""},
        {childProgram, folder / "missing-folder"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.program + " in " + row.workingFolder);
        const std::string message = messageOf([&] {
            // Nobody waits on the result, so the failure has to be raised by start itself and not
            // show up later as an exit code.
            Process::start(row.program, {"exit", "0"}, row.workingFolder);
        });
        EXPECT_NE(message.find(row.program), std::string::npos) << message;
        if (!row.workingFolder.empty()) {
            EXPECT_NE(message.find(row.workingFolder), std::string::npos) << message;
        }
    }
    EXPECT_THROW(Process::start("", {}), ProcessError);
}

TEST(EnvironmentTest, VariablesReachStartedPrograms) {
    TemporaryFolder folder;
    const std::string output = folder / "value";
    {
        // The value ends in an equals sign because only the first one in an environment entry
        // separates name from value.
        ScopedVariable variable("QUESTLOOM_TEST_VARIABLE", "value with spaces =");
        EXPECT_EQ(platform::environmentVariable("QUESTLOOM_TEST_VARIABLE"), "value with spaces =");
        ASSERT_EQ(
            Process::start(childProgram, {"print-env", "QUESTLOOM_TEST_VARIABLE", output})->wait(),
            0);
        EXPECT_EQ(readFile(output), "value with spaces =");
    }
    EXPECT_EQ(platform::environmentVariable("QUESTLOOM_TEST_VARIABLE"), std::nullopt);
    // The helper answers 3 for an unset variable. The output file still holds the earlier value,
    // so the exit code is what counts here.
    EXPECT_EQ(
        Process::start(childProgram, {"print-env", "QUESTLOOM_TEST_VARIABLE", output})->wait(), 3);

    // Set but empty must stay distinct from unset: "" instead of nullopt here, and exit code 0
    // instead of 3 in the helper.
    ScopedVariable empty("QUESTLOOM_TEST_VARIABLE", "");
    EXPECT_EQ(platform::environmentVariable("QUESTLOOM_TEST_VARIABLE"), "");
    EXPECT_EQ(
        Process::start(childProgram, {"print-env", "QUESTLOOM_TEST_VARIABLE", output})->wait(), 0);
}

TEST(FileManagerTest, OpensTheFolderWithXdgOpen) {
    TemporaryFolder folder;
    std::filesystem::create_directory(folder / "bin");
    // A stand-in opener that records what it was asked to open.
    const std::string opener = folder / "bin/xdg-open";
    // The record is written under another name and then moved, so that waitForFile cannot see it
    // half written. mv needs its full path because PATH will hold only the test's own folder.
    platform_test::writeFile(opener, "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$0.args.tmp\"\n"
                                     "/bin/mv \"$0.args.tmp\" \"$0.args\"\n");
    chmod(opener.c_str(), 0755);
    ScopedVariable path("PATH", folder / "bin");

    const std::string target = folder / "My Project; rm -rf x";
    EXPECT_TRUE(platform::openFolderInFileManager(target));
    // The opener may still be running when the call returns, hence the wait.
    ASSERT_TRUE(platform_test::waitForFile(opener + ".args"));
    EXPECT_EQ(readFile(opener + ".args"), "1|" + target);

    // Without removing the old record, the next wait would end at once on the previous answer.
    std::filesystem::remove(opener + ".args");
    EXPECT_TRUE(platform::openFolderInFileManager("-folder"));
    ASSERT_TRUE(platform_test::waitForFile(opener + ".args"));
    // The leading "./" keeps a folder whose name begins with a dash from being taken for an
    // option.
    EXPECT_EQ(readFile(opener + ".args"), "1|./-folder");

    std::filesystem::remove(opener);
    EXPECT_FALSE(platform::openFolderInFileManager(target));
}

TEST(FindProgramTest, SearchesThePathForAnExecutableFile) {
    TemporaryFolder folder;
    std::filesystem::create_directory(folder / "bin");
    platform_test::writeFile(folder / "bin/runnable", "#!/bin/sh\n");
    chmod((folder / "bin/runnable").c_str(), 0755);
    platform_test::writeFile(folder / "bin/plain", "not a program");
    std::filesystem::create_directory(folder / "bin/folder");
    // The leading colon makes an empty first entry in PATH, which the search has to get past to
    // reach bin.
    ScopedVariable path("PATH", ":" + (folder / "bin"));

    EXPECT_EQ(platform::findProgram("runnable"), folder / "bin/runnable");
    EXPECT_EQ(platform::findProgram("plain"), "");
    EXPECT_EQ(platform::findProgram("folder"), "");
    EXPECT_EQ(platform::findProgram("missing"), "");
    EXPECT_EQ(platform::findProgram("bin/runnable"), "") << "a name, not a path";
}

} // namespace
