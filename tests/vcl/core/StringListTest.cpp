/*
 * Pins down the behaviour of TStringList: editing with attached objects, sorted and
 * case-insensitive look-up, conversion to and from text, name=value lines, change events and
 * files. Most tests build a list through its public calls and compare all its strings at once
 * through a small helper. The sorting, splitting and quoting rules are checked to the last detail
 * because saved files and callers depend on the exact results. Strings are held in the process
 * code page, and saving writes those bytes unchanged.
 */
#include "vcl/core/StringList.h"

#include "TempFolder.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/ClassBuilder.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Copies the strings into a vector so that a test can compare the whole list, order and length
// included, in one step.
std::vector<String> contents(const TStrings& list) {
    std::vector<String> v;
    for (int i = 0; i < list.Count(); ++i) {
        v.push_back(list.Strings(i));
    }
    return v;
}

using Lines = std::vector<String>;

TEST(StringList, AddInsertDeleteAndObjects) {
    TStringList list;
    TStringList other;
    list.Add("b");
    list.Insert(0, "a");
    list.AddObject("c", &other);
    EXPECT_EQ(contents(list), (Lines{"a", "b", "c"}));
    EXPECT_EQ(list.Objects(2), &other);
    EXPECT_EQ(list.IndexOfObject(&other), 2);
    // Replacing the text of an entry leaves its object attached.
    list.SetStrings(2, "C");
    EXPECT_EQ(list.Objects(2), &other);
    list.Delete(0);
    EXPECT_EQ(contents(list), (Lines{"b", "C"}));
    list.Move(1, 0);
    EXPECT_EQ(contents(list), (Lines{"C", "b"}));
    try {
        list.Strings(5);
        FAIL();
    } catch (const EStringListError& e) {
        EXPECT_EQ(e.Message(), "List index out of bounds (5)");
    }
    // The list holds two strings, so 3 lies beyond even the place after the last one.
    EXPECT_THROW(list.Insert(3, "x"), EStringListError);
    EXPECT_THROW(list.Delete(-1), EStringListError);
}

TEST(StringList, IndexOfIgnoresCase) {
    TStringList list;
    list.Add("Hero.png");
    list.Add("未命名"_ansi);
    EXPECT_EQ(list.IndexOf("HERO.PNG"), 0);
    EXPECT_EQ(list.IndexOf("未命名"_ansi), 1);
    // IndexOf compares whole strings; the start of "Hero.png" is no match.
    EXPECT_EQ(list.IndexOf("hero"), -1);
    list.SetCaseSensitive(true);
    EXPECT_EQ(list.IndexOf("HERO.PNG"), -1);
}

TEST(StringList, SortedListsKeepOrderAndHandleDuplicates) {
    TStringList list;
    list.SetSorted(true);
    // "apple" equals "Apple" when case is ignored, so the later one is dropped and the first
    // spelling stays.
    for (const char* s : {"pear", "Apple", "fig", "apple"}) {
        list.Add(s);
    }
    EXPECT_EQ(contents(list), (Lines{"Apple", "fig", "pear"})); // dupIgnore
    // Adding an ignored duplicate returns the index of the entry already there.
    EXPECT_EQ(list.Add("FIG"), 1);
    int index = -1;
    EXPECT_TRUE(list.Find("PEAR", index));
    EXPECT_EQ(index, 2);
    // When nothing is found, index receives the place where the string would go: "grape" belongs
    // after "fig" at 1, hence 2, where "pear" now stands.
    EXPECT_FALSE(list.Find("grape", index));
    EXPECT_EQ(index, 2);
    EXPECT_EQ(list.IndexOf("grape"), -1);

    list.SetDuplicates(dupError);
    try {
        list.Add("apple");
        FAIL();
    } catch (const EStringListError& e) {
        EXPECT_EQ(e.Message(), "String list does not allow duplicates");
    }
    list.SetDuplicates(dupAccept);
    list.Add("apple");
    EXPECT_EQ(list.Count(), 4);
    // In a sorted list the order alone decides positions, so Insert and SetStrings are refused;
    // Add is the way in.
    try {
        list.Insert(0, "x");
        FAIL();
    } catch (const EStringListError& e) {
        EXPECT_EQ(e.Message(), "Operation not allowed on sorted string list");
    }
    EXPECT_THROW(list.SetStrings(0, "x"), EStringListError);

    TStringList unsorted;
    for (const char* s : {"b", "_a", "10", "2", "A"}) {
        unsorted.Add(s);
    }
    // Switching sorting on reorders what is already there. The underscore comes before digits,
    // "10" before "2" because text is compared character by character, and "A" before "b" because
    // case is ignored.
    unsorted.SetSorted(true);
    EXPECT_EQ(contents(unsorted), (Lines{"_a", "10", "2", "A", "b"}));
}

