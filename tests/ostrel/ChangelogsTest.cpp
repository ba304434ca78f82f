/*
 * Checks the editor's and the runtime's built-in change lists and the text made from such a list
 * for a range of versions. Lists are plain arrays closed by an entry whose version is 0, and
 * walking one relies on that entry. The formatting tests use small lists of their own, so they do
 * not depend on the real notes.
 */
#include "ostrel/Changelogs.h"

#include <gtest/gtest.h>
#include <map>

using namespace ostrel;

namespace {

// Counts entries under their printed version, up to the closing entry, which is not counted.
std::map<std::string, int> notesPerVersion(const ChangelogEntry* List) {
    std::map<std::string, int> counts;
    for (const ChangelogEntry* entry = List; entry->version() != 0; ++entry) {
        ++counts[FormatVersion(entry->version())];
    }
    return counts;
}

TEST(Changelogs, HoldTheNotesOfEveryReleaseNewestFirst) {
    EXPECT_EQ(notesPerVersion(EditorChangelog),
              (std::map<std::string, int>{{"1.12", 9}, {"1.11", 5}, {"1.10", 6}, {"1.05", 1}}));
    EXPECT_EQ(notesPerVersion(RuntimeChangelog), (std::map<std::string, int>{{"1.12a", 1},
                                                                             {"1.12", 14},
                                                                             {"1.11", 9},
                                                                             {"1.10a", 1},
                                                                             {"1.10", 11},
                                                                             {"1.09a", 1},
                                                                             {"1.08", 1},
                                                                             {"1.05", 4}}));
    for (const ChangelogEntry* list : {EditorChangelog, RuntimeChangelog}) {
        // Compares neighbours and stops before the closing entry, whose version 0 would say
        // nothing about order. Equal versions are fine, since a release may have several notes.
        for (const ChangelogEntry* entry = list; entry[1].version() != 0; ++entry) {
            EXPECT_GE(entry->version(), entry[1].version()) << entry[1].Note;
        }
    }
}

TEST(Changelogs, ShowTheNotesAfterTheOldVersionUpToTheNewOne) {
    const ChangelogEntry list[] = {
        {1, 1, 2, 0, "Newest."}, {1, 1, 2, 0, "Also newest."},
        {1, 1, 0, 0, "Middle."}, {1, 0, 5, 0, "Oldest."},
        {0, 0, 0, 0, ""},
    };
    // The old version is excluded and the new one included: the note of 1.10 is left out, both of
    // 1.12 appear under one heading.
    EXPECT_EQ(ChangeNotesText(list, MakeVersion(1, 1, 0, 0), MakeVersion(1, 1, 2, 0)),
              "v1.12:\r\n * Newest.\r\n * Also newest.\r\n");
    // The bounds need not be in the list. Versions are separated by an empty line.
    EXPECT_EQ(ChangeNotesText(list, MakeVersion(1, 0, 0, 0), MakeVersion(1, 1, 1, 0)),
              "v1.10:\r\n * Middle.\r\n\r\nv1.05:\r\n * Oldest.\r\n");
    EXPECT_EQ(ChangeNotesText(list, MakeVersion(1, 1, 2, 0), MakeVersion(1, 1, 2, 0)), "")
        << "equal versions";
    EXPECT_EQ(ChangeNotesText(list, MakeVersion(1, 1, 2, 1), MakeVersion(1, 2, 0, 0)), "")
        << "a range without notes";
    EXPECT_EQ(ChangeNotesText(list, NoVersion, MakeVersion(1, 0, 5, 0)),
              "v1.05:\r\n * Oldest.\r\n");
}

TEST(Changelogs, WrapLongNotesBeforeTheNinetiethCharacter) {
    const std::string fits(89, 'a');
    const std::string solid(90, 'b');
    const std::string words = std::string(80, 'c') + " " + std::string(20, 'd');
    const std::string twoCuts = std::string(88, 'e') + " " + std::string(100, 'f');
    struct Case {
        std::string note;
        std::string text;
    };
    // A line holds up to 89 characters of note, and further lines are indented by three spaces. A
    // cut falls behind a space where there is one, and the space stays on the upper line;
    // otherwise the text is split at 89. In twoCuts, 88 letters and the space fill the first line,
    // then 100 letters split into 89 and 11.
    const Case cases[] = {
        {fits, " * " + fits + "\r\n"},
        {solid, " * " + std::string(89, 'b') + "\r\n   b\r\n"},
        {words, " * " + std::string(80, 'c') + " \r\n   " + std::string(20, 'd') + "\r\n"},
        {twoCuts, " * " + std::string(88, 'e') + " \r\n   " + std::string(89, 'f') + "\r\n   " +
                      std::string(11, 'f') + "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        const ChangelogEntry list[] = {{1, 0, 0, 0, c.note.c_str()}, {0, 0, 0, 0, ""}};
        EXPECT_EQ(ChangeNotesText(list, 0, MakeVersion(1, 0, 0, 0)), "v1.00:\r\n" + c.text);
    }
}

} // namespace
