/*
 * Checks how records, event pages and runs of list items travel through the clipboard. A block
 * starts with two four-byte little-endian numbers, the payload size and the record count, followed
 * by the records back to back. Tests either copy and compare the hex, or place a hand-built block
 * and paste it. The format number selects the block, so copy and paste must use the same one.
 */
#include "platform/gui/Clipboard.h"

#include "DataTestSupport.h"
#include "TestRecords.h"
#include "data/ClipboardBlock.h"
#include "vcl/core/Exceptions.h"

#include <gtest/gtest.h>

namespace {

constexpr Integer pageFormat = 564;
constexpr Integer heroFormat = 574;

// The text for a missing format keeps it apart from a block that is present but empty, which gives
// an empty string.
std::string clipboardHex(Integer format) {
    const auto bytes = platform::clipboardData(format);
    return bytes ? toHex(*bytes) : "(none)";
}

class RecordClipboardTest : public testing::Test {
protected:
    // The clipboard is shared by the whole process, so a block left by an earlier test would
    // otherwise still be found.
    void SetUp() override { platform::clearClipboard(); }
};

TEST_F(RecordClipboardTest, CopyPutsByteCountRecordCountAndRecord) {
    TTestSub sub;
    sub.A = 3;
    sub.CopyToClipboard(heroFormat);
    // Payload 01 01 03 00: four bytes, one record.
    EXPECT_EQ(clipboardHex(heroFormat), "04 00 00 00 01 00 00 00 01 01 03 00");

    TTestSub pasted;
    pasted.B = 1;
    EXPECT_TRUE(pasted.PasteFromClipboard(heroFormat));
    EXPECT_EQ(pasted.A, 3);
    // B was not in the payload, and the 1 set before the paste is gone: a field the block leaves
    // out returns to its default.
    EXPECT_EQ(pasted.B, 7);
}

TEST_F(RecordClipboardTest, PasteWithoutTheFormatAnswersFalseAndKeepsTheRecord) {
    // A well-formed block under the neighbouring format number, so only the number can make the
    // paste refuse it.
    platform::setClipboardData(heroFormat + 1, hexBytes("01 00 00 00 01 00 00 00 00"));
    TTestSub sub;
    sub.A = 9;
    EXPECT_FALSE(sub.PasteFromClipboard(heroFormat));
    EXPECT_EQ(sub.A, 9);
}

TEST_F(RecordClipboardTest, DamagedBlocksRaiseReadErrorAndKeepTheRecord) {
    // An empty block, one shorter than the eight-byte header, one announcing five payload bytes
    // with four present, and one whose size field has all bits set.
    const char* blocks[] = {
        "",
        "04 00 00",
        "05 00 00 00 01 00 00 00 01 01 03 00",
        "FF FF FF FF 01 00 00 00 00",
    };
    for (const char* hex : blocks) {
        SCOPED_TRACE(hex);
        platform::setClipboardData(heroFormat, hexBytes(hex));
        TTestSub sub;
        sub.A = 9;
        EXPECT_THROW(sub.PasteFromClipboard(heroFormat), EReadError);
        EXPECT_EQ(sub.A, 9);
    }
}

TEST_F(RecordClipboardTest, ReadsOnlyThePayloadCountOfALargerBlock) {
    platform::setClipboardData(heroFormat, hexBytes("04 00 00 00 01 00 00 00 01 01 03 00 EE EE"));
    TTestSub sub;
    EXPECT_TRUE(sub.PasteFromClipboard(heroFormat));
    EXPECT_EQ(sub.A, 3);
}

TEST_F(RecordClipboardTest, EventPageTravelsWithItsScriptAndRoute) {
    TVekEventPageItem page(1);
    auto line = std::make_unique<TVekEventScriptLine>();
    line->Code = 10110;
    line->Text = "\xC4\xE3";
    page.Script.Add(std::move(line));
    page.MoveRoute.SetData("\x20\x07\x05", 3);
    page.Trigger = 3;
    page.CopyToClipboard(pageFormat);

    TVekEventPageItem pasted(2);
    EXPECT_TRUE(pasted.PasteFromClipboard(pageFormat));
    EXPECT_EQ(savedHex(pasted), savedHex(page));
    EXPECT_EQ(pasted.Script.Count(), 2);
    EXPECT_EQ(pasted.MoveRoute.Count(), 2);
    // The ID is not part of the record, so the pasted page keeps its own.
    EXPECT_EQ(pasted.ID, 2);
}

TEST_F(RecordClipboardTest, ListRunCarriesRecordsWithoutIds) {
    TTestList list;
    list.ResetCount(3);
    list.GetItem(1)->Name = "B";
    static_cast<TTestItem*>(list.GetItem(2))->Value = 5;
    // Takes a start index and a count: index 1 and two items, IDs 2 and 3. Each record is seven
    // bytes, which gives the payload size 0E.
    list.CopyToClipboard(heroFormat, 1, 2);
    // Item 2: name "B" and the children list; item 3: value 5 and the children list.
    EXPECT_EQ(clipboardHex(heroFormat),
              "0E 00 00 00 02 00 00 00 01 01 42 03 01 00 00 02 01 05 03 01 00 00");

    TTestList target;
    target.ResetCount(1);
    // The first record overwrites the existing item and the second extends the list, with its ID
    // following from its position.
    EXPECT_EQ(target.PasteFromClipboard(heroFormat, 0), 2);
    ASSERT_EQ(target.Count(), 2);
    EXPECT_EQ(target.GetItem(0)->Name, "B");
    EXPECT_EQ(static_cast<TTestItem*>(target.GetItem(1))->Value, 5);
    EXPECT_EQ(target.GetItem(1)->ID, 2);
}

TEST_F(RecordClipboardTest, ListPasteStopsAtId5000) {
    const std::string record = "02 01 07 03 01 00 00 ";
    // Three records of seven bytes make 21, or 15 in hex.
    platform::setClipboardData(heroFormat,
                               hexBytes("15 00 00 00 03 00 00 00 " + record + record + record));
    TTestList list;
    list.ResetCount(4998);
    // Pasting from index 4998 fills IDs 4999 and 5000. The third record would need 5001, so it is
    // dropped and the answer counts only two.
    EXPECT_EQ(list.PasteFromClipboard(heroFormat, 4998), 2);
    EXPECT_EQ(list.Count(), 5000);
    EXPECT_EQ(list.GetItem(4999)->ID, 5000);
    EXPECT_EQ(static_cast<TTestItem*>(list.GetItem(4998))->Value, 7);
    EXPECT_EQ(static_cast<TTestItem*>(list.GetItem(4999))->Value, 7);
}

TEST_F(RecordClipboardTest, ListPasteWithoutTheFormatAnswersZero) {
    TTestList list;
    list.ResetCount(2);
    EXPECT_EQ(list.PasteFromClipboard(heroFormat, 0), 0);
    EXPECT_EQ(list.Count(), 2);
}

TEST_F(RecordClipboardTest, ListPasteOfMoreRecordsThanThePayloadHoldsRaisesReadError) {
    platform::setClipboardData(heroFormat,
                               hexBytes("07 00 00 00 FF FF FF 7F 02 01 07 03 01 00 00"));
    TTestList list;
    list.ResetCount(1);
    EXPECT_THROW(list.PasteFromClipboard(heroFormat, 0), EReadError);
    // The header announces 2147483647 records but the payload holds one. That one is read into the
    // item before the error, and it stays, unlike a failed paste into a single record.
    EXPECT_EQ(static_cast<TTestItem*>(list.GetItem(0))->Value, 7);
}

TEST(ClipboardBlockTest, EncodeAndDecode) {
    // The record count is carried as given: 5 goes with a payload of only two bytes.
    const String block = encodeClipboardBlock("\x01\x02", 2, 5);
    EXPECT_EQ(toHex(block), "02 00 00 00 05 00 00 00 01 02");
    const ClipboardBlockView view = decodeClipboardBlock(block);
    EXPECT_EQ(view.RecordCount, 5);
    EXPECT_EQ(view.Payload, "\x01\x02");
}

} // namespace