// Looks at the first byte only, so "1a" and "1b" count as equal and the test can see what the sort
// does with ties. The strings must not be empty.
int byFirstByte(TStringList* list, int a, int b) {
    return list->Strings(a)[0] - list->Strings(b)[0];
}

TEST(StringList, CustomSortIsAnUnstableQuicksort) {
    TStringList list;
    for (const char* s : {"1a", "0", "1b"}) {
        list.Add(s);
    }
    // A stable sort would leave "1a" before "1b". The expected order has them swapped, so changing
    // the algorithm behind CustomSort would show here.
    list.CustomSort(byFirstByte);
    EXPECT_EQ(contents(list), (Lines{"0", "1b", "1a"})); // equal keys end where callers expect
}

TEST(StringList, TextSplitsAtEveryLineBreakKind) {
    struct Case {
        const char* text;
        Lines lines;
    };
    // CR LF is one break, but LF CR is two, which gives "a\n\rb" an empty line in the middle. A
    // break at the end closes the last line without adding another, so two CR LF pairs make two
    // empty lines, not three.
    const Case cases[] = {
        {"a\r\nb\r\n", {"a", "b"}}, {"a\nb", {"a", "b"}},   {"a\rb\r", {"a", "b"}},
        {"a\n\rb", {"a", "", "b"}}, {"\r\n\r\n", {"", ""}}, {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        TStringList list;
        list.SetText(c.text);
        EXPECT_EQ(contents(list), c.lines);
    }
    TStringList list;
    list.SetText(String("a\nb\0c\nd", 7)); // a NUL ends the text
    EXPECT_EQ(contents(list), (Lines{"a", "b"}));
    // Every line is written with CR LF after it, the last one too, whatever breaks were read.
    EXPECT_EQ(list.Text(), "a\r\nb\r\n");
}

TEST(StringList, CommaText) {
    TStringList list;
    for (const char* s : {"a", "b c", "", "x\"y", "d,e"}) {
        list.Add(s);
    }
    // Entries with a blank, a comma or a quote are quoted, with inner quotes doubled; an empty
    // entry among others stays bare.
    EXPECT_EQ(list.CommaText(), "a,\"b c\",,\"x\"\"y\",\"d,e\"");

    struct Case {
        const char* text;
        Lines lines;
    };
    // Blanks around entries are skipped, and a blank separates entries just as a comma does. A
    // comma at the end adds an empty entry, a closing quote ends its entry even without a
    // separator, and a missing closing quote lets the entry run to the end.
    const Case cases[] = {
        {"a,\"b c\",,\"x\"\"y\"", {"a", "b c", "", "x\"y"}},
        {"  a , b ,", {"a", "b", ""}},
        {"a b", {"a", "b"}},
        {"\"a\"b", {"a", "b"}},
        {"\"\"", {""}},
        {"\"open", {"open"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TStringList parsed;
        parsed.SetCommaText(c.text);
        EXPECT_EQ(contents(parsed), c.lines);
    }
    TStringList single;
    single.Add("");
    // A lone empty string is written as a pair of quotes, because empty text is read back as a
    // list with no entries.
    EXPECT_EQ(single.CommaText(), "\"\"");

    TStringList custom;
    custom.SetDelimiter(';');
    custom.SetQuoteChar('\'');
    custom.SetDelimitedText("a;'b;c'");
    EXPECT_EQ(contents(custom), (Lines{"a", "b;c"}));
    EXPECT_EQ(custom.DelimitedText(), "a;'b;c'");
    // CommaText uses comma and double quote whatever is set on the list, so "b;c" needs no quotes,
    // and it leaves the list's own delimiter as it was.
    EXPECT_EQ(custom.CommaText(), "a,b;c");
    EXPECT_EQ(custom.Delimiter(), ';');
}

TEST(StringList, NamesAndValues) {
    TStringList list;
    list.Add("Title=My Game");
    list.Add("plain");
    list.Add("Disk=1=2");
    EXPECT_EQ(list.Names(0), "Title");
    EXPECT_EQ(list.Names(1), "");
    EXPECT_EQ(list.Values("title"), "My Game");
    // Only the first equals sign divides name from value.
    EXPECT_EQ(list.Values("Disk"), "1=2");
    EXPECT_EQ(list.Values("None"), "");
    EXPECT_EQ(list.ValueFromIndex(2), "1=2");
    EXPECT_EQ(list.IndexOfName("DISK"), 2);
    list.SetValues("Title", "Other");
    EXPECT_EQ(list.Strings(0), "Title=Other");
    list.SetValues("New", "1");
    EXPECT_EQ(list.Strings(3), "New=1");
    // Setting an empty value removes the whole line, so the other entries move up by one.
    list.SetValues("Title", "");
    EXPECT_EQ(contents(list), (Lines{"plain", "Disk=1=2", "New=1"}));
}

// Appends one character per event, "<" before a change and ">" after it, so a single string shows
// both the number and the order of the events.
class ChangeLog : public TObject {
    VCL_CLASS(ChangeLog, TObject)
public:
    std::string log;
    void Changing(TObject*) { log += "<"; }
    void Changed(TObject*) { log += ">"; }
};

VCL_PUBLISH(ChangeLog, "Tests") {}

TEST(StringList, ChangeEventsAndUpdateBrackets) {
    // Declared before the list so that it outlives it, since the list's events point at this
    // object.
    ChangeLog log;
    TStringList list;
    list.OnChanging = MethodOf<&ChangeLog::Changing>(&log);
    list.OnChange = MethodOf<&ChangeLog::Changed>(&log);
    list.Add("a");
    list.Add("b");
    list.Delete(0);
    EXPECT_EQ(log.log, "<><><>");
    log.log.clear();
    // Brackets nest: the outermost BeginUpdate fires the first event and only the matching
    // EndUpdate fires the second, however many changes lie between.
    list.BeginUpdate();
    list.BeginUpdate();
    list.Add("c");
    list.Clear();
    list.EndUpdate();
    EXPECT_EQ(log.log, "<");
    list.EndUpdate();
    EXPECT_EQ(log.log, "<>");
    log.log.clear();
    list.Clear(); // empty: nothing changes
    // Replacing the whole text counts as one change, although it adds two lines.
    list.SetText("x\ny");
    EXPECT_EQ(log.log, "<>");
}

TEST(StringList, AssignAndFiles) {
    TempFolder folder;
    TStringList source;
    source.Add("未命名"_ansi);
    source.Add("line 2");
    TStringList copy;
    copy.Add("old");
    copy.Assign(&source);
    EXPECT_TRUE(copy.Equals(&source));

    const String name = folder.path() + "list.txt";
    source.SaveToFile(name);
    // The three characters are stored as two bytes each in the process code page, without
    // conversion to UTF-8.
    EXPECT_EQ(TempFolder::read(name), "\xCE\xB4\xC3\xFC\xC3\xFB\r\nline 2\r\n");
    TStringList loaded;
    loaded.LoadFromFile(name);
    EXPECT_TRUE(loaded.Equals(&source));
    EXPECT_THROW(loaded.LoadFromFile(folder.path() + "none.txt"), EFOpenError);
    EXPECT_THROW(source.SaveToFile(folder.path() + "none/list.txt"), EFCreateError);
}

} // namespace
