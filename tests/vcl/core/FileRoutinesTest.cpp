/*
 * Checks file name handling, file and folder operations, DOS dates and file searches. The name and
 * pattern tests work on text alone, while the fixtures work on real files in a temporary folder.
 * Paths go to the tested routines in the ANSI encoding and to the standard library in UTF-8, so
 * the helpers convert between the two. Steps within a file system test build on each other and
 * can't be reordered freely.
 */
#include "vcl/core/FileRoutines.h"

#include "TempFolder.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/FileNames.h"
#include "vcl/core/FindFiles.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(FileNames, SplitAndChangeNames) {
    struct Case {
        const char* name;
        const char* path;
        const char* dir;
        const char* file;
        const char* ext;
        const char* changed; // extension changed to ".bak"
    };
    // Only the last dot after the last slash starts an extension, so v1.2/readme has none and
    // a.tar.gz has .gz. A name that begins with its only dot is all extension. The folder drops
    // its trailing slash except for the root.
    const Case cases[] = {
        {"/games/Hero/Map0001.lmu", "/games/Hero/", "/games/Hero", "Map0001.lmu", ".lmu",
         "/games/Hero/Map0001.bak"},
        {"Map0001.lmu", "", "", "Map0001.lmu", ".lmu", "Map0001.bak"},
        {"/games/v1.2/readme", "/games/v1.2/", "/games/v1.2", "readme", "",
         "/games/v1.2/readme.bak"},
        {"/a.tar.gz", "/", "/", "a.tar.gz", ".gz", "/a.tar.bak"},
        {"dir/", "dir/", "dir", "", "", "dir/.bak"},
        {".hidden", "", "", ".hidden", ".hidden", ".bak"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExtractFilePath(c.name), c.path);
        EXPECT_EQ(ExtractFileDir(c.name), c.dir);
        EXPECT_EQ(ExtractFileName(c.name), c.file);
        EXPECT_EQ(ExtractFileExt(c.name), c.ext);
        EXPECT_EQ(ChangeFileExt(c.name, ".bak"), c.changed);
    }
    const String chinese = "/项目/地图.lmu"_ansi;
    EXPECT_EQ(ExtractFileName(chinese), "地图.lmu"_ansi);
    EXPECT_EQ(ExtractFilePath(chinese), "/项目/"_ansi);
}

TEST(FileNames, TrailingDelimitersAndExpansion) {
    EXPECT_EQ(IncludeTrailingPathDelimiter("/a"), "/a/");
    EXPECT_EQ(IncludeTrailingPathDelimiter("/a/"), "/a/");
    // An empty path turns into the root, not the current folder.
    EXPECT_EQ(IncludeTrailingPathDelimiter(""), "/");
    EXPECT_EQ(ExcludeTrailingPathDelimiter("/a/"), "/a");
    EXPECT_EQ(ExcludeTrailingPathDelimiter("/a"), "/a");

    // The single dot is dropped, b is undone by the two dots, and the double slash becomes one.
    EXPECT_EQ(ExpandFileName("/a/./b/../c//d"), "/a/c/d");
    EXPECT_EQ(ExpandFileName("/a/b/"), "/a/b/");
    EXPECT_EQ(ExpandFileName("/.."), "/");
    // The result depends on where the tests are run, so the expected path is built from the
    // current folder.
    const String cwd = GetCurrentDir();
    EXPECT_EQ(ExpandFileName("x/../y.txt"), IncludeTrailingPathDelimiter(cwd) + "y.txt");

    EXPECT_EQ(AnsiCompareFileName("Map0001.LMU", "map0001.lmu"), 0);
    // Comparing bytes would put B before a; ignoring case puts a first.
    EXPECT_LT(AnsiCompareFileName("a.png", "B.png"), 0);
    EXPECT_TRUE(SameFileName("Vorn_RT.ldb", "VORN_RT.LDB"));
}

