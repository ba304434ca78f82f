/*
 * Runs TFileOperation on real files in a scratch folder and checks the files, the answer of Copy
 * and the message boxes together. Sources and destinations are string lists, and the options
 * decide how they pair up and which questions are asked. The recurring rule is that Copy answers
 * false when the user cancels and true otherwise, even if nothing could be copied. Questions are
 * answered by scripted boxes, and QuietProgress stands in for the progress window.
 */
#include "foundation/FileOperation.h"

#include "HostForm.h"
#include "ScratchFolder.h"
#include "platform/widgets/FileOperation.h"
#include "platform/widgets/MessageBox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using testing_support::ScratchFolder;

// A file that cannot be opened reads as an empty string, so a missing copy fails the comparison
// with its expected text instead of throwing.
std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void write(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before a copy starts.
    std::ofstream(path, std::ios::binary) << text;
}

// Copies without the progress window; the test may cancel at the n-th file.
struct QuietProgress {
    // seen counts from 0, so -1 never matches and nothing is cancelled.
    int cancelAt = -1;
    int seen = 0;
    platform::FileOperationProgress previous;
    QuietProgress() {
        // The callback holds this, so the object must stay where it is while installed. Returning
        // false cancels: with cancelAt at 1 the first call passes and the second stops the copy.
        previous = platform::setFileOperationProgress([this](const std::string&, const std::string&) {
            return seen++ != cancelAt;
        });
    }
    // Puts the earlier callback back, so later tests do not call into a destroyed object.
    ~QuietProgress() { platform::setFileOperationProgress(previous); }
};

// The order of the members matters: the operation is created with the host's form as its owner, so
// the host has to exist first.
struct Copy {
    ScratchFolder folder;
    HostForm host;
    TFileOperation* operation = TFileOperation::Create(host.form.get());
    QuietProgress progress;

    std::string file(const std::string& name) const { return folder.file(name); }
    // Adds to both lists at once, so that a source and its destination share an index, as
    // foMultiDestFiles needs.
    void add(const std::string& from, const std::string& to) {
        operation->Source()->Add(from);
        operation->Destination()->Add(to);
    }
};

TEST(FileOperation, OptionsAreTheShellsFlagsInOrder) {
    EXPECT_EQ(TFileOperation::FlagsOf({}), 0u);
    // The options combine as bits: 0x1 for several destinations and 0x10 for no confirmation give
    // 0x11.
    EXPECT_EQ(TFileOperation::FlagsOf({foMultiDestFiles, foNoConfirmation}), 0x11u);
    EXPECT_EQ(TFileOperation::FlagsOf({foSilent, foRenameOnCollision, foAllowUndo, foFilesOnly,
                                       foNoConfirmMkdir, foNoErrorUI}),
              0x4u | 0x8u | 0x40u | 0x80u | 0x200u | 0x400u);
    Owned<TFileOperation> operation(TFileOperation::Create(nullptr));
    EXPECT_TRUE(operation->Options().Empty());
    operation->SetSource("a");
    // Assigning a source replaces the list, so only "b" is left. Adding to Source() is the way to
    // name several files.
    operation->SetSource("b");
    EXPECT_EQ(operation->Source()->Count(), 1);
    EXPECT_EQ(operation->Source()->Get(0), "b");
}

TEST(FileOperation, CopiesEachFileToItsOwnDestinationOverwritingWithoutAsking) {
    Copy c;
    write(c.file("src/Setup.ini"), "settings");
    write(c.file("src/Setup.exe.dat"), "program");
    write(c.file("disk/Setup.exe"), "old program");
    c.add(c.file("src/Setup.ini"), c.file("disk/Setup.ini"));
    c.add(c.file("src/Setup.exe.dat"), c.file("disk/Setup.exe"));
    // The first option pairs the lists entry by entry, which lets Setup.exe.dat arrive as
    // Setup.exe. The second lets it replace the old program silently.
    c.operation->SetOptions({foMultiDestFiles, foNoConfirmation});
    platform::ScriptedMessageBoxes boxes; // none may show
    EXPECT_TRUE(c.operation->Copy());
    EXPECT_EQ(read(c.file("disk/Setup.ini")), "settings");
    EXPECT_EQ(read(c.file("disk/Setup.exe")), "program");
}

// No skips just the file in question: the old a.txt stays, b.txt is still copied and the answer is
// true. Cancel ends the whole copy before b.txt and answers false.
TEST(FileOperation, AsksBeforeReplacingAndCancelStopsTheCopy) {
    struct Case {
        int answer;
        bool result;
        const char* replaced;
        bool secondCopied;
    };
    const Case cases[] = {
        {platform::IDYES, true, "new", true},
        {platform::IDNO, true, "old", true},
        {platform::IDCANCEL, false, "old", false},
    };
    for (const Case& k : cases) {
        Copy c;
        write(c.file("a.txt"), "new");
        write(c.file("b.txt"), "second");
        write(c.file("out/a.txt"), "old");
        c.operation->Source()->Add(c.file("a.txt"));
        c.operation->Source()->Add(c.file("b.txt"));
        // A single destination for two sources is taken as a folder. It already exists through
        // out/a.txt, so no question about making it gets in the way.
        c.operation->SetDestination(c.file("out"));
        platform::ScriptedMessageBoxes boxes{k.answer};
        EXPECT_EQ(c.operation->Copy(), k.result) << k.answer;
        // Only a.txt has a namesake in the folder, so b.txt must not raise a second box.
        EXPECT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(read(c.file("out/a.txt")), k.replaced) << k.answer;
        EXPECT_EQ(fs::exists(c.file("out/b.txt")), k.secondCopied) << k.answer;
    }
}

