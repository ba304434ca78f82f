/*
 * Covers the text form of patches, a comma-separated run of hexadecimal address and byte pairs,
 * from parsing to applying and capturing. Applying a list answers another list holding the bytes
 * it replaced, so applying that answer undoes it. Capturing builds such a list by comparing a
 * snapshot with the present bytes. The last test uses the same mechanism for the renderer patches,
 * which keep their revert list between calls.
 */
#include "pavane/PatchList.h"

#include "outside/vorn_rt/include/PlayerInterface.h"
#include "pavane/RendererPatches.h"

#include <array>
#include <gtest/gtest.h>

namespace pavane {
namespace {

/** A table of 16 bytes at 401000 holding 00 to 0F. */
struct Table {
    std::array<uint8_t, 16> Bytes{};
    Table() {
        for (size_t i = 0; i < Bytes.size(); ++i) {
            Bytes[i] = uint8_t(i);
        }
    }
    // The view writes straight into Bytes, so the Table has to outlive it, and changes made
    // through either one show in the other.
    CodeAreaView view() { return CodeAreaView(Bytes.data(), 0x401000, uint32_t(Bytes.size())); }
};

// Each row is parsed and then written again. Writing normalises the text: capital digits, no
// leading zeros in addresses, so 0040100F comes back as 40100F.
TEST(PatchListTest, ReadsAndWritesTheListFormat) {
    const struct {
        const char* list;
        std::vector<PatchEntry> entries;
        const char* written;
    } cases[] = {
        {"", {}, ""},
        {"401004,AABB", {{0x401004, "\xAA\xBB"}}, "401004,AABB"},
        {"401004,aabb,0040100F,01",
         {{0x401004, "\xAA\xBB"}, {0x40100F, "\x01"}},
         "401004,AABB,40100F,01"},
        // An odd last digit is dropped; an address without bytes at the end is ignored.
        {"401004,ABC,401008", {{0x401004, "\xAB"}}, "401004,AB"},
        {"401004,", {{0x401004, ""}}, "401004,"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParsePatchList(c.list), c.entries) << c.list;
        EXPECT_EQ(FormatPatchList(ParsePatchList(c.list)), c.written) << c.list;
    }
    // In turn: a wrong digit in an address, an empty address, and a wrong digit among the bytes.
    for (const char* bad : {"40100G,AA", ",AA", "401004,AXBB"}) {
        EXPECT_THROW(ParsePatchList(bad), PatchListError) << bad;
    }
}

// Each byte starts out equal to its offset, so the revert list can be read off the addresses:
// 401002 held 02 and 03, 40100E held 0E. Applying that list answers the first one again.
TEST(PatchListTest, ApplyingAnswersTheRevertListAndRevertingRestores) {
    Table table;
    const std::string revert = ApplyPatchList("401002,AABB,40100E,CC", table.view());
    EXPECT_EQ(revert, "401002,0203,40100E,0E");
    EXPECT_EQ(table.Bytes[2], 0xAA);
    EXPECT_EQ(table.Bytes[3], 0xBB);
    EXPECT_EQ(table.Bytes[14], 0xCC);
    EXPECT_EQ(ApplyPatchList(revert, table.view()), "401002,AABB,40100E,CC");
    EXPECT_EQ(table.Bytes, Table().Bytes);
}

TEST(PatchListTest, EntriesOutsideTheTableAreNeitherWrittenNorListed) {
    // An entry that is only partly inside is skipped whole. 400FFF,AABB would put BB on the first
    // byte and 40100F,CCDD would put CC on the last, yet neither byte changes. The valid entry
    // after them is still applied.
    Table table;
    // Before the table, reaching past its end, and far away (another build's code).
    const std::string revert =
        ApplyPatchList("400FFF,AABB,40100F,CCDD,46AB25,EB,401001,EE", table.view());
    EXPECT_EQ(revert, "401001,01");
    Table expected;
    expected.Bytes[1] = 0xEE;
    EXPECT_EQ(table.Bytes, expected.Bytes);
    // A list that cannot be read changes nothing.
    EXPECT_THROW(ApplyPatchList("401000,11,40100Z,22", table.view()), PatchListError);
    EXPECT_EQ(table.Bytes, expected.Bytes);
}

TEST(PatchListTest, CaptureListsEachRunOfChangedBytes) {
    Table table;
    const std::string snapshot = table.view().snapshot();
    EXPECT_EQ(CapturePatchList(snapshot, table.view(), false), "");
    table.Bytes[2] = 0x22;
    table.Bytes[3] = 0x33;
    table.Bytes[9] = 0x99;
    table.Bytes[15] = 0xFF;
    // Neighbouring changes join into one entry, so offsets 2 and 3 give 401002,2233. The change at
    // offset 15 checks that a run ending with the table is still listed.
    EXPECT_EQ(CapturePatchList(snapshot, table.view(), false), "401002,2233,401009,99,40100F,FF");
    EXPECT_EQ(CapturePatchList(snapshot, table.view(), true), "401002,0203,401009,09,40100F,0F");
    // The reverse capture undoes the changes.
    ApplyPatchList(CapturePatchList(snapshot, table.view(), true), table.view());
    EXPECT_EQ(table.Bytes, Table().Bytes);
}

TEST(PatchListTest, TheRendererPatchesPutBothSelectorsOnTheSoftwarePathAndBack) {
    std::array<uint8_t, vornrt::CodeAreaSize> code{};
    code[vornrt::FramePathOffset] = vornrt::PathAccelerated;
    code[vornrt::FullScreenPlacementOffset] = vornrt::PathAccelerated;
    const CodeAreaView area(code.data(), vornrt::CodeAreaAddress, vornrt::CodeAreaSize);
    RendererPatchSet patches;
    const auto selectors = [&] {
        return std::make_pair(code[vornrt::FramePathOffset],
                              code[vornrt::FullScreenPlacementOffset]);
    };
    EXPECT_TRUE(patches.Set(false, area)) << "already off: nothing to change";
    EXPECT_TRUE(patches.Set(true, area));
    EXPECT_EQ(selectors(), std::make_pair(vornrt::PathSoftware, vornrt::PathSoftware));
    EXPECT_EQ(patches.RevertList, "401010,41,401020,41");
    // Setting the patches when they are already on must keep the revert list. Made again from
    // patched bytes, it would hold the software path, and switching off would restore nothing.
    EXPECT_TRUE(patches.Set(true, area));
    // DirectDraw, then GDI again: the patches go and come back, the revert list made anew.
    EXPECT_TRUE(patches.Set(false, area));
    EXPECT_EQ(selectors(), std::make_pair(vornrt::PathAccelerated, vornrt::PathAccelerated));
    // Changing the byte while the patches are off shows that the next revert list is read from the
    // code at that moment: it holds 7A, not the earlier 41.
    code[vornrt::FramePathOffset] = 0x7A;
    EXPECT_TRUE(patches.Set(true, area));
    EXPECT_EQ(patches.RevertList, "401010,7A,401020,41");
    EXPECT_TRUE(patches.Set(false, area));
    EXPECT_EQ(code[vornrt::FramePathOffset], 0x7A);
}

} // namespace
} // namespace pavane
