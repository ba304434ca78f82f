/*
 * Checks event scripts, pages and events against exact bytes written as hex, and checks how they
 * behave in memory. Most script tests write their lines as LineSpec values, turn them into a real
 * list with fill or makeLine, and read them back with specOf or specsOf to compare. The byte tests
 * go through savedHex and loadHex in both directions, so a change of the format shows up as a
 * changed hex string. The last fixture switches a process-wide editor mode, which it must put back
 * after its test.
 */
#include "DataTestSupport.h"
#include "data/EditorMode.h"
#include "data/LD_Event.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/Exceptions.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// A page at its defaults: condition (chunk 2: its flags block and end marker), the one-byte
// blocks 23 (direction 2), 25, 31, 33, 34, 35, 36, the move route (chunk 41: an empty
// chunk 12 and its end marker), ScriptSize 4 (chunk 51) and the empty line (chunk 52).
constexpr const char* defaultPageHex =
    "02 04 01 01 00 00 17 01 02 19 01 00 1F 01 00 21 01 00 22 01 "
    "00 23 01 00 24 01 00 29 03 0C 00 00 33 01 04 34 04 00 00 "
    "00 00 00";

// A plain copy of one script line that can be written as a brace list and compared by value. The
// fields stand in the order in which a line is saved: code, indent, text, parameters.
struct LineSpec {
    Integer code;
    Integer indent;
    String text;
    std::vector<Integer> params;
};

// The count has to be set before the values, because SetParam ignores an index outside the current
// count.
std::unique_ptr<TVekEventScriptLine> makeLine(const LineSpec& row) {
    auto line = std::make_unique<TVekEventScriptLine>();
    line->Code = row.code;
    line->Indent = row.indent;
    line->Text = row.text;
    line->SetParamCount(static_cast<Integer>(row.params.size()));
    for (size_t i = 0; i < row.params.size(); ++i) {
        line->SetParam(static_cast<Integer>(i), row.params[i]);
    }
    return line;
}

// Clears first because the script of a new page already holds one empty line, which would
// otherwise stay in front of the given ones.
void fill(TVekEventScriptList& list, const std::vector<LineSpec>& lines) {
    list.Clear();
    for (const LineSpec& row : lines) {
        list.Add(makeLine(row));
    }
}

// Reads through GetParam and ParamCount rather than the line's own storage, so the result is what
// a caller of the line sees.
LineSpec specOf(const TVekEventScriptLine& line) {
    LineSpec row{line.Code, line.Indent, line.Text, {}};
    for (Integer i = 0; i < line.ParamCount(); ++i) {
        row.params.push_back(line.GetParam(i));
    }
    return row;
}

// Has to stay in the same namespace as LineSpec: comparing two vectors of LineSpec finds this
// operator by argument-dependent lookup.
bool operator==(const LineSpec& a, const LineSpec& b) {
    return a.code == b.code && a.indent == b.indent && a.text == b.text && a.params == b.params;
}

std::vector<LineSpec> specsOf(const TVekEventScriptList& list) {
    std::vector<LineSpec> specs;
    for (Integer i = 0; i < list.Count(); ++i) {
        specs.push_back(specOf(*list.GetLine(i)));
    }
    return specs;
}

// Takes the indents alone, so the insertion tests can state their expected result as a short row
// of numbers.
std::vector<Integer> indents(const TVekEventScriptList& list) {
    std::vector<Integer> result;
    for (Integer i = 0; i < list.Count(); ++i) {
        result.push_back(list.GetLine(i)->Indent);
    }
    return result;
}

TEST(ScriptLineTest, ParametersOutsideTheCountReadZeroAndIgnoreWrites) {
    TVekEventScriptLine line;
    line.SetParamCount(2);
    line.SetParam(0, 5);
    line.SetParam(1, -7);
    // Indexes 2 and -1 lie just past each end of a count of 2. Both writes must vanish without an
    // exception and without touching parameters 0 and 1.
    line.SetParam(2, 9);
    line.SetParam(-1, 9);
    EXPECT_EQ(line.GetParam(0), 5);
    EXPECT_EQ(line.GetParam(1), -7);
    EXPECT_EQ(line.GetParam(2), 0);
    EXPECT_EQ(line.GetParam(-1), 0);
    // Shrinking drops parameter 1 (-7) for good: after growing to 3 it reads 0, while parameter 0
    // still holds 5.
    line.SetParamCount(1);
    line.SetParamCount(3);
    EXPECT_EQ(line.ParamCount(), 3);
    EXPECT_EQ(line.GetParam(0), 5);
    EXPECT_EQ(line.GetParam(1), 0);
}

