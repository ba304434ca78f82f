// Extraction refuses entries that would land outside the destination folder or be
// written through a symbolic link, and then extracts nothing more.

#include "LhaTestSupport.h"
#include "outside/unlha32/ArchiveWriter.h"
#include "outside/unlha32/Crc16.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using lhatest::Bytes;
using lhatest::callUnlha;
using lhatest::TempFolder;

/** A level-0 entry stored with -lh0-, its name exactly as given, separators and all. */
Bytes level0Entry(const std::string& name, const std::string& content) {
    // The first two bytes are the header's size and checksum. Both depend on what follows, so they
    // start as zero and are filled in once the header is complete.
    Bytes out{0, 0};
    out.insert(out.end(), {'-', 'l', 'h', '0', '-'});
    // Writes the lowest byte first, as the format wants: le(258, 2) appends 2 and then 1.
    const auto le = [&](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            out.push_back(static_cast<uint8_t>(value >> (8 * i)));
        }
    };
    // The packed and the original size are equal because the content is stored unpacked.
    le(static_cast<uint32_t>(content.size()), 4);
    le(static_cast<uint32_t>(content.size()), 4);
    // An MS-DOS date: years since 1980 from bit 25 (40 gives 2020), the month from bit 21, the day
    // from bit 16, and the time in the lower half.
    le((40u << 25) | (1u << 21) | (1u << 16), 4); // 2020-01-01 00:00
    out.push_back(0x20);
    out.push_back(0); // level
    out.push_back(static_cast<uint8_t>(name.size()));
    out.insert(out.end(), name.begin(), name.end());
    le(lha::crc16(content.data(), content.size()), 2);
    // The size leaves out the first two bytes and comes to 22 plus the name's length, so a name of
    // 9 bytes gives 31. It has to fit one byte, which limits names to 233 bytes.
    out[0] = static_cast<uint8_t>(out.size() - 2);
    unsigned sum = 0;
    for (size_t i = 2; i < out.size(); ++i) {
        sum += out[i];
    }
    // The sum of all header bytes after this one, modulo 256. It must be taken before the content
    // is appended, which belongs to neither the size nor the checksum.
    out[1] = static_cast<uint8_t>(sum);
    out.insert(out.end(), content.begin(), content.end());
    return out;
}

/** An archive of level-0 entries, each file holding its own name. */
void writeLevel0Archive(const std::string& path, const std::vector<std::string>& names) {
    Bytes archive;
    for (const std::string& name : names) {
        const Bytes entry = level0Entry(name, "content of " + name);
        archive.insert(archive.end(), entry.begin(), entry.end());
    }
    // A zero where the next header's size would stand marks the end of the archive.
    archive.push_back(0);
    lhatest::writeFile(path, archive);
}

/** An archive of level-2 entries written by our own writer, which stores any path given. */
void writeLevel2Archive(const std::string& path, const std::vector<std::string>& names) {
    lha::ArchiveWriter writer(path);
    for (const std::string& name : names) {
        const std::string content = "content of " + name;
        writer.addData(name, Bytes(content.begin(), content.end()), 0);
    }
    writer.commit();
}

std::string backslashed(std::string path) {
    // The path was passed by value, so the caller's string keeps its slashes.
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

TEST(UnlhaSafety, PathsLeadingOutOfTheDestinationAreRefusedBeforeAnythingIsWritten) {
    TempFolder temp;
    // The folder must exist, or the absolute paths would fail for want of a folder and the test
    // would prove nothing.
    fs::create_directories(temp / "outside");
    struct Case {
        const char* name;
        std::string path;
        int level;
    };
    // "a/../../evil.txt" enters a, returns to the destination and then climbs out, so looking at
    // the first part alone is not enough. The names with backslashes use level 0, where
    // level0Entry puts every byte in unchanged.
    const Case cases[] = {
        {"parent", "../evil.txt", 2},
        {"parent further in", "a/../../evil.txt", 2},
        {"absolute", (temp / "outside/evil.txt"), 2},
        {"drive", "C:/evil.txt", 2},
        {"parent, backslashes", "..\\evil.txt", 0},
        {"parent further in, backslashes", "a\\..\\..\\evil.txt", 0},
        {"absolute, backslashes", backslashed(temp / "outside/evil.txt"), 0},
        {"drive, backslashes", "C:\\evil.txt", 0},
        {"parent, mixed separators", "a/..\\..\\evil.txt", 0},
    };
    int round = 0;
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const std::string archive = temp / "hostile.lzh";
        // Every case gets a new folder directly under the temporary one, so "../evil.txt" would
        // land at the path checked below and no earlier case can leave files behind.
        const std::string destination = temp / ("dest" + std::to_string(++round));
        // The harmless first entry shows whether all paths are checked before writing starts: if
        // they were checked one by one, "first.txt" would already be in the destination.
        const std::vector<std::string> names{"first.txt", row.path, "last.txt"};
        if (row.level == 0) {
            writeLevel0Archive(archive, names);
        } else {
            writeLevel2Archive(archive, names);
        }
        const auto result =
            callUnlha("x -+ " + lhatest::q(archive) + " " + lhatest::q(destination));
        EXPECT_EQ(result.code, 8) << result.output;
        EXPECT_NE(result.output.find("refused to extract"), std::string::npos) << result.output;
        EXPECT_FALSE(fs::exists(temp / "evil.txt"));
        EXPECT_FALSE(fs::exists(temp / "outside/evil.txt"));
        EXPECT_TRUE(!fs::exists(destination) || fs::is_empty(destination))
            << "an entry was extracted before the refusal";
    }

    // The same names without the climb are fine, from both header levels.
    writeLevel0Archive(temp / "fine.lzh", {"a\\b\\c.txt", ".\\d.txt"});
    ASSERT_EQ(
        callUnlha("x " + lhatest::q(temp / "fine.lzh") + " " + lhatest::q(temp / "dest")).code, 0);
    const std::map<std::string, std::string> expected{{"a", "<folder>"},
                                                      {"a/b", "<folder>"},
                                                      {"a/b/c.txt", "content of a\\b\\c.txt"},
                                                      {"d.txt", "content of .\\d.txt"}};
    EXPECT_EQ(lhatest::treeOf(temp / "dest"), expected);
}

