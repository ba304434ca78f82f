// UNLHA32.DLL through its exported entry, loaded with dlopen as the editor and setup load
// it: the add and extract commands they send, the response list, and every failure.

#include "LhaTestSupport.h"
#include "outside/unlha32/ArchiveReader.h"
#include "outside/unlha32/ArchiveWriter.h"
#include "outside/unlha32/Packer.h"
#include "outside/unlha32/Unlha.h"

#include <algorithm>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using lhatest::Bytes;
using lhatest::callUnlha;
using lhatest::TempFolder;
using lhatest::treeOf;
using lhatest::writeFile;

/** The response list as the editor's packer writes it. */
std::string editorResponseList(const std::string& basekit, const std::string& project,
                               const char* lineEnd) {
    // A quoted line ending in a slash sets the base folder for the names that follow it, up to the
    // next such line. Without a Basekit the list is one base line, the material folders and six
    // names; with one, the Basekit's base and folders come before the project's.
    std::string list;
    // The caller picks the line end: one test passes "\r\n" and another "\n", so the reading of
    // both is covered.
    const auto line = [&](const std::string& text) { list += text + lineEnd; };
    if (!basekit.empty()) {
        line("\"" + basekit + "/\"");
        for (const std::string& folder : lhatest::kMaterialFolders) {
            line(folder);
        }
    }
    line("\"" + project + "/\"");
    for (const std::string& folder : lhatest::kMaterialFolders) {
        line(folder);
    }
    for (const char* name : {"Pavane.dll", "Vorn_RT.exe", "Vorn_RT.ldb", "Vorn_RT.ini",
                             "Vorn_RT.lmt", "Map????.lmu"}) {
        line(name);
    }
    // A base line with no names after it closes the list. It must add nothing and must not count
    // as an error.
    if (!basekit.empty()) {
        line("\"" + basekit + "/\"");
    }
    return list;
}

std::string addCommand(const std::string& archive, const std::string& list) {
    // The "@" stands before the opening quote and marks the name as a response list. The paths are
    // put between quotes unchanged, so they may hold blanks but no quote characters.
    return "a -+ -r2 -d \"" + archive + "\" @\"" + list + "\"";
}

std::string extractCommand(const std::string& archive, const std::string& folder) {
    // The slash marks the destination as a folder. Other tests leave it out and expect the same
    // behaviour.
    return "x -+ \"" + archive + "\" \"" + folder + "/\"";
}

TEST(UnlhaEntry, PacksAProjectAndExtractsItUnchanged) {
    TempFolder temp;
    const std::string project = temp / "Projects/My Game";
    lhatest::makeProjectTree(project, 1);
    // Writing the list also creates the folder "work", which the archive needs: Unlha answers 6
    // when the folder of a new archive is missing.
    writeFile(temp / "work/Response.lst", editorResponseList("", project, "\r\n"));

    const auto packed =
        callUnlha(addCommand(temp / "work/My Game.lzh", temp / "work/Response.lst"));
    ASSERT_EQ(packed.code, 0) << packed.output;
    // These totals describe the tree that makeProjectTree builds, which has folders nested below
    // the material ones. A change to that tree changes the numbers here.
    EXPECT_NE(packed.output.find("Added 70 files and 22 folders"), std::string::npos)
        << packed.output;

    // The destination does not exist yet, so this also covers creating it, with a blank in its
    // name.
    const auto extracted =
        callUnlha(extractCommand(temp / "work/My Game.lzh", temp / "Games/My Game"));
    ASSERT_EQ(extracted.code, 0) << extracted.output;
    EXPECT_EQ(treeOf(temp / "Games/My Game"), treeOf(project));

    // The program file stays executable; the rest keeps its modes too.
    struct stat info;
    ASSERT_EQ(stat((temp / "Games/My Game/Vorn_RT.exe").c_str(), &info), 0);
    EXPECT_TRUE(info.st_mode & S_IXUSR);
    ASSERT_EQ(stat((temp / "Games/My Game/Vorn_RT.ldb").c_str(), &info), 0);
    // The opposite check is needed as well: an extractor that made every file executable would
    // pass the one above.
    EXPECT_FALSE(info.st_mode & S_IXUSR);
    // The file times come back too, to the second the archive keeps.
    const auto seconds = [](const std::string& path) {
        // The source file's time can have a fraction that the archive drops. floor rounds down on
        // either side of the clock's epoch, so -1.5 s becomes -2 s, where a plain cast would give
        // -1 s and could miss by a second.
        return std::chrono::floor<std::chrono::seconds>(fs::last_write_time(path));
    };
    EXPECT_EQ(seconds(temp / "Games/My Game/Movie/opening.avi"),
              seconds(project + "/Movie/opening.avi"));

    // Entries are packed or stored as they deserve, each stored relative to its base.
    const lha::ArchiveReader reader(temp / "work/My Game.lzh");
    // The branches below only look at entries that are present; that none is missing follows from
    // the tree comparison above. Paths not named here have just their header level checked.
    for (const lha::ArchiveEntry& entry : reader.entries()) {
        const auto& header = entry.header;
        EXPECT_EQ(header.level, 2);
        if (header.path == "Movie/opening.avi") {
            EXPECT_EQ(header.method, "-lh5-");
        } else if (header.path == "Music/theme song.mid" || header.path == "Sound/empty0.wav") {
            // An empty file has nothing to pack, so it must be stored, as must the file that
            // packing does not shrink.
            EXPECT_EQ(header.method, "-lh0-");
        } else if (header.path == "Picture/Town/Empty") {
            EXPECT_TRUE(header.isFolder());
        }
    }
}