TEST(ScriptLineTest, ResizingKeepsParametersAcrossShortAndLongCounts) {
    // Counts on both sides of the few parameters a line holds inside itself.
    TVekEventScriptLine line;
    std::vector<Integer> expected;
    // The counts go up and down by small and large steps and pass through 0, where the line has no
    // parameter to read or copy.
    for (Integer count : {3, 12, 9, 2, 20, 7, 8, 0, 30}) {
        line.SetParamCount(count);
        // The vector is the model for the line: growing fills new places with 0 and shrinking cuts
        // the end off.
        expected.resize(static_cast<size_t>(count), 0);
        for (Integer i = 0; i < count; i += 2) {
            // The value names its round and index, such as 1204 for index 4 at count 12, so a
            // value left from another round is noticed. Odd indexes are not written and must read
            // 0.
            line.SetParam(i, count * 100 + i);
            expected[static_cast<size_t>(i)] = count * 100 + i;
        }
        ASSERT_EQ(line.ParamCount(), count);
        for (Integer i = 0; i < count; ++i) {
            EXPECT_EQ(line.GetParam(i), expected[static_cast<size_t>(i)]) << count << " " << i;
        }
        // The index equal to the count is the first one outside, so it must read 0 whatever the
        // storage behind it holds.
        EXPECT_EQ(line.GetParam(count), 0);
        // Copying at every count checks the copy constructor for short, long and empty parameter
        // lists alike.
        TVekEventScriptLine copy(line);
        EXPECT_EQ(specOf(copy), specOf(line));
    }
}

TEST(ScriptLineTest, AssignCopiesEverything) {
    TVekEventScriptLine source;
    source.Code = 10110;
    source.Indent = 2;
    source.Text = "\xC4\xE3";
    source.SetParamCount(2);
    // Parameter 0 is left unset, so the copy must bring over its 0 as well as the 4.
    source.SetParam(1, 4);
    TVekEventScriptLine copy;
    // Starts with more parameters than the source, so Assign has to bring the count down from 5 to
    // 2 and not just overwrite the first two.
    copy.SetParamCount(5);
    copy.Assign(&source);
    EXPECT_EQ(specOf(copy), specOf(source));
}

TEST(ScriptListTest, EncodesLinesBackToBack) {
    TVekEventScriptList list;
    // An empty line takes four bytes: code, indent, text length and parameter count, each 0.
    fill(list, {{0, 0, "", {}}});
    EXPECT_EQ(savedHex(list), "00 00 00 00");
    // 10110 = 78 * 128 + 126; -1 takes five bytes; 300 is 82 2C.
    fill(list, {{10110, 1, "\xC4\xE3", {-1, 300}}, {0, 0, "", {}}});
    // In order: CE 7E is the code, 01 the indent, 02 C4 E3 the text after its length, 02 the
    // parameter count, then the five bytes of -1 and the two of 300. The last four zeros are the
    // empty line.
    EXPECT_EQ(savedHex(list), "CE 7E 01 02 C4 E3 02 8F FF FF FF 7F 82 2C 00 00 00 00");
}

TEST(ScriptListTest, DecodingTheEncodingGivesTheSameLines) {
    const std::vector<LineSpec> lines = {
        {10110, 0, "\xC4\xE3\xBA\xC3", {0, -1, INT32_MIN, INT32_MAX}},
        {11410, 1, "", {1, 2}},
        {10, 2, "", {}},
        {20110, 1, "a", {-300}},
        {0, 0, "", {}},
    };
    TVekEventScriptList list;
    fill(list, lines);
    TVekEventScriptList decoded;
    // Loading must replace what the list held, so this line may not appear in the result.
    decoded.Add(makeLine({1, 1, "stale", {}}));
    loadHex(decoded, savedHex(list));
    EXPECT_TRUE(specsOf(decoded) == lines);
}

