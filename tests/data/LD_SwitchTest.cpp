/*
 * Plugs the switch record into the shared table-record tests through RecordCase, which supplies a
 * fresh record, its expected bytes, a filler and the fields to compare. The further tests cover
 * captions, a table of 5000 entries saved and loaded again, and the checked getters.
 */
#include "data/LD_Switch.h"

#include "TableRecordCases.h"

#include <gtest/gtest.h>

template <>
struct RecordCase<TVekSwitchItem> {
    using Scope = NoScope;
    static constexpr Integer unusedChunk = 2;
    static std::unique_ptr<TVekSwitchItem> make() { return std::make_unique<TVekSwitchItem>(1); }
    // An empty name is not written, so a new record is just its closing 00.
    static std::string newHex() { return "00"; }
    static std::string filledHex() { return chunkHex(1, "44 6F 6F 72") + "00"; }
    static void fill(TVekSwitchItem& r) { r.Name = "Door"; }
    static auto fields(const TVekSwitchItem& r) { return std::make_tuple(r.Name); }
};

namespace {

INSTANTIATE_TYPED_TEST_SUITE_P(LD_Switch, TableRecordTest, testing::Types<TVekSwitchItem>);

TEST(SwitchTest, CaptionShowsTheIdAndTheNameWhenThereIsOne) {
    TVekSwitchItem item(12);
    item.Name = "Door";
    String caption;
    item.GetCaption(caption);
    EXPECT_EQ(caption, "0012:Door");
    TVekSwitchItem unnamed(7);
    unnamed.GetCaption(caption);
    EXPECT_EQ(caption, "0007");
}

TEST(SwitchTest, TableOfUnnamedEntriesIsTheCountAndEachIdWithAnEmptyRecord) {
    TVekSwitch table;
    table.ResetCount(5000);
    // 5000 = 39 * 128 + 8, and 39 with the continuation bit 0x80 is A7.
    std::string expected = "A7 08"; // 5000
    for (unsigned id = 1; id <= 5000; ++id) {
        expected += " " + varIntHex(id) + " 00";
    }
    EXPECT_EQ(savedHex(table), expected);

    table.FindItem(4999)->Name = "Last";
    TVekSwitch loaded;
    loadHex(loaded, savedHex(table));
    EXPECT_EQ(loaded.Count(), 5000);
    EXPECT_EQ(loaded.FindItem(4999)->Name, "Last");
    EXPECT_EQ(loaded.FindItem(5000)->Name, "");
}

TEST(SwitchTest, CheckedGetters) {
    expectCheckedGetters<TVekSwitch>("无效的开关。");
}

} // namespace
