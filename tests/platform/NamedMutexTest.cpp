/*
 * Checks that a name has one owner at a time, between processes and within one, and that it
 * becomes free on release, destruction or the holder's death. The second process is childProgram
 * run with hold-mutex, which signals through files: it writes the ready file once it owns the name
 * and exits when the release file appears. A test therefore waits for ready before it looks at the
 * name.
 */
#include "platform/NamedMutex.h"

#include "PlatformTestSupport.h"
#include "platform/Process.h"
#include "platform/SpecialFolders.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <unistd.h>

namespace {

using platform::NamedMutex;
using platform::Process;
using platform_test::childProgram;
using platform_test::TemporaryFolder;

// A name of this test process alone, so parallel test runs do not meet.
std::string uniqueName(const std::string& stem) {
    return "Vornedit_" + stem + "_" + std::to_string(getpid());
}

class ChildHoldingAName {
public:
    // folder_ supplies paths for starting the process, so it must be declared before process_.
    // That order also destroys the process object before the folder is removed.
    explicit ChildHoldingAName(const std::string& name)
        : process_(Process::start(childProgram,
                                  {"hold-mutex", name, folder_ / "ready", folder_ / "release"})) {}

    bool ready() { return platform_test::waitForFile(folder_ / "ready"); }
    // The child looks for this file every 10 ms and then returns 0, so the result tells a normal
    // end from a failure to get the name, which is 4.
    int release() {
        platform_test::writeFile(folder_ / "release", "");
        return process_->wait();
    }
    Process& process() { return *process_; }

private:
    TemporaryFolder folder_;
    std::unique_ptr<Process> process_;
};

TEST(NamedMutexTest, ANameHeldByAnotherProcessIsSeenAsHeldUntilItLetsGo) {
    const std::string name = uniqueName("child");
    ChildHoldingAName child(name);
    ASSERT_TRUE(child.ready());
    EXPECT_TRUE(NamedMutex::isHeld(name));
    // The temporary is destroyed at the end of this statement, so the next line also checks that
    // its destructor leaves the child's hold alone.
    EXPECT_FALSE(NamedMutex(name).owned());
    EXPECT_TRUE(NamedMutex::isHeld(name)) << "a failed attempt takes nothing away";

    EXPECT_EQ(child.release(), 0);
    EXPECT_FALSE(NamedMutex::isHeld(name));
    NamedMutex mine(name);
    EXPECT_TRUE(mine.owned());
}

TEST(NamedMutexTest, ANameIsFreeOnceItsHolderIsKilled) {
    const std::string name = uniqueName("killed");
    ChildHoldingAName child(name);
    ASSERT_TRUE(child.ready());
    EXPECT_TRUE(NamedMutex::isHeld(name));
    child.process().kill();
    // Asked straight after kill, without waiting, so kill must not return while the child still
    // holds the name.
    EXPECT_FALSE(NamedMutex::isHeld(name));
    EXPECT_TRUE(NamedMutex(name).owned());
}

TEST(NamedMutexTest, AnotherProcessCannotTakeAHeldName) {
    const std::string name = uniqueName("parent");
    NamedMutex mine(name);
    ASSERT_TRUE(mine.owned());
    // The same path serves as ready and release file. A child that wrongly got the name would find
    // its release file at once and exit 0 instead of waiting up to a minute.
    TemporaryFolder folder;
    // The child answers 4 when it does not get the name.
    EXPECT_EQ(Process::start(childProgram, {"hold-mutex", name, folder / "ready", folder / "ready"})
                  ->wait(),
              4);
}

TEST(NamedMutexTest, StartedProgramsDoNotInheritTheName) {
    const std::string name = uniqueName("inherit");
    auto mine = std::make_unique<NamedMutex>(name);
    ASSERT_TRUE(mine->owned());
    auto child = Process::start(childProgram, {"sleep", "60000"});
    ASSERT_TRUE(child->running());
    const auto childFiles = platform_test::openFilesOf(child->id());
    // An empty list would make the zero count below meaningless, so this first shows that the
    // child's files can be read.
    EXPECT_FALSE(childFiles.empty());
    EXPECT_EQ(std::count(childFiles.begin(), childFiles.end(), NamedMutex::lockFilePath(name)), 0);
    // The child sleeps for a minute and is still running here. A lock descriptor it had inherited
    // would keep the name held after this release.
    mine.reset();
    EXPECT_FALSE(NamedMutex::isHeld(name)) << "the running child must not keep the lock";
    EXPECT_TRUE(NamedMutex(name).owned());
    child->kill();
}

TEST(NamedMutexTest, OneObjectOwnsANameInThisProcessToo) {
    const std::string name = uniqueName("local");
    NamedMutex first(name);
    ASSERT_TRUE(first.owned());
    EXPECT_EQ(first.name(), name);
    EXPECT_TRUE(NamedMutex::isHeld(name));
    NamedMutex second(name);
    EXPECT_FALSE(second.owned());
    second.release(); // releasing what one does not own changes nothing
    EXPECT_TRUE(NamedMutex::isHeld(name));

    first.release();
    EXPECT_FALSE(first.owned());
    EXPECT_FALSE(NamedMutex::isHeld(name));
    EXPECT_FALSE(std::filesystem::exists(NamedMutex::lockFilePath(name)))
        << "a released name leaves no lock file";
    {
        NamedMutex third(name);
        EXPECT_TRUE(third.owned());
    }
    EXPECT_FALSE(NamedMutex::isHeld(name)) << "the destructor releases";
}

// The names are chosen to collide under simple schemes: replacing '/' by '_' would merge "a/b"
// with "a_b", escaping without escaping '%' would merge "a/b" with "a%2Fb", and cutting to length
// would merge the two long names that differ only in a final "y".
TEST(NamedMutexTest, EveryNameHasItsOwnSafeLockFile) {
    const std::string stem = uniqueName("");
    const std::vector<std::string> names = {
        stem + "ABC123",
        stem + "a/b",
        stem + "a_b",
        stem + "a%2Fb",
        stem + "a%2fb",
        stem + "/home/user/Quorvane/Game 1",
        stem + "..",
        stem + "\xCE\xDE\xD0\xA7\n\t*?",
        stem + std::string(1000, 'x'),
        stem + std::string(1000, 'x') + "y",
        stem + std::string(1000, '/'),
    };
    std::set<std::string> paths;
    // All the mutexes stay alive until the end, so two names sharing one lock file would leave the
    // later one not owned.
    std::vector<std::unique_ptr<NamedMutex>> held;
    for (const std::string& name : names) {
        SCOPED_TRACE(name.substr(0, 60));
        const std::filesystem::path path = NamedMutex::lockFilePath(name);
        EXPECT_EQ(path.parent_path().string(), platform::runtimeFolder());
        const std::string file = path.filename().string();
        // A 1000-character name must be shortened, and one made of slashes must not grow past the
        // limit when encoded.
        EXPECT_LE(file.size(), 200u);
        EXPECT_EQ(file.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                         "0123456789_-.%~"),
                  std::string::npos)
            << file;
        paths.insert(path.string());
        held.push_back(std::make_unique<NamedMutex>(name));
        EXPECT_TRUE(held.back()->owned());
    }
    // The set drops duplicates, so equal sizes mean that no two names share a path.
    EXPECT_EQ(paths.size(), names.size());
}

} // namespace
