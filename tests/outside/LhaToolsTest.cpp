// Interoperability with Debian's LHA tools: lhasa (and jlha) read what we write, and we
// read what jlha writes, byte for byte.

#include "LhaTestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using lhatest::callUnlha;
using lhatest::q;
using lhatest::runTool;
using lhatest::TempFolder;
using lhatest::treeOf;

// Absolute paths, so which program runs does not depend on PATH.
constexpr const char* kLhasa = "/usr/bin/lhasa";
constexpr const char* kJlha = "/usr/bin/jlha";

/** Packs `folder` (its content, recursively, with folder entries) through Unlha. */
void packFolder(const std::string& archive, const std::string& folder) {
    // The slash that ends the folder makes it the base for the names after it, so entries are
    // stored relative to it. No shell is involved, so "*" reaches Unlha as it stands and is
    // matched there.
    const auto result = callUnlha("a -+ -r2 -d " + q(archive) + " " + q(folder + "/") + " *");
    // A fatal assertion needs a function returning void and leaves only this helper: on failure
    // the calling test still runs on.
    ASSERT_EQ(result.code, 0) << result.output;
}

TEST(LhaTools, LhasaListsTestsAndExtractsOurArchives) {
    ASSERT_TRUE(fs::exists(kLhasa)) << "the package lhasa is missing";
    TempFolder temp;
    const std::string source = temp / "source";
    lhatest::makeProjectTree(source, 3);
    // A header of exactly 256 bytes needs the padding byte that keeps its first byte non-zero.
    lhatest::writeFile(source + "/" + std::string(217, 'p'), "padded header");
    packFolder(temp / "ours.lzh", source);

    const auto listing = runTool({kLhasa, "v", temp / "ours.lzh"}, temp.path());
    ASSERT_EQ(listing.exitCode, 0) << listing.output;
    // treeOf marks folders by the content "<folder>", while the listing shows them with a slash at
    // the end, so the folder "Picture/Town/Empty" is looked for as "Picture/Town/Empty/".
    for (const auto& [path, content] : treeOf(source)) {
        EXPECT_NE(listing.output.find(content == "<folder>" ? path + "/" : path), std::string::npos)
            << path;
    }
    // Without this, an archive of nothing but stored entries would pass, and lhasa would never
    // have to unpack our compressed data.
    EXPECT_NE(listing.output.find("-lh5-"), std::string::npos);

    const auto check = runTool({kLhasa, "t", temp / "ours.lzh"}, temp.path());
    EXPECT_EQ(check.exitCode, 0) << check.output;

    fs::create_directories(temp / "lhasa");
    // lhasa extracts into the folder it runs in, so that folder has to exist before the call.
    const auto extracted = runTool({kLhasa, "xq", temp / "ours.lzh"}, temp / "lhasa");
    ASSERT_EQ(extracted.exitCode, 0) << extracted.output;
    // Comparing both maps whole finds missing, surplus and changed files alike, and empty folders
    // too.
    EXPECT_EQ(treeOf(temp / "lhasa"), treeOf(source));
    // treeOf knows only names and contents, so the mode needs a check of its own.
    struct stat info;
    ASSERT_EQ(stat((temp / "lhasa/Vorn_RT.exe").c_str(), &info), 0);
    EXPECT_TRUE(info.st_mode & S_IXUSR) << "the program file must stay executable";
}

TEST(LhaTools, JlhaExtractsOurArchives) {
    ASSERT_TRUE(fs::exists(kJlha)) << "the package jlha-utils is missing";
    TempFolder temp;
    const std::string source = temp / "source";
    lhatest::makeProjectTree(source, 4);
    packFolder(temp / "ours.lzh", source);
    fs::create_directories(temp / "jlha");
    const auto extracted = runTool({kJlha, "xq", temp / "ours.lzh"}, temp / "jlha");
    ASSERT_EQ(extracted.exitCode, 0) << extracted.output;
    EXPECT_EQ(treeOf(temp / "jlha"), treeOf(source));
}

TEST(LhaTools, WeExtractWhatJlhaWrites) {
    ASSERT_TRUE(fs::exists(kJlha)) << "the package jlha-utils is missing";
    TempFolder temp;
    const std::string source = temp / "src";
    lhatest::writeFile(source + "/empty.txt", std::string());
    lhatest::writeFile(source + "/random.bin", lhatest::randomBytes(40000, 21));
    lhatest::writeFile(source + "/text.txt", lhatest::textBytes(1 << 20, 22));
    lhatest::writeFile(source + "/Sub/Deeper/small.txt", "small");
    lhatest::writeFile(source + "/Sub/name with blanks.txt", lhatest::textBytes(5000, 23));

    // One way of calling jlha, and the method name its archive must then show in the listing.
    struct Case {
        const char* command; // level and method
        const char* method;
    };
    const Case cases[] = {
        {"a0", "-lh5-"},   // level 0, with '\' between folders
        {"a1o6", "-lh6-"}, // level 1
        {"a2o7", "-lh7-"}, // level 2
        {"a", "-lh5-"},    // the tool's default
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.command);
        const std::string archive = temp / (std::string("jlha-") + row.command + ".lzh");
        // The source goes in by its relative name from the temporary folder, so the stored paths
        // begin with "src/". That is why the comparison below looks in out + "/src".
        const auto made = runTool({kJlha, row.command, archive, "src"}, temp.path());
        ASSERT_EQ(made.exitCode, 0) << made.output;
        const auto listing = runTool({kLhasa, "v", archive}, temp.path());
        // Proves that the command really produced the method this row is about; otherwise
        // extraction could succeed without having tried that decoder.
        EXPECT_NE(listing.output.find(row.method), std::string::npos) << listing.output;

        // Each row gets its own destination, so files from an earlier row cannot stand in for ones
        // that this row failed to extract.
        const std::string out = temp / (std::string("out-") + row.command);
        const auto result = callUnlha("x -+ " + q(archive) + " " + q(out + "/"));
        ASSERT_EQ(result.code, 0) << result.output;
        EXPECT_EQ(treeOf(out + "/src"), treeOf(source));
    }
}

} // namespace
