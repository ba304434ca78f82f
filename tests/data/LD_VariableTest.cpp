/*
 * Holds the variable record to the shared table-record tests by means of its RecordCase, then
 * checks captions, the byte layout of a large table and the checked getters. The expected bytes
 * are written out by hand, so saving is measured against a fixed layout and not merely against
 * what loading accepts.
 */
#include "data/LD_Variable.h"

#include "TableRecordCases.h"

#include <gtest/gtest.h>

template <>
struct RecordCase<TVekVariableItem> {
    using Scope = NoScope;
    static constexpr Integer unusedChunk = 2;
    static std::unique_ptr<TVekVariableItem> make() {
        return std::make_unique<TVekVariableItem>(1);
    }
    static std::string newHex() { return "00"; }
    static std::string filledHex() { return chunkHex(1, "44 6F 6F 72") + "00"; }
    static void fill(TVekVariableItem& r) { r.Name = "Door"; }
    static auto fields(const TVekVariableItem& r) { return std::make_tuple(r.Name); }
};

namespace {

INSTANTIATE_TYPED_TEST_SUITE_P(LD_Variable, TableRecordTest, testing::Types<TVekVariableItem>);

TEST(VariableTest, CaptionShowsTheIdAndTheNameWhenThereIsOne) {
    TVekVariableItem item(12);
    item.Name = "Door";
    String caption;
    item.GetCaption(caption);
    EXPECT_EQ(caption, "0012:Door");
    TVekVariableItem unnamed(7);
    // The string still holds the first caption, so the old text must be replaced and not extended.
    unnamed.GetCaption(caption);
    EXPECT_EQ(caption, "0007");
}

TEST(VariableTest, TableOfUnnamedEntriesIsTheCountAndEachIdWithAnEmptyRecord) {
    TVekVariable table;
    table.ResetCount(5000);
    std::string expected = "A7 08"; // 5000
    for (unsigned id = 1; id <= 5000; ++id) {
        expected += " " + varIntHex(id) + " 00";
    }
    EXPECT_EQ(savedHex(table), expected);

    // One name near the end shows that loading keeps entries and IDs in step.
    table.FindItem(4999)->Name = "Last";
    TVekVariable loaded;
    loadHex(loaded, savedHex(table));
    EXPECT_EQ(loaded.Count(), 5000);
    EXPECT_EQ(loaded.FindItem(4999)->Name, "Last");
    EXPECT_EQ(loaded.FindItem(5000)->Name, "");
}

TEST(VariableTest, CheckedGetters) {
    expectCheckedGetters<TVekVariable>("无效的变量。");
}

} // namespace