TEST(ScriptListTest, BlockEndingInsideALineRaisesAndKeepsEarlierLines) {
    struct Case {
        const char* name;
        const char* hex;
    };
    // Each case opens with one whole empty line, followed by a line of code 10 that breaks off. In
    // the third, the count 8F FF FF FF 7F has all 32 bits set while a single byte follows, so it
    // must be refused by the bytes that remain.
    const Case cases[] = {
        {"missing parameter", "00 00 00 00 0A 01 00 02 05"},
        {"text cut short", "00 00 00 00 0A 01 05 41"},
        {"parameter count beyond the bytes", "00 00 00 00 0A 01 00 8F FF FF FF 7F 01"},
        {"indent missing", "00 00 00 00 0A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TVekEventScriptList list;
        EXPECT_THROW(loadHex(list, c.hex), EReadError);
        // The line that was being read when the bytes ran out is not added; just the whole one
        // before it remains.
        EXPECT_TRUE(specsOf(list) == (std::vector<LineSpec>{{0, 0, "", {}}}));
    }
}

TEST(ScriptListTest, GetLineAndDeleteOutsideTheListRaiseListError) {
    TVekEventScriptList list;
    fill(list, {{0, 0, "", {}}});
    EXPECT_THROW(list.GetLine(1), EListError);
    EXPECT_THROW(list.GetLine(-1), EListError);
    EXPECT_THROW(list.Delete(1), EListError);
    // Deleting the one valid index still works after the refused calls.
    list.Delete(0);
    EXPECT_EQ(list.Count(), 0);
}

// The first inserted line takes the indent of the line at the index plus the shift, and the others
// keep their distance from it. With indent 3 at the index, a shift of 1 and source indents 0, 1,
// the new lines get 4 and 5.
TEST(InsertLinesTest, RebasesIndentsOnTheTargetRow) {
    struct Case {
        const char* name;
        std::vector<Integer> target;
        Integer index;
        std::vector<Integer> source;
        Integer shift;
        std::vector<Integer> result;
    };
    const Case cases[] = {
        {"row with indent 2", {0, 1, 1, 2, 1, 0}, 3, {0, 1, 0}, 0, {0, 1, 1, 2, 3, 2, 2, 1, 0}},
        {"at Count takes the last line's indent", {0, 1, 1}, 3, {0, 1, 0}, 0, {0, 1, 1, 1, 2, 1}},
        {"with an indent shift", {0, 3, 0}, 1, {0, 1}, 1, {0, 4, 5, 3, 0}},
        {"source not starting at 0", {2, 0}, 0, {5, 6, 4}, 0, {2, 3, 1, 2, 0}},
        // Indents from a damaged file: the sum is taken in 32 bits, as the lines hold them.
        {"indents at the ends of the range",
         {INT32_MAX},
         0,
         {INT32_MIN, INT32_MAX},
         1,
         {INT32_MIN, INT32_MAX, INT32_MAX}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TVekEventScriptList target;
        for (Integer indent : c.target) {
            target.Add(makeLine({0, indent, "", {}}));
        }
        TVekEventScriptList source;
        for (Integer indent : c.source) {
            // Code 10 and parameter 7 mark the inserted lines, as the target's own lines have code
            // 0 and no parameters.
            source.Add(makeLine({10, indent, "s", {7}}));
        }
        target.InsertLines(c.index, &source, c.shift);
        EXPECT_EQ(indents(target), c.result);
        EXPECT_EQ(target.GetLine(c.index)->Code, 10);
        EXPECT_EQ(target.GetLine(c.index)->GetParam(0), 7);
        // The new indents belong to the inserted copies; the source keeps its own and can be
        // inserted again.
        EXPECT_EQ(source.GetLine(0)->Indent, c.source[0]);
    }
}

TEST(InsertLinesTest, IndexBeyondCountOrEmptySourceFailTheAssertion) {
    TVekEventScriptList target;
    target.Add(makeLine({0, 0, "", {}}));
    TVekEventScriptList source;
    try {
        // Index 0 is valid here, so the empty source is the one reason for the assertion to fail.
        target.InsertLines(0, &source, 0);
        FAIL() << "an empty source was accepted";
    } catch (const EAssertionFailed& e) {
        EXPECT_NE(e.Message().find("LD_Event"), String::npos) << e.Message();
    }
    // With a line in the source, the index alone is at fault in the next two calls. Index 1, equal
    // to Count, would be allowed, so 2 is the first one refused.
    source.Add(makeLine({10, 0, "", {}}));
    EXPECT_THROW(target.InsertLines(2, &source, 0), EAssertionFailed);
    EXPECT_THROW(target.InsertLines(-1, &source, 0), EAssertionFailed);
    // The assertion comes before any change, so the refused calls leave the target as it was.
    EXPECT_EQ(target.Count(), 1);
}

TEST(EventPageTest, NewPageHasOneEmptyLineAndWritesScriptSizeFour) {
    TVekEventPageItem page(1);
    ASSERT_EQ(page.Script.Count(), 1);
    EXPECT_TRUE(specOf(*page.Script.GetLine(0)) == (LineSpec{0, 0, "", {}}));
    EXPECT_EQ(savedHex(page), defaultPageHex);
}

TEST(EventPageTest, SaveEncodesTheScriptAndLoadDecodesIt) {
    TVekEventPageItem page(1);
    fill(page.Script, {{10110, 0, "\xC4\xE3", {-1}}, {0, 0, "", {}}});
    page.CharSetName = "Hero";
    page.MoveRoute.Repeat = 0;
    const std::string hex = savedHex(page);
    EXPECT_EQ(page.ScriptSize, 16);
    EXPECT_NE(hex.find("33 01 10 34 10 CE 7E 00 02 C4 E3 01 8F FF FF FF 7F 00 00 00 00"),
              std::string::npos)
        << hex;

    // The ID differs from that of the saved page, yet saving gives the same bytes: the page record
    // does not contain its ID.
    TVekEventPageItem loaded(2);
    loadHex(loaded, hex);
    EXPECT_TRUE(specsOf(loaded.Script) == specsOf(page.Script));
    EXPECT_EQ(loaded.CharSetName, "Hero");
    EXPECT_EQ(loaded.MoveRoute.Repeat, 0);
    EXPECT_EQ(savedHex(loaded), hex);
}

TEST(EventPageTest, ScriptsReadInAnyCodingOfTheirNumbersAndWriteTheFewestBytes) {
    // A page whose script block (chunk 52) holds Block, its size (chunk 51) the block's.
    const auto pageHex = [](const std::string& block) {
        // Lengths are written as a single byte, which holds for blocks of up to 127 bytes; a
        // longer one would need a two-byte number.
        const std::string bytes = hexBytes(block);
        return "33 01 " + toHex(std::string(1, char(bytes.size()))) + " 34 " +
               toHex(std::string(1, char(bytes.size()))) + " " + block + " 00";
    };
    // The second block has a leading 80, which adds a zero group and is dropped on saving. In the
    // third, F0 80 80 80 80 01 is 112 * 2^35 + 1, of which the low 32 bits, 1, are kept.
    const struct {
        const char* what;
        std::string block;
        std::vector<LineSpec> lines;
        std::string saved;
    } cases[] = {
        {"the fewest bytes",
         "CE 7E 00 01 41 01 05 00 00 00 00",
         {{10110, 0, "A", {5}}, {0, 0, "", {}}},
         "CE 7E 00 01 41 01 05 00 00 00 00"},
        {"a leading group of zeros",
         "80 CE 7E 00 01 41 01 05 00 00 00 00",
         {{10110, 0, "A", {5}}, {0, 0, "", {}}},
         "CE 7E 00 01 41 01 05 00 00 00 00"},
        {"a number longer than 32 bits",
         "00 00 00 01 F0 80 80 80 80 01 00 00 00 00",
         {{0, 0, "", {1}}, {0, 0, "", {}}},
         "00 00 00 01 01 00 00 00 00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TVekEventPageItem page(1);
        loadHex(page, pageHex(c.block));
        EXPECT_TRUE(specsOf(page.Script) == c.lines);
        // This page is saved without its script having been looked at, while the other one's lines
        // were read first.
        TVekEventPageItem untouched(1);
        loadHex(untouched, pageHex(c.block));
        EXPECT_EQ(savedHex(untouched), savedHex(page)) << "read or not, the same bytes";
        const std::string saved = savedHex(page);
        const std::string tail =
            "34 " + toHex(std::string(1, char(hexBytes(c.saved).size()))) + " " + c.saved + " 00";
        // The min keeps the start position from wrapping below 0 when the output is shorter than
        // the expected tail, so the test then fails on the comparison instead of throwing.
        EXPECT_EQ(saved.substr(saved.size() - std::min(saved.size(), tail.size())), tail);
    }
    // A script changed after its load is written as it is now.
    TVekEventPageItem page(1);
    loadHex(page, pageHex("CE 7E 00 01 41 01 05 00 00 00 00"));
    // Changes the last byte of the first line from 05 to 06, so writing the loaded block back
    // unchanged would be caught.
    page.Script.GetLine(0)->SetParam(0, 6);
    EXPECT_NE(savedHex(page).find("CE 7E 00 01 41 01 06 00 00 00 00"), std::string::npos);
}

TEST(EventPageTest, ScriptBlockAndSizeThatDisagreeDecodeWithinTheBlock) {
    struct Case {
        const char* name;
        const char* hex;
        Integer lines;
    };
    // The smaller of the size and the block's length decides how much is decoded, and a negative
    // size counts as 0. With size 4 and a block of 8 bytes the line of code 10 is left out. A
    // count of 0 also shows that the new page's own line is gone.
    const Case cases[] = {
        {"zero-byte block, size absent", "34 00 00", 0},
        {"zero-byte block, size 0", "33 01 00 34 00 00", 0},
        {"size beyond the block", "33 01 0A 34 04 00 00 00 00 00", 1},
        {"size below the block", "33 01 04 34 08 00 00 00 00 0A 00 00 00 00", 1},
        {"negative size", "33 05 8F FF FF FF 7F 34 04 00 00 00 00 00", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TVekEventPageItem page(1);
        loadHex(page, c.hex);
        EXPECT_EQ(page.Script.Count(), c.lines);
    }
}

TEST(EventPageTest, DamagedScriptRaisesAfterTheRecordIsRead) {
    TVekEventPageItem page(1);
    // The block of 6 bytes holds one empty line, then a code 10 and an indent with no text length
    // after them.
    EXPECT_THROW(loadHex(page, "18 01 04 33 01 06 34 06 00 00 00 00 0A 00 00"), EReadError);
    EXPECT_EQ(page.Pattern, 4);
    EXPECT_EQ(page.Script.Count(), 1);
}

TEST(EventPageTest, ConditionIntegersAtTheirDefaultsAreAbsent) {
    TVekEventCondition condition;
    EXPECT_EQ(savedHex(condition), "01 01 00 00");
    // A value off its default adds a chunk: 07 01 03 is the hero's ID. The flags chunk is there
    // even when 0.
    condition.HeroID = 3;
    condition.Flags = 0x10;
    EXPECT_EQ(savedHex(condition), "01 01 10 07 01 03 00");

    TVekEventPageItem page(1);
    // The record loaded next has no chunk for the hero, so loading must set the field back to 1
    // rather than leave the 4.
    page.Condition.HeroID = 4;
    loadHex(page, defaultPageHex);
    EXPECT_EQ(page.Condition.HeroID, 1);
    EXPECT_EQ(page.Condition.SwitchA, 1);
    EXPECT_EQ(page.Condition.CompareOperator, 1);
    EXPECT_EQ(page.Direction, 2);
    EXPECT_EQ(page.MoveFrequency, 3);
}

TEST(EventPageTest, AssignCarriesTheScript) {
    TVekEventPageItem source(1);
    fill(source.Script, {{10110, 0, "x", {1, 2}}, {0, 0, "", {}}});
    source.MoveRoute.SetData("\x20\x07", 2);
    TVekEventPageItem copy(3);
    copy.Assign(&source);
    EXPECT_TRUE(specsOf(copy.Script) == specsOf(source.Script));
    EXPECT_EQ(copy.MoveRoute.Count(), 1);
    // Assign copies the contents but not the identity: the target keeps its own ID.
    EXPECT_EQ(copy.ID, 3);
}

TEST(EventItemTest, EventWithOneDefaultPage) {
    TVekEventItem event(1);
    ASSERT_EQ(event.Pages.Count(), 1);
    // An event is never made without a page; its first one has ID 1.
    EXPECT_EQ(event.Pages.GetItem(0)->ID, 1);
    // Chunk 5: count 1, ID 1 and the 42-byte page record.
    EXPECT_EQ(savedHex(event), std::string("05 2C 01 01 ") + defaultPageHex + " 00");
    event.Name = "Door";
    event.X = 3;
    EXPECT_EQ(savedHex(event),
              std::string("01 04 44 6F 6F 72 02 01 03 05 2C 01 01 ") + defaultPageHex + " 00");
}

TEST(EventItemTest, ClearLeavesExactlyPageOne) {
    TVekEventItem event(1);
    // ItemByID adds the page when the ID is missing. After page 1 is deleted, pages 2 and 3
    // remain, so Clear has to remove both and make page 1 anew.
    event.Pages.ItemByID(2);
    event.Pages.ItemByID(3);
    event.Pages.DeleteID(1);
    event.Clear();
    ASSERT_EQ(event.Pages.Count(), 1);
    EXPECT_EQ(event.Pages.GetItem(0)->ID, 1);

    // Here page 1 exists but has been changed, so Clear must also bring its contents back to the
    // defaults, the one empty script line included.
    event.Pages.GetItem(0)->CharSetName = "Hero";
    event.Pages.GetItem(0)->Script.Clear();
    event.Clear();
    ASSERT_EQ(event.Pages.Count(), 1);
    EXPECT_EQ(savedHex(*event.Pages.GetItem(0)), defaultPageHex);
}

TEST(EventItemTest, CaptionShowsIdAndName) {
    TVekEventItem event(12);
    String caption;
    event.GetCaption(caption);
    // The ID is padded to four digits, and the colon appears only with a name.
    EXPECT_EQ(caption, "0012");
    event.Name = "Door";
    event.GetCaption(caption);
    EXPECT_EQ(caption, "0012:Door");
}

class CheckedGetterTest : public testing::Test {
protected:
    // The query is shared by the whole process. TearDown runs even after a failed ASSERT, so later
    // tests do not stay in editor mode.
    void TearDown() override { SetEditorModeQuery(nullptr); }
};

TEST_F(CheckedGetterTest, MissingItemsRaiseOutsideEditorModeAndAnswerNilInIt) {
    TVekEvent events;
    events.ItemByID(1);
    TVekEventItem* event = events.FindItem(1);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(events.GetItem(0), event);

    const String missingEvent = "无效的事件。"_ansi;
    const String missingPage = "无效的事件页。"_ansi;
    // Caught by hand instead of with EXPECT_THROW because the message matters: events and pages
    // each have their own.
    try {
        events.FindItem(2);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), missingEvent);
    }
    try {
        event->Pages.GetItem(1);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), missingPage);
    }
    // GetItem takes a position from 0 and FindItem an ID, so GetItem(1) is already past the single
    // event with ID 1.
    EXPECT_THROW(events.GetItem(1), Exception);
    EXPECT_THROW(event->Pages.FindItem(5), Exception);

    // From here the same lookups answer nullptr, so a caller running in editor mode has to check
    // the result. Items that exist are still found.
    SetEditorModeQuery([] { return true; });
    EXPECT_EQ(events.GetItem(1), nullptr);
    EXPECT_EQ(events.FindItem(2), nullptr);
    EXPECT_EQ(event->Pages.FindItem(5), nullptr);
    EXPECT_NE(event->Pages.FindItem(1), nullptr);
}

} // namespace