class FileRoutinesTest : public testing::Test {
protected:
    // Joins without adding a separator, so folder.path() has to end with one. An empty name gives
    // the folder itself.
    String at(const std::string& name) const { return ansiFromUtf8(folder.path() + name); }
    TempFolder folder;
};

TEST_F(FileRoutinesTest, FilesAndFolders) {
    TempFolder::write(folder.path() + "a.txt", "x");
    EXPECT_TRUE(FileExists(at("a.txt")));
    EXPECT_FALSE(FileExists(at("")));
    EXPECT_FALSE(FileExists(at("none")));
    EXPECT_FALSE(DirectoryExists(at("a.txt")));
    EXPECT_TRUE(DirectoryExists(at("")));

    // CreateDir makes one level only, and x doesn't exist yet. ForceDirectories makes the missing
    // parents too.
    EXPECT_FALSE(CreateDir(at("x/y")));
    EXPECT_TRUE(ForceDirectories(at("x/y/地图/")));
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() + "x/y/地图"));
    EXPECT_TRUE(ForceDirectories(at("x/y")));
    EXPECT_THROW(ForceDirectories(""), EInOutError);
    // x still holds y, and only empty folders are removed.
    EXPECT_FALSE(RemoveDir(at("x")));
    EXPECT_TRUE(RemoveDir(at("x/y/地图")));

    EXPECT_FALSE(DeleteFile(at("x")));
    TempFolder::write(folder.path() + "b.txt", "y");
    // Renaming doesn't replace an existing file; the read below proves that b.txt kept its
    // content.
    EXPECT_FALSE(RenameFile(at("a.txt"), at("b.txt")));
    EXPECT_EQ(TempFolder::read(folder.path() + "b.txt"), "y");
    EXPECT_TRUE(RenameFile(at("a.txt"), at("c.txt")));
    EXPECT_TRUE(FileExists(at("c.txt")));

    EXPECT_EQ(FileSetAttr(at("c.txt"), faReadOnly), 0);
    // faArchive is reported for a plain file even though only faReadOnly was set.
    EXPECT_EQ(FileGetAttr(at("c.txt")), faReadOnly | faArchive);
    EXPECT_FALSE(DeleteFile(at("c.txt")));
    // The read-only attribute blocked the deletion above, so it is cleared before the next try.
    EXPECT_EQ(FileSetAttr(at("c.txt"), 0), 0);
    EXPECT_EQ(FileGetAttr(at("c.txt")), faArchive);
    EXPECT_TRUE(DeleteFile(at("c.txt")));
    EXPECT_FALSE(DeleteFile(at("c.txt")));
    EXPECT_EQ(FileGetAttr(at("x")), faDirectory);
    EXPECT_EQ(FileGetAttr(at("none")), -1);
}

TEST_F(FileRoutinesTest, DosDatesAndTimes) {
    // The high word 0x30A6 holds year 24 counted from 1980, month 5 and day 6. The low word 0x3905
    // holds hour 7, minute 8 and 5 units of two seconds. An odd second couldn't survive the round
    // trip.
    const Integer age = 0x30A63905; // 2004-05-06 07:08:10
    // Whole days count from 1899-12-30, and the time is a fraction of 86400 seconds.
    EXPECT_DOUBLE_EQ(FileDateToDateTime(age), 38113 + (7 * 3600 + 8 * 60 + 10) / 86400.0);
    EXPECT_EQ(DateTimeToFileDate(FileDateToDateTime(age)), age);

    TempFolder::write(folder.path() + "map.lmu", "x");
    EXPECT_EQ(FileSetDate(at("map.lmu"), age), 0);
    EXPECT_EQ(FileAge(at("map.lmu")), age);
    EXPECT_EQ(FileAge(at("")), -1);
    EXPECT_EQ(FileAge(at("none.lmu")), -1);
}