TEST(UnlhaEntry, TheProjectsFilesWinOverTheBasekits) {
    TempFolder temp;
    const std::string project = temp / "project";
    const std::string basekit = temp / "Basekit";
    lhatest::makeProjectTree(project, 2);
    // This name also exists in the project, whose content must be the one that survives.
    writeFile(basekit + "/CharSet/hero3.png", "the Basekit's hero");
    writeFile(basekit + "/CharSet/base_only.png", "only in the Basekit");
    // Differs from the project's "Music/theme song.mid" only in case, so it has to count as the
    // same stored path and give way to it.
    writeFile(basekit + "/Music/Theme Song.mid", "the Basekit's theme, other case");
    // The list asks for "Frame", so the lower-case folder must be found regardless of case, and
    // its file stored under the list's spelling.
    writeFile(basekit + "/frame/frame.png", "a Basekit frame, folder named in lower case");
    fs::create_directories(basekit + "/System2");
    writeFile(temp / "Response.lst", editorResponseList(basekit, project, "\n"));

    const auto packed = callUnlha(addCommand(temp / "game.lzh", temp / "Response.lst"));
    ASSERT_EQ(packed.code, 0) << packed.output;
    // Folders the Basekit lacks are reported, and the packing goes on.
    EXPECT_NE(packed.output.find("Warning: cannot find \"" + basekit + "/Battle2\""),
              std::string::npos)
        << packed.output;

    ASSERT_EQ(callUnlha(extractCommand(temp / "game.lzh", temp / "out")).code, 0);
    // Starting from the project's tree states the rule: only the two files added below may come
    // from the Basekit. Its "hero3.png" or a second spelling of the theme would make the maps
    // differ. The folders need no lines, as the project has them already.
    auto expected = treeOf(project);
    expected["CharSet/base_only.png"] = "only in the Basekit";
    expected["Frame/frame.png"] = "a Basekit frame, folder named in lower case";
    EXPECT_EQ(treeOf(temp / "out"), expected);

    // One entry per stored path, so other tools give the same result.
    const lha::ArchiveReader reader(temp / "game.lzh");
    std::set<std::string> paths;
    for (const lha::ArchiveEntry& entry : reader.entries()) {
        // Paths are compared in lower case, and insert reports false for one already seen.
        // "Music/Theme Song.mid" next to "Music/theme song.mid" would therefore fail, though the
        // two strings differ.
        std::string lower = entry.header.path;
        std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
        EXPECT_TRUE(paths.insert(lower).second) << entry.header.path;
    }
}

