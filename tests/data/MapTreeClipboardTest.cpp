#include "DataTestSupport.h"
#include "data/LD_MapTree.h"
#include "platform/gui/Clipboard.h"
#include "vcl/core/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// The map properties dialog copies encounter entries under 569, one or a run of them.
constexpr Integer encounterFormat = 569;

class EncounterClipboardTest : public testing::Test {
protected:
    void SetUp() override { platform::clearClipboard(); }

    TVekEncount list;
    void fill(std::initializer_list<Integer> troops) {
        list.Clear();
        Integer ID = 1;
        for (Integer troop : troops) {
            static_cast<TVekEncountItem*>(list.ItemByID(ID++))->TroopID = troop;
        }
    }
};

TEST_F(EncounterClipboardTest, EntriesTravelOneOrSeveralAtATime) {
    fill({4, 9, 13});
    list.GetItem(1)->CopyToClipboard(encounterFormat);
    EXPECT_EQ(toHex(*platform::clipboardData(encounterFormat)),
              "04 00 00 00 01 00 00 00 01 01 09 00");
    TVekEncountItem single(1);
    EXPECT_TRUE(single.PasteFromClipboard(encounterFormat));
    EXPECT_EQ(single.TroopID, 9);

    list.CopyToClipboard(encounterFormat, 1, 2);
    TVekEncount pasted;
    EXPECT_EQ(pasted.PasteFromClipboard(encounterFormat, 0), 2);
    EXPECT_EQ(pasted.GetItem(0)->TroopID, 9);
    EXPECT_EQ(pasted.GetItem(1)->TroopID, 13);
}

TEST_F(EncounterClipboardTest, BlocksWhoseCountsDisagreeWithTheirSizeAreReadErrors) {
    struct Case {
        const char* hex;
        bool singleFails; // a single entry reads no record count
    };
    const Case cases[] = {
        {"08 00 00 00 01 00 00 00 01 01 09 00", true},  // payload count beyond the block
        {"04 00 00 00 01 00 00 00 01 05 09 00", true},  // a chunk larger than the payload
        {"02 00 00", true},                             // shorter than the header
        {"04 00 00 00 02 00 00 00 01 01 09 00", false}, // two records in one record's bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        platform::setClipboardData(encounterFormat, hexBytes(c.hex));
        fill({4, 5});
        EXPECT_THROW(list.PasteFromClipboard(encounterFormat, 0), EReadError);
        if (c.singleFails) {
            TVekEncountItem single(1);
            single.TroopID = 6;
            EXPECT_THROW(single.PasteFromClipboard(encounterFormat), EReadError);
        }
    }
}

} // namespace