TEST(UnlhaSafety, NothingIsWrittenThroughASymbolicLink) {
    struct Case {
        const char* name;
        std::string link;   // made inside the destination
        std::string target; // relative to the temporary folder
        std::string entry;  // the hostile entry; "/" at the end makes it a folder
    };
    // The link may be a parent of the entry or the entry's own file, may differ from it in case,
    // and may point to something that does not exist.
    const Case cases[] = {
        {"folder link on the way", "linked", "outside", "linked/evil.txt"},
        {"folder link differing in case", "Linked", "outside", "LINKED/evil.txt"},
        {"folder link deeper in", "a/b", "outside", "a/b/c/evil.txt"},
        {"folder entry through a link", "linked", "outside", "linked/evil/"},
        {"file link", "target.txt", "outside/secret.txt", "target.txt"},
        {"dangling file link", "target.txt", "outside/evil.txt", "target.txt"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        TempFolder temp;
        lhatest::writeFile(temp / "outside/secret.txt", "secret");
        // For the link "a/b" this creates dest/a as a real folder; for the others it creates just
        // dest. A link cannot be made in a folder that is missing.
        fs::create_directories(fs::path(temp / "dest/" + row.link).parent_path());
        fs::create_symlink(temp / row.target, temp / "dest/" + row.link);
        {
            lha::ArchiveWriter writer(temp / "hostile.lzh");
            const std::string text = "content";
            const Bytes content(text.begin(), text.end());
            writer.addData("before.txt", content, 0);
            // "linked/evil/" is stored as the folder "linked/evil": the slash only selects the
            // kind of entry here and is cut off.
            if (row.entry.back() == '/') {
                writer.addFolder(row.entry.substr(0, row.entry.size() - 1), 0, 040755);
            } else {
                writer.addData(row.entry, content, 0);
            }
            writer.addData("after.txt", content, 0);
            writer.commit();
        }
        const auto result = callUnlha("x -+ " + lhatest::q(temp / "hostile.lzh") + " " +
                                      lhatest::q(temp / "dest/"));
        EXPECT_EQ(result.code, 8) << result.output;
        EXPECT_NE(result.output.find("symbolic link"), std::string::npos) << result.output;
        const std::map<std::string, std::string> outside{{"secret.txt", "secret"}};
        // An exact comparison shows both a new file in the target folder and an overwritten
        // "secret.txt".
        EXPECT_EQ(lhatest::treeOf(temp / "outside"), outside);
        // The link must also survive; replacing it with a real file or folder would be wrong even
        // with the target untouched.
        EXPECT_TRUE(fs::is_symlink(temp / "dest/" + row.link));
        // Links are met on disk when an entry's turn comes, so what precedes it is already
        // extracted, unlike with the path refusals above. The extraction then stops, and
        // "after.txt" must be missing.
        EXPECT_TRUE(fs::exists(temp / "dest/before.txt"));
        EXPECT_FALSE(fs::exists(temp / "dest/after.txt")) << "extraction went on";
    }
}

TEST(UnlhaSafety, SymbolicLinkEntriesAreRefused) {
    TempFolder temp;
    lha::LhaHeader link;
    // The Unix form of a stored link: the folder method, a path of the link's name and its target
    // with "|" between them, and a mode whose type bits 0120000 mean symbolic link.
    link.method = "-lhd-";
    link.path = "evil-link|" + (temp / "outside");
    link.unixMode = 0120777;
    {
        lha::ArchiveWriter writer(temp / "link.lzh");
        const std::string text = "content";
        writer.addData("before.txt", Bytes(text.begin(), text.end()), 0);
        // The target is part of the path, so the entry carries no data.
        writer.addRaw(link, {});
        writer.commit();
    }
    const auto result =
        callUnlha("x -+ " + lhatest::q(temp / "link.lzh") + " " + lhatest::q(temp / "dest/"));
    EXPECT_EQ(result.code, 8) << result.output;
    EXPECT_NE(result.output.find("symbolic links are not extracted"), std::string::npos)
        << result.output;
    // The header alone shows that the entry is a link, so the refusal comes before anything is
    // written and even the earlier entry is missing.
    EXPECT_FALSE(fs::exists(temp / "dest/before.txt"));
}

} // namespace
