/*
 * Checks that copy and paste carry an item's fields as they stand in memory, even when its flag
 * says the kept encoding is current.
 */
#include "data/LD_Animation.h"
#include "platform/gui/Clipboard.h"
#include "vcl/core/MemoryStream.h"

#include <gtest/gtest.h>

namespace {

constexpr Integer animationFormat = 582;

TEST(AnimationClipboardTest, PastedAnimationTakesTheCopiedFieldsAndIsLeftStale) {
    platform::clearClipboard();
    TVekAnimation table;
    table.ResetCount(2);
    TVekAnimationItem* source = table.GetItem(0);
    TVekAnimationItem* target = table.GetItem(1);
    TMemoryStream scratch;
    // Saving lowers both stale flags, so copy and paste themselves must raise them.
    source->SaveToStream(&scratch);
    target->SaveToStream(&scratch);
    // Changed in memory without being marked: the copy still takes the current fields.
    source->Name = "Thunder";
    source->SetFrameCount(3);
    // Lowered by hand because SetFrameCount has just raised it.
    source->EncodedStale = false;
    table.CopyToClipboard(animationFormat, 0, 1);
    EXPECT_TRUE(source->EncodedStale);

    EXPECT_EQ(table.PasteFromClipboard(animationFormat, 1), 1);
    EXPECT_EQ(target->Name, "Thunder");
    EXPECT_EQ(target->FrameCount(), 3);
    EXPECT_TRUE(target->EncodedStale);
    EXPECT_EQ(table.Count(), 2);
}

} // namespace
