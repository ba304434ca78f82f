// Character set graphics: the cache of pictures by name, its lookups and the dropping of idle
// pictures once 20 names are cached.

#include "data/GR_CharSet.h"

#include "GraphicsTestSupport.h"
#include "media/LumeoSheet.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/StringList.h"
#include "vcl/graphics/Bitmap.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace graphics_testing;

namespace {

std::string nameOf(int i) {
    return "hero" + std::to_string(i);
}

std::vector<String> cachedNames(const TVekCharSetGraphic& cache) {
    std::vector<String> names;
    for (int i = 0; i < cache.Names->Count(); ++i) {
        names.push_back(cache.Names->Strings(i));
    }
    return names;
}

/** A cache holding hero0 .. hero(count - 1), all idle except the positions in `used`. */
void fillCache(TVekCharSetGraphic& cache, int count, std::initializer_list<int> used) {
    // The cache starts empty, so loading in order puts hero0 at position 0, hero1 at position 1
    // and so on. No such pictures are saved, so a caller must open an EditorModeScope first, or
    // the first load raises EFOpenError.
    for (int i = 0; i < count; ++i) {
        cache.LoadCharSet(nameOf(i));
    }
    // Loading a cached name sets its in-use flag, so the flags are cleared here and the wanted
    // ones set by loading those names again. Positions in `used` must be below `count`, as a
    // larger one would add a new entry.
    cache.MarkAllIdle();
    for (int i : used) {
        cache.LoadCharSet(nameOf(i));
    }
}

class CharSetGraphic : public ::testing::Test {
protected:
    MaterialFolders folders;
};

TEST_F(CharSetGraphic, LoadsPicturesOnceAndFindsThemIgnoringCase) {
    auto first = randomPicture(288, 256, 1);
    auto second = randomPicture(288, 256, 2);
    savePicture(*first, folders.projectFile("CharSet", "Hero.bmp"));
    savePicture(*second, folders.basekitFile("CharSet", "guard.png"));
    TVekCharSetGraphic cache;
    EXPECT_EQ(cache.LoadCharSet("Hero"), 0);
    EXPECT_EQ(cache.LoadCharSet("guard"), 1);
    const TLumeoSheet* sheet = cache.GetSheet(0);
    ASSERT_EQ(sheet->Width(), 288);
    ASSERT_EQ(sheet->Height(), 256);
    // The sheet holds its rows one after another without padding: row 3, column 100 is at 3 * 288
    // + 100 = 964.
    EXPECT_EQ(sheet->Pixels()[3 * 288 + 100], first->ScanLine(3)[100]);
    EXPECT_EQ(cache.GetSheet(1)->Pixels()[0], second->ScanLine(0)[0]);

    // Marking idle clears the flags but keeps both sheets, so the next load can answer from the
    // cache.
    cache.MarkAllIdle();
    EXPECT_EQ(cache.InUse, (std::vector<Byte>{0, 0}));
    EXPECT_EQ(cache.LoadCharSet("HERO"), 0) << "the cached picture, whatever the case";
    EXPECT_EQ(cache.InUse, (std::vector<Byte>{1, 0}));
    EXPECT_EQ(cache.Names->Count(), 2);
    EXPECT_EQ(cache.IndexOf("GUARD"), 1);
    EXPECT_EQ(cache.IndexOf("other"), -1);
}

TEST_F(CharSetGraphic, AMissingPictureIsCachedAsAClearedSheetInEditorMode) {
    EditorModeScope editor(true);
    TVekCharSetGraphic cache;
    EXPECT_EQ(cache.LoadCharSet("nowhere"), 0);
    EXPECT_EQ(cache.Sheets.size(), 1u);
    EXPECT_EQ(cache.GetSheet(0)->Width(), 288);
    EXPECT_TRUE(cache.GetSheet(0)->IsRectEmpty(cache.GetSheet(0)->GetBounds()));
    EXPECT_EQ(cache.LoadCharSet("nowhere"), 0);
}

TEST_F(CharSetGraphic, AMissingPictureRaisesOutsideEditorModeButStaysCached) {
    TVekCharSetGraphic cache;
    EXPECT_THROW(cache.LoadCharSet("nowhere"), EFOpenError);
    // The failed load leaves its entry behind, with the name at position 0 and one flag.
    EXPECT_EQ(cache.IndexOf("nowhere"), 0);
    EXPECT_EQ(cache.InUse.size(), 1u);
}

TEST_F(CharSetGraphic, GetSheetOutsideTheCacheRaises) {
    TVekCharSetGraphic cache;
    EXPECT_THROW(cache.GetSheet(0), EListError);
    EXPECT_THROW(cache.GetSheet(-1), EListError);
}

TEST_F(CharSetGraphic, ClearEmptiesTheCache) {
    EditorModeScope editor(true);
    TVekCharSetGraphic cache;
    // Entry 1 is in use when Clear runs: unlike DropIdle, Clear removes used entries too.
    fillCache(cache, 3, {1});
    cache.Clear();
    EXPECT_EQ(cache.Names->Count(), 0);
    EXPECT_TRUE(cache.Sheets.empty());
    EXPECT_TRUE(cache.InUse.empty());
}

struct DropCase {
    const char* name;
    int cached;
    std::initializer_list<int> used;
    // Positions before the drop, in order. The survivors move up, so the comparison is made by
    // name.
    std::vector<int> kept;
};

std::vector<int> range(int first, int last) {
    std::vector<int> values;
    for (int i = first; i <= last; ++i) {
        values.push_back(i);
    }
    return values;
}

TEST_F(CharSetGraphic, DropIdleRemovesIdlePicturesOnlyFromTwentyNamesOn) {
    // With 22 names and 0 and 3 in use, dropping 1, 2 and 4 brings the count to 19, so 0, 3 and 5
    // to 21 remain.
    std::vector<int> mixed{0, 3};
    for (int i = 5; i < 22; ++i) {
        mixed.push_back(i);
    }
    // Idle entries go from the front while at least 20 names are cached. With 25 idle names, 0 to
    // 5 are dropped and 6 to 24 remain, which makes 19.
    const DropCase cases[] = {
        {"25 idle: dropped from the front down to 19, the last kept", 25, {}, range(6, 24)},
        {"10 cached, 8 idle: nothing", 10, {2, 7}, range(0, 9)},
        {"19 idle: nothing", 19, {}, range(0, 18)},
        {"20 idle: the first only", 20, {}, range(1, 19)},
        {"used entries are passed over", 22, {0, 3}, mixed},
        {"all used: nothing",
         21,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
         range(0, 20)},
        {"the last entry stays even when idle",
         20,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18},
         range(0, 19)},
    };
    EditorModeScope editor(true);
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.name);
        TVekCharSetGraphic cache;
        fillCache(cache, c.cached, c.used);
        cache.DropIdle();
        std::vector<String> expected;
        for (int i : c.kept) {
            expected.push_back(nameOf(i));
        }
        EXPECT_EQ(cachedNames(cache), expected);
        // Names, sheets and flags share their positions, so the three lists must keep the same
        // length.
        EXPECT_EQ(cache.Sheets.size(), expected.size());
        EXPECT_EQ(cache.InUse.size(), expected.size());
    }
}

TEST_F(CharSetGraphic, DroppedEntriesTakeTheirSheetsAndFlagsAlong) {
    EditorModeScope editor(true);
    TVekCharSetGraphic cache;
    fillCache(cache, 21, {1});
    // Of 21 names only 1 is in use, so 0 and 2 are dropped and entry 1 moves to position 0. Its
    // sheet pointer stays valid, while a position remembered from before the drop does not.
    const TLumeoSheet* kept = cache.GetSheet(1);
    cache.DropIdle();
    ASSERT_EQ(cache.Names->Strings(0), nameOf(1));
    EXPECT_EQ(cache.GetSheet(0), kept);
    EXPECT_EQ(cache.InUse[0], 1);
    EXPECT_EQ(cache.InUse[1], 0);
}

} // namespace
