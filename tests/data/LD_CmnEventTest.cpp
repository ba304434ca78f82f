#include "data/LD_CmnEvent.h"

#include "TableRecordCases.h"

#include <gtest/gtest.h>

template <>
struct RecordCase<TVekCommonEventItem> {
    using Scope = NoScope;
    static constexpr Integer unusedChunk = 14;
    static std::unique_ptr<TVekCommonEventItem> make() {
        return std::make_unique<TVekCommonEventItem>(1);
    }
    static std::string newHex() {
        // Trigger none, and the one empty line: ScriptSize 4 differs from its default 0.
        return chunkHex(11, "05") + chunkHex(21, "04") + chunkHex(22, "00 00 00 00") + "00";
    }
    static std::string filledHex() {
        // Line 1: code 10110 (CE 7E), indent 0, text "ab", one parameter -1; then the
        // closing empty line.
        return chunkHex(1, "45 76") + chunkHex(11, "03") + chunkHex(12, "01") + chunkHex(13, "0C") +
               chunkHex(21, "10") +
               chunkHex(22, "CE 7E 00 02 61 62 01 8F FF FF FF 7F 00 00 00 00") + "00";
    }
    static void fill(TVekCommonEventItem& r) {
        r.Name = "Ev";
        r.Trigger = 3;
        r.UseSwitch = 1;
        r.Switch = 12;
        setScript(r.Script, 10110, "ab", {-1});
    }
    static auto fields(const TVekCommonEventItem& r) {
        return std::make_tuple(r.Name, r.Trigger, r.UseSwitch, r.Switch, scriptFields(r.Script));
    }
};

namespace {

INSTANTIATE_TYPED_TEST_SUITE_P(LD_CmnEvent, TableRecordTest, testing::Types<TVekCommonEventItem>);

TEST(CommonEventTest, NewEventHasOneEmptyLine) {
    TVekCommonEventItem event(3);
    EXPECT_EQ(scriptFields(event.Script), scriptFields(TVekEventPageItem(1).Script));
    EXPECT_EQ(event.Script.Count(), 1);
}

TEST(CommonEventTest, TriggerIsTheOneByteBlockThatAlwaysTravels) {
    TVekCommonEventItem event(1);
    event.Trigger = 4;
    loadHex(event, chunkHex(21, "04") + chunkHex(22, "00 00 00 00") + "00");
    EXPECT_EQ(event.Trigger, 5); // cleared, not the descriptor's zero
    // A block of another size is passed over.
    loadHex(event, chunkHex(11, "03 00") + "00");
    EXPECT_EQ(event.Trigger, 5);
    EXPECT_EQ(event.Script.Count(), 1); // no script chunks: the cleared empty line
}

TEST(CommonEventTest, Caption) {
    TVekCommonEventItem event(12);
    String caption;
    event.GetCaption(caption);
    EXPECT_EQ(caption, "0012");
    event.Name = "Door";
    event.GetCaption(caption);
    EXPECT_EQ(caption, "0012:Door");
}

TEST(CommonEventTest, CheckedGetters) {
    expectCheckedGetters<TVekCommonEvent>("无效的公共事件。");
}

} // namespace