class FindFilesTest : public FileRoutinesTest {
protected:
    void SetUp() override {
        for (const char* name : {"b.txt", "A.TXT", "c.png", ".hidden", "ro.txt", "地图.txt"}) {
            // Each file contains its own name, which gives ro.txt the size of 6 checked later.
            TempFolder::write(folder.path() + name, name);
        }
        std::filesystem::create_directory(folder.path() + "Sub");
        chmod((folder.path() + "ro.txt").c_str(), 0444);
    }

    // Collects the names until the search ends. The pattern must match something: a failed
    // FindFirst returns another code and fails the check after the loop.
    std::vector<std::string> find(const std::string& pattern, Integer attr) {
        std::vector<std::string> names;
        TSearchRec rec;
        Integer result = FindFirst(at(pattern), attr, rec);
        while (result == 0) {
            names.push_back(utf8FromAnsi(rec.Name));
            result = FindNext(rec);
        }
        EXPECT_EQ(result, ERROR_NO_MORE_FILES);
        FindClose(rec);
        return names;
    }
};

using Names = std::vector<std::string>;

TEST_F(FindFilesTest, FindsByPatternAndAttributesInNameOrder) {
    // Attributes add hidden entries or folders to the result; they don't narrow it. Plain and
    // read-only files are found even with 0.
    EXPECT_EQ(find("*.txt", faReadOnly | faArchive),
              (Names{"A.TXT", "b.txt", "ro.txt", "地图.txt"}));
    // This pattern also finds Sub, which has no dot. The order ignores case, so ro.txt comes
    // before Sub.
    EXPECT_EQ(find("*.*", faAnyFile), (Names{".", "..", ".hidden", "A.TXT", "b.txt", "c.png",
                                             "ro.txt", "Sub", "地图.txt"}));
    EXPECT_EQ(find("*", 0), (Names{"A.TXT", "b.txt", "c.png", "ro.txt", "地图.txt"}));
    EXPECT_EQ(find("*", faDirectory),
              (Names{".", "..", "A.TXT", "b.txt", "c.png", "ro.txt", "Sub", "地图.txt"}));
    // The pattern ignores case, but the name is returned as it is stored.
    EXPECT_EQ(find("B.TXT", 0), (Names{"b.txt"}));
    // Each question mark stands for one character, not one byte, so the two Chinese characters
    // match and b.txt doesn't.
    EXPECT_EQ(find("??.txt", 0), (Names{"ro.txt", "地图.txt"}));
}

TEST_F(FindFilesTest, ReportsWhatItFound) {
    TSearchRec rec;
    ASSERT_EQ(FindFirst(at("ro.txt"), faAnyFile, rec), 0);
    EXPECT_EQ(rec.Size, 6);
    EXPECT_EQ(rec.Attr, faReadOnly | faArchive);
    EXPECT_EQ(rec.Time, FileAge(at("ro.txt")));
    EXPECT_EQ(FindNext(rec), ERROR_NO_MORE_FILES);
    FindClose(rec);

    // A folder without a match and a missing folder give different codes. FindNext after such a
    // failure simply reports the end.
    EXPECT_EQ(FindFirst(at("*.zip"), faAnyFile, rec), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(FindFirst(at("none/*.*"), faAnyFile, rec), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(FindNext(rec), ERROR_NO_MORE_FILES);
}

TEST(FindFiles, PatternsMatchWithWildcards) {
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    // The pattern "*." finds only names without a dot, while "*.*" finds those as well. An empty
    // pattern matches nothing here.
    const Case cases[] = {
        {"Map0001.lmu", "Map????.lmu", true},
        {"Map01.lmu", "Map????.lmu", false},
        {"MAP0001.LMU", "map*.lmu", true},
        {"readme", "*.", true},
        {"read.me", "*.", false},
        {"readme", "*.*", true},
        {"abc", "a*c", true},
        {"abc", "a?", false},
        {"a.b.c", "*.c", true},
        {"地图.txt", "??.txt", true},
        {"x", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.pattern);
        // Names are passed as the literals stand, without the ANSI conversion the fixtures use.
        EXPECT_EQ(matchesFilePattern(c.name, c.pattern), c.matches);
    }
}

} // namespace
