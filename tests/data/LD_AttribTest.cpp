/*
 * Runs the shared record suite on the attribute record, using hand-written bytes for its new and
 * filled states, and checks its table's getters.
 */
#include "data/LD_Attrib.h"

#include "TableRecordCases.h"

#include <gtest/gtest.h>

template <>
struct RecordCase<TVekAttribItem> {
    using Scope = NoScope;
    // Lies in the gap between chunk 2 and chunk 11, so no field claims it.
    static constexpr Integer unusedChunk = 3;
    static std::unique_ptr<TVekAttribItem> make() { return std::make_unique<TVekAttribItem>(1); }
    // Kind is written even at its default 0; the other fields are left out.
    static std::string newHex() { return chunkHex(2, "00") + "00"; }
    static std::string filledHex() {
        // 400 = 3 * 128 + 16; 250 = 128 + 122.
        return chunkHex(1, "46 69") + chunkHex(2, "01") + chunkHex(11, "83 10") +
               chunkHex(12, "81 7A") + chunkHex(13, "78") + chunkHex(14, "0A") +
               chunkHex(15, "05") + "00";
    }
    static void fill(TVekAttribItem& r) {
        r.Name = "Fi";
        r.Kind = 1;
        // RateA and RateB exceed 127, so each needs two bytes in filledHex, while the smaller
        // rates fit in one.
        r.RateA = 400;
        r.RateB = 250;
        r.RateC = 120;
        r.RateD = 10;
        r.RateE = 5;
    }
    static auto fields(const TVekAttribItem& r) {
        return std::make_tuple(r.Name, r.Kind, r.RateA, r.RateB, r.RateC, r.RateD, r.RateE);
    }
};

namespace {

INSTANTIATE_TYPED_TEST_SUITE_P(LD_Attrib, TableRecordTest, testing::Types<TVekAttribItem>);

TEST(AttribTest, CheckedGetter) {
    expectCheckedGetters<TVekAttrib>("无效的元素。");
}

} // namespace