TEST(FileOperation, CancellingTheProgressAnswersFalse) {
    Copy c;
    write(c.file("a"), "1");
    write(c.file("b"), "2");
    c.operation->Source()->Add(c.file("a"));
    c.operation->Source()->Add(c.file("b"));
    c.operation->SetDestination(c.file("out"));
    // The folder out does not exist yet; without this option a question would come before the
    // first file.
    c.operation->SetOptions({foNoConfirmMkdir});
    c.progress.cancelAt = 1; // Cancel while the second file is next
    EXPECT_FALSE(c.operation->Copy());
    // Cancelling does not undo what was already copied.
    EXPECT_TRUE(fs::exists(c.file("out/a")));
    EXPECT_FALSE(fs::exists(c.file("out/b")));
}

// True does not prove that a file arrived. foNoErrorUI silences the box but leaves the answer the
// same.
TEST(FileOperation, AFailureShowsItsBoxAndStillAnswersTrue) {
    for (const bool quiet : {false, true}) {
        Copy c;
        c.operation->SetSource(c.file("missing.txt"));
        c.operation->SetDestination(c.file("out.txt"));
        if (quiet) {
            c.operation->SetOptions({foNoErrorUI});
        }
        platform::ScriptedMessageBoxes boxes{platform::IDOK};
        EXPECT_TRUE(c.operation->Copy());
        EXPECT_EQ(boxes.shown().size(), quiet ? 0u : 1u);
        EXPECT_FALSE(fs::exists(c.file("out.txt")));
    }
}

TEST(FileOperation, CopiesFoldersWithTheirContentsAndLinksAsLinks) {
    Copy c;
    write(c.file("tree/one.txt"), "1");
    write(c.file("tree/sub/two.txt"), "2");
    // The link points back to tree, so a copy that followed it would descend without end.
    fs::create_directory_symlink("..", c.file("tree/sub/loop"));
    c.operation->SetSource(c.file("tree"));
    c.operation->SetDestination(c.file("copy"));
    c.operation->SetOptions({foNoConfirmMkdir});
    EXPECT_TRUE(c.operation->Copy());
    // As copy does not exist yet, it takes the place of tree itself, and the files land in copy/
    // and not in copy/tree/.
    EXPECT_EQ(read(c.file("copy/one.txt")), "1");
    EXPECT_EQ(read(c.file("copy/sub/two.txt")), "2");
    EXPECT_TRUE(fs::is_symlink(c.file("copy/sub/loop")));
    // A folder never goes into itself.
    Copy inside;
    write(inside.file("tree/a"), "a");
    inside.operation->SetSource(inside.file("tree"));
    inside.operation->SetDestination(inside.file("tree/deeper"));
    inside.operation->SetOptions({foNoConfirmMkdir, foNoErrorUI});
    // The refusal counts as a failure and not as a cancellation, hence true.
    EXPECT_TRUE(inside.operation->Copy());
    EXPECT_FALSE(fs::exists(inside.file("tree/deeper")));
}

TEST(FileOperation, RenamesOnCollisionAndWildcardsTakeFilesOnlyWhenAsked) {
    Copy c;
    write(c.file("in/a.txt"), "new");
    write(c.file("in/b.txt"), "b");
    write(c.file("in/sub.txt/x"), "folder named like a file");
    write(c.file("out/a.txt"), "old");
    // The pattern matches without regard to case. It also fits the folder sub.txt, which
    // foFilesOnly then leaves out.
    c.operation->SetSource(c.file("in/*.TXT"));
    c.operation->SetDestination(c.file("out"));
    c.operation->SetOptions({foRenameOnCollision, foFilesOnly});
    platform::ScriptedMessageBoxes boxes; // none may show
    EXPECT_TRUE(c.operation->Copy());
    EXPECT_EQ(read(c.file("out/a.txt")), "old");
    // The arriving file gets the new name, and the one already there keeps its own.
    EXPECT_EQ(read(c.file("out/a (2).txt")), "new");
    EXPECT_EQ(read(c.file("out/b.txt")), "b");
    EXPECT_FALSE(fs::exists(c.file("out/sub.txt")));
}

TEST(FileOperation, CopiesUnderItsOwnProgressWindow) {
    ScratchFolder folder;
    write(folder.file("a"), "1");
    // Has no owner, so Owned must free it. No QuietProgress is installed either, which leaves the
    // built-in progress in use.
    Owned<TFileOperation> operation(TFileOperation::Create(nullptr));
    operation->SetSource(folder.file("a"));
    operation->SetDestination(folder.file("b"));
    EXPECT_TRUE(operation->Copy());
    EXPECT_EQ(read(folder.file("b")), "1");
}

TEST(FileOperation, AsksBeforeMakingAMissingFolder) {
    for (const int answer : {platform::IDYES, platform::IDNO}) {
        Copy c;
        write(c.file("a"), "1");
        write(c.file("b"), "2");
        c.operation->Source()->Add(c.file("a"));
        c.operation->Source()->Add(c.file("b"));
        c.operation->SetDestination(c.file("new/deeper"));
        // Two answers are at hand in case each file asks. The test does not check how many boxes
        // appear, only that No leaves both files out and still answers true.
        platform::ScriptedMessageBoxes boxes{answer, answer};
        EXPECT_TRUE(c.operation->Copy());
        EXPECT_EQ(fs::exists(c.file("new/deeper/a")), answer == platform::IDYES);
        EXPECT_EQ(fs::exists(c.file("new/deeper/b")), answer == platform::IDYES);
    }
}

} // namespace