TEST(UnlhaEntry, WildcardsMatchAsTheListExpects) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    const Case cases[] = {
        {"Map????.lmu", "Map0001.lmu", true},
        {"Map????.lmu", "MAP0002.LMU", true},
        {"Map????.lmu", "Map01.lmu", false},
        {"Map????.lmu", "Map00001.lmu", false},
        {"Map????.lmu", "Map0001.lmu.bak", false},
        {"*.png", "hero.PNG", true},
        {"*.png", "hero.png.txt", false},
        {"a*b*c", "aXXbYYc", true},
        {"a*b*c", "aXXbYY", false},
        {"h?ro*", "hero12.png", true},
        {"*", "anything", true},
        {"**x", "x", true},
    };
    for (const Case& row : cases) {
        EXPECT_EQ(lha::matchesWildcard(row.pattern, row.name), row.matches)
            << row.pattern << " / " << row.name;
    }

    TempFolder temp;
    for (const char* name : {"Map0001.lmu", "MAP0002.LMU", "Map01.lmu", "Map0001.lmu.bak",
                             "Sub/hero10.png", "Sub/hero11.png", "Sub/hero2.png"}) {
        // Every file holds its own relative path, so the extracted tree shows which source file
        // each stored name came from.
        writeFile(temp / "in/" + name, std::string(name));
    }
    // The last line mixes a folder in the wrong case with a wildcard in the final part. "HERO1?"
    // takes hero10 and hero11 but not hero2.
    writeFile(temp / "list", "\"" + (temp / "in/") + "\"\nMap????.lmu\nsub/HERO1?.png\n");
    ASSERT_EQ(callUnlha("a " + lhatest::q(temp / "x.lzh") + " @" + lhatest::q(temp / "list")).code,
              0);
    ASSERT_EQ(callUnlha("x " + lhatest::q(temp / "x.lzh") + " " + lhatest::q(temp / "out")).code,
              0);
    // A name in the list is stored as written (sub), a match under its own name.
    const std::map<std::string, std::string> expected{
        {"MAP0002.LMU", "MAP0002.LMU"},
        {"Map0001.lmu", "Map0001.lmu"},
        {"sub", "<folder>"},
        {"sub/hero10.png", "Sub/hero10.png"},
        {"sub/hero11.png", "Sub/hero11.png"},
    };
    EXPECT_EQ(treeOf(temp / "out"), expected);
}

TEST(UnlhaEntry, ArgumentsWorkLikeListLines) {
    TempFolder temp;
    writeFile(temp / "a/one.txt", "one");
    writeFile(temp / "b/two.txt", "two");
    writeFile(temp / "b/deep/three.txt", "three");
    // Base folders and names given on the command line; -r0 takes no folder contents and
    // -d0 stores no folder entries, so the folder "deep" adds nothing.
    const auto packed =
        callUnlha("a -r0 -d0 " + lhatest::q(temp / "x.lzh") + " " + lhatest::q(temp / "a/") +
                  " one.txt " + lhatest::q(temp / "b/") + " two.txt deep");
    // A folder name that contributes nothing is no error as long as other names add something.
    ASSERT_EQ(packed.code, 0) << packed.output;
    ASSERT_EQ(callUnlha("x " + lhatest::q(temp / "x.lzh") + " " + lhatest::q(temp / "out")).code,
              0);
    // Each name is looked up in the base given last before it: "one.txt" in a/, "two.txt" in b/.
    const std::map<std::string, std::string> expected{{"one.txt", "one"}, {"two.txt", "two"}};
    EXPECT_EQ(treeOf(temp / "out"), expected);
}

TEST(UnlhaEntry, LaterEntriesOfOneArchiveReplaceEarlierOnes) {
    TempFolder temp;
    {
        // The writer is used directly because packing through Unlha keeps one entry per path and
        // could not produce this archive.
        lha::ArchiveWriter writer(temp / "dup.lzh");
        const std::string first = "first";
        const std::string second = "second, from a later entry";
        writer.addData("System/a.txt", Bytes(first.begin(), first.end()), 0);
        // The same path in another case: on extraction both entries must lead to one file, with
        // the second content.
        writer.addData("SYSTEM/A.TXT", Bytes(second.begin(), second.end()), 0);
        writer.commit();
    }
    writeFile(temp / "out/keep.txt", "not in the archive");
    // The folder and file exist in a third spelling before the extraction, which must reuse them
    // instead of creating "System" or "SYSTEM" beside them.
    writeFile(temp / "out/system/a.txt", "an older file that is replaced");
    ASSERT_EQ(callUnlha(extractCommand(temp / "dup.lzh", temp / "out")).code, 0);
    // The spelling on disk stays, the last entry's content wins, and a file the archive does not
    // mention is left alone.
    const std::map<std::string, std::string> expected{
        {"keep.txt", "not in the archive"},
        {"system", "<folder>"},
        {"system/a.txt", "second, from a later entry"},
    };
    EXPECT_EQ(treeOf(temp / "out"), expected);
}

TEST(UnlhaEntry, AddingReplacesAnOldArchiveAndLeavesNoTemporaryFile) {
    TempFolder temp;
    writeFile(temp / "in/one.txt", "one");
    writeFile(temp / "in/two.txt", "two");
    // The archive's folder has to be made by hand, since Unlha does not create it.
    fs::create_directories(temp / "out");
    ASSERT_EQ(callUnlha("a " + lhatest::q(temp / "out/x.lzh") + " " + lhatest::q(temp / "in/") +
                        " one.txt")
                  .code,
              0);
    // Adding to an existing archive starts afresh: "one.txt" must be gone afterwards, not kept
    // beside "two.txt".
    ASSERT_EQ(callUnlha("a " + lhatest::q(temp / "out/x.lzh") + " " + lhatest::q(temp / "in/") +
                        " two.txt")
                  .code,
              0);
    // A failing add leaves the archive as it was.
    EXPECT_EQ(callUnlha("a " + lhatest::q(temp / "out/x.lzh") + " " + lhatest::q(temp / "in/") +
                        " none.txt")
                  .code,
              9);
    EXPECT_EQ(fs::directory_iterator(temp / "out")->path().filename(), "x.lzh");
    // Together with the name check above, a count of one proves that neither the successful adds
    // nor the failing one left a temporary file.
    EXPECT_EQ(std::distance(fs::directory_iterator(temp / "out"), fs::directory_iterator()), 1);
    const lha::ArchiveReader reader(temp / "out/x.lzh");
    // Fatal, because the next line reads the first entry and must not do so on an empty list.
    ASSERT_EQ(reader.entries().size(), 1u);
    EXPECT_EQ(reader.entries()[0].header.path, "two.txt");

    // Packing the folder the archive goes into leaves out the archive itself, old and new.
    writeFile(temp / "out/three.txt", "three");
    // "*" could match the old x.lzh as well as the new archive while it is being written, so only
    // "three.txt" may end up as an entry.
    ASSERT_EQ(
        callUnlha("a " + lhatest::q(temp / "out/x.lzh") + " " + lhatest::q(temp / "out/") + " *")
            .code,
        0);
    const lha::ArchiveReader again(temp / "out/x.lzh");
    ASSERT_EQ(again.entries().size(), 1u);
    EXPECT_EQ(again.entries()[0].header.path, "three.txt");
}

/** Writes an archive with one entry whose packed data and header are given. */
void writeRawArchive(const std::string& path, const lha::LhaHeader& header, const Bytes& data) {
    lha::ArchiveWriter writer(path);
    // The header is written with the sizes and the method the caller gives, even where they do not
    // fit the data. The failure cases rely on this.
    writer.addRaw(header, data);
    writer.commit();
}

TEST(UnlhaEntry, EveryFailureAnswersItsCodeAndAMessage) {
    TempFolder temp;
    writeFile(temp / "in/file.txt", "some text, some text, some text");
    writeFile(temp / "not-an-archive.lzh", "plain text, no archive at all");
    writeFile(temp / "a-file", "not a folder");
    {
        lha::ArchiveWriter writer(temp / "good.lzh");
        // Random bytes do not shrink, so they are stored as they are and a changed byte cannot
        // upset any decoding.
        writer.addData("random.bin", lhatest::randomBytes(3000, 5), 0);
        writer.commit();
    }
    {
        // A changed byte in stored data only shows in the CRC.
        Bytes bytes = lhatest::readFile(temp / "good.lzh");
        // With 3000 bytes of data and only a short end after them, 100 bytes before the end of the
        // file lies within the data, so the headers stay intact. Flipping one bit with XOR changes
        // the byte whatever its value.
        bytes[bytes.size() - 100] ^= 0x01;
        writeFile(temp / "damaged.lzh", bytes);
    }
    lha::LhaHeader dynamic;
    dynamic.method = "-lh1-";
    dynamic.path = "old.txt";
    dynamic.packedSize = 4;
    dynamic.originalSize = 10;
    writeRawArchive(temp / "lh1.lzh", dynamic, {1, 2, 3, 4});
    // The copy keeps the path "old.txt", which both messages quote. It takes a supported method so
    // that the failure comes from the size: the header promises 5000 bytes, but only 4 follow.
    lha::LhaHeader tooLong = dynamic;
    tooLong.method = "-lh0-";
    tooLong.packedSize = 5000;
    writeRawArchive(temp / "cut.lzh", tooLong, {1, 2, 3, 4});

    // The message is only a part of the expected output, so the wording around it may change.
    struct Case {
        const char* name;
        std::string command;
        int code;
        std::string message;
    };
    const std::string in = lhatest::q(temp / "in/");
    // Code 1 stands for a faulty command, 2 for an archive that cannot be opened, 3 for broken
    // structure, 4 for a CRC mismatch, 5 for an unsupported method, 6 for a target that cannot be
    // created, 7 for an unreadable list and 9 for nothing to add. Code 8, the refusal to extract
    // an entry, is covered in UnlhaSafetyTest.cpp.
    const Case cases[] = {
        {"no command", "", 1, "no command given"},
        {"unknown command", "q x.lzh", 1, "unknown command \"q\""},
        {"unknown switch", "a -z x.lzh " + in + " file.txt", 1, "unknown switch \"-z\""},
        {"switch of add given to extract", "x -r2 x.lzh", 1, "unknown switch \"-r2\""},
        {"add without archive", "a -+", 1, "needs an archive name"},
        {"extract without archive", "x -+", 1, "needs an archive name"},
        {"extract with two folders", "x -+ " + lhatest::q(temp / "good.lzh") + " a b", 1,
         "takes an archive and one folder"},
        {"name leading out", "a " + lhatest::q(temp / "x.lzh") + " " + in + " ../a-file", 1,
         "must be relative"},
        {"absolute name", "a " + lhatest::q(temp / "x.lzh") + " " + lhatest::q(temp / "a-file"), 1,
         "must be relative"},
        {"missing archive", extractCommand(temp / "missing.lzh", temp / "out"), 2,
         "cannot open the archive \"" + (temp / "missing.lzh") + "\""},
        {"no archive at all", extractCommand(temp / "not-an-archive.lzh", temp / "out"), 3,
         "corrupt archive header"},
        {"data cut short", extractCommand(temp / "cut.lzh", temp / "out"), 3,
         "the archive ends inside the data of \"old.txt\""},
        {"CRC mismatch", extractCommand(temp / "damaged.lzh", temp / "out"), 4,
         "CRC error in \"random.bin\""},
        {"unknown method", extractCommand(temp / "lh1.lzh", temp / "out"), 5,
         "\"old.txt\" is packed with the method -lh1-"},
        {"destination is a file", extractCommand(temp / "good.lzh", temp / "a-file"), 6,
         "cannot create the destination folder"},
        {"archive folder missing",
         "a " + lhatest::q(temp / "no/such/x.lzh") + " " + in + " file.txt", 6,
         "cannot create the archive"},
        {"response list missing", "a x.lzh @" + lhatest::q(temp / "no-list"), 7,
         "cannot read the response list"},
        {"nothing matches", "a " + lhatest::q(temp / "x.lzh") + " " + in + " *.none", 9,
         "nothing to add"},
        {"no names", "a " + lhatest::q(temp / "x.lzh"), 9, "no names given"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const auto result = callUnlha(row.command);
        EXPECT_EQ(result.code, row.code) << result.output;
        // rfind with position 0 can only match at the very start, so this tests the prefix, not an
        // "Error: " somewhere later.
        EXPECT_EQ(result.output.rfind("Error: ", 0), 0u) << result.output;
        EXPECT_NE(result.output.find(row.message), std::string::npos) << result.output;
    }
    // Several failing adds named this archive; none of them may leave one behind, not even an
    // empty one.
    EXPECT_FALSE(fs::exists(temp / "x.lzh"));
    // Nothing of the damaged entry stays behind, not even a partial file.
    EXPECT_TRUE(treeOf(temp / "out").empty());
}

TEST(UnlhaEntry, DamagedPackedDataIsCaughtAndLeavesNoFile) {
    TempFolder temp;
    {
        lha::ArchiveWriter writer(temp / "good.lzh");
        writer.addData("text.txt", lhatest::textBytes(200000, 8), 0);
        writer.commit();
    }
    const Bytes good = lhatest::readFile(temp / "good.lzh");
    const lha::ArchiveReader reader(temp / "good.lzh");
    // Makes sure the bits flipped below lie in compressed codes; in stored data they would only
    // repeat the CRC case of the test above.
    ASSERT_EQ(reader.entries()[0].header.method, "-lh5-");
    const size_t start = reader.entries()[0].dataOffset;
    const size_t size = reader.entries()[0].header.packedSize;
    // The damage falls at the start, near it, in the middle and just before the end. For a packed
    // size of 30000 the offsets are 0, 3, 10000, 15000 and 29998. All lie in the packed data, so
    // the header still reads correctly.
    for (const size_t offset : {size_t(0), size_t(3), size / 3, size / 2, size - 2}) {
        SCOPED_TRACE(offset);
        // A fresh copy for each round keeps the damage to a single bit; otherwise the changes
        // would add up.
        Bytes damaged = good;
        damaged[start + offset] ^= 0x10;
        lhatest::writeFile(temp / "damaged.lzh", damaged);
        const auto result = callUnlha(extractCommand(temp / "damaged.lzh", temp / "out"));
        // A flipped bit may make the codes impossible to decode (3) or let them decode to wrong
        // bytes that the CRC reveals (4). Which of the two happens depends on the data, so both
        // are accepted.
        EXPECT_TRUE(result.code == 3 || result.code == 4) << result.output;
        EXPECT_NE(result.output.find("\"text.txt\""), std::string::npos) << result.output;
        EXPECT_TRUE(treeOf(temp / "out").empty());
    }
}

TEST(UnlhaEntry, TheOutputBufferIsOptionalAndCutToItsSize) {
    const auto unlha =
        reinterpret_cast<UnlhaFunction>(dlsym(lhatest::unlhaLibrary(), kUnlhaEntryName));
    ASSERT_NE(unlha, nullptr);
    // With no buffer the message is dropped, but the code must still come back.
    EXPECT_EQ(unlha(nullptr, "q", nullptr, 0), 1);
    // A null command line counts as an empty one and gives the code for a missing command.
    EXPECT_EQ(unlha(nullptr, nullptr, nullptr, 0), 1);
    // The array is two bytes longer than the size passed below, and the '#' filling shows any
    // write beyond that size.
    char small[12];
    std::memset(small, '#', sizeof small);
    EXPECT_EQ(unlha(nullptr, "q", small, 10), 1);
    // Of the ten bytes, nine hold the start of "Error: unknown command" and the tenth the closing
    // zero, so a cut message is still a valid string.
    EXPECT_STREQ(small, "Error: un");
    EXPECT_EQ(small[10], '#') << "nothing written past the given size";
    char one = '#';
    // A size of one leaves room for the closing zero and no text.
    EXPECT_EQ(unlha(nullptr, "q", &one, 1), 1);
    EXPECT_EQ(one, '\0');
}

TEST(UnlhaEntry, TheLibraryExportsOnlyUnlhaAndComesWithItsNote) {
    const auto symbols =
        lhatest::runTool({"/usr/bin/nm", "-D", "--defined-only", UNLHA32_PATH}, ".");
    ASSERT_EQ(symbols.exitCode, 0) << symbols.output;
    std::vector<std::string> names;
    std::istringstream lines(symbols.output);
    for (std::string line; std::getline(lines, line);) {
        // nm prints address, type and name, so the text after the last blank is the name:
        // "0000000000001139 T Unlha" gives "Unlha". Since runTool also collects standard error, a
        // warning from nm would appear here as an extra name.
        names.push_back(line.substr(line.rfind(' ') + 1));
    }
    EXPECT_EQ(names, std::vector<std::string>{"Unlha"});
    EXPECT_EQ(fs::path(UNLHA32_PATH).filename(), "UNLHA32.DLL");
    const std::string note = lhatest::readText(UNLHA32_TXT_PATH);
    EXPECT_NE(note.find("UNLHA32.DLL"), std::string::npos);
    EXPECT_NE(note.find("x [-+] <archive> [<folder>]"), std::string::npos);
}

} // namespace
