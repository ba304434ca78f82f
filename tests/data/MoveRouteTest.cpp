/*
 * Checks how move routes and their steps are turned into bytes and back, and how the list and the
 * command names behave. A step is its code followed by just the fields that code uses; a route
 * packs its steps into one block inside its record. The tests build steps with step and soundStep,
 * save them or compare them field by field with sameStep, and load into objects that already hold
 * data to show that loading replaces it.
 */
#include "DataTestSupport.h"
#include "data/LD_MoveRoute.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/Exceptions.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

std::unique_ptr<TVekMoveRouteItem> step(Integer code) {
    auto result = std::make_unique<TVekMoveRouteItem>();
    result->Code = code;
    return result;
}

std::unique_ptr<TVekMoveRouteItem> soundStep(const String& name, Integer volume, Integer tempo,
                                             Integer balance) {
    auto result = step(35);
    result->SoundName = name;
    result->Volume = volume;
    result->Tempo = tempo;
    result->Balance = balance;
    return result;
}

// Compares fields the code does not use as well, so a value left over from an earlier load counts
// as a difference.
bool sameStep(const TVekMoveRouteItem& a, const TVekMoveRouteItem& b) {
    return a.Code == b.Code && a.SwitchID == b.SwitchID && a.GraphicName == b.GraphicName &&
           a.GraphicIndex == b.GraphicIndex && a.SoundName == b.SoundName && a.Volume == b.Volume &&
           a.Tempo == b.Tempo && a.Balance == b.Balance;
}

TEST(MoveStepTest, EncodesTheFieldsItsCodeUses) {
    auto switchOn = step(32);
    switchOn->SwitchID = 7;
    switchOn->SoundName = "ignored";
    EXPECT_EQ(savedHex(*switchOn), "20 07");

    auto sound = soundStep("a", 100, 100, 50);
    sound->SwitchID = 3;
    // 23 is code 35, then the name's length 1 and its byte 61, volume and tempo 100 (64) and
    // balance 50 (32). The SwitchID set above leaves no trace.
    EXPECT_EQ(savedHex(*sound), "23 01 61 64 64 32");

    auto graphic = step(34);
    graphic->GraphicName = "b";
    graphic->GraphicIndex = 2;
    EXPECT_EQ(savedHex(*graphic), "22 01 62 02");

    auto plain = step(24);
    plain->SwitchID = 9;
    EXPECT_EQ(savedHex(*plain), "18");
}

// The bytes give code 33 and switch 5 only. The expected step is otherwise freshly made, so the
// old names, volume, tempo and balance must have gone back to their defaults.
TEST(MoveStepTest, LoadClearsFieldsTheCodeDoesNotUse) {
    auto loaded = soundStep("old", 1, 2, 3);
    loaded->GraphicName = "g";
    loadHex(*loaded, "21 05");
    EXPECT_TRUE(sameStep(*loaded, [] {
        TVekMoveRouteItem expected;
        expected.Code = 33;
        expected.SwitchID = 5;
        return expected;
    }()));
}

TEST(MoveRouteTest, DecodingTheEncodingOfEveryCodeGivesTheSameSteps) {
    TVekMoveRoute route;
    for (Integer code = 0; code <= 41; ++code) {
        auto s = step(code);
        if (code == 32 || code == 33) {
            // Gives 232 and 233, which like the tempo of 150 do not fit in seven bits.
            s->SwitchID = 200 + code;
        } else if (code == 34) {
            s->GraphicName = "\xC4\xE3";
            s->GraphicIndex = 7;
        } else if (code == 35) {
            s = soundStep("se", 80, 150, 0);
        }
        route.Add(std::move(s));
    }
    // A code outside the range of the loop has to survive the round trip too.
    route.Add(step(-1));
    THeapBlock bytes;
    const Integer size = route.GetData(bytes);
    EXPECT_EQ(size, static_cast<Integer>(bytes.size()));

    TVekMoveRoute decoded;
    // SetData must replace this step; if it appended, the counts would differ by one.
    decoded.Add(step(5));
    decoded.SetData(bytes.data(), size);
    ASSERT_EQ(decoded.Count(), route.Count());
    for (Integer i = 0; i < route.Count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(sameStep(*decoded.GetItem(i), *route.GetItem(i)));
    }
}

// A route writes its block (0C) even when it is empty, but the block's size (0B), Repeat (15) and
// Skippable (16) only when they differ from their defaults 0, 1 and 0. In the last case the steps
// take three bytes, 20 07 and 00, so both 0B and the length of 0C say 3.
TEST(MoveRouteTest, RecordChunks) {
    struct Case {
        const char* name;
        void (*setUp)(TVekMoveRoute&);
        const char* hex;
    };
    const Case cases[] = {
        {"empty route", [](TVekMoveRoute&) {}, "0C 00 00"},
        {"Repeat 0", [](TVekMoveRoute& r) { r.Repeat = 0; }, "0C 00 15 01 00 00"},
        {"Skippable", [](TVekMoveRoute& r) { r.Skippable = 1; }, "0C 00 16 01 01 00"},
        {"steps encoded on save",
         [](TVekMoveRoute& r) {
             auto s = step(32);
             s->SwitchID = 7;
             r.Add(std::move(s));
             r.Add(step(0));
         },
         "0B 01 03 0C 03 20 07 00 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TVekMoveRoute route;
        c.setUp(route);
        const std::string hex = savedHex(route);
        EXPECT_EQ(hex, c.hex);
        TVekMoveRoute loaded;
        loaded.Add(step(1));
        loadHex(loaded, hex);
        EXPECT_EQ(savedHex(loaded), hex);
        EXPECT_EQ(loaded.Count(), route.Count());
    }
}

// The four bytes hold step 0, step 32 with switch 7, and code 35 (23) with no room left for its
// sound name. The error comes at the third step, and the two complete ones stay in the route.
TEST(MoveRouteTest, BlockEndingInsideAStepRaisesAndKeepsEarlierSteps) {
    TVekMoveRoute route;
    EXPECT_THROW(loadHex(route, "0B 01 04 0C 04 00 20 07 23 00"), EReadError);
    ASSERT_EQ(route.Count(), 2);
    EXPECT_EQ(route.GetItem(1)->SwitchID, 7);
}

// The smaller of the two lengths wins. A stated size of 9 with a two-byte block gives two steps,
// and a stated size of 1 stops after the first.
TEST(MoveRouteTest, DataSizeAndBlockThatDisagreeDecodeWithinTheBlock) {
    TVekMoveRoute route;
    loadHex(route, "0B 01 09 0C 02 01 02 00");
    EXPECT_EQ(route.Count(), 2);
    loadHex(route, "0B 01 01 0C 02 01 02 00");
    EXPECT_EQ(route.Count(), 1);
}

TEST(MoveRouteTest, ListOperations) {
    TVekMoveRoute route;
    route.Add(step(1));
    route.Add(step(3));
    // Grows from 1, 3 to 1, 2, 3 and then 0, 1, 2, 3, so each code equals its index.
    route.Insert(1, step(2));
    route.Insert(0, step(0));
    ASSERT_EQ(route.Count(), 4);
    for (Integer i = 0; i < 4; ++i) {
        EXPECT_EQ(route.GetItem(i)->Code, i);
    }
    route.Delete(0);
    EXPECT_EQ(route.GetItem(0)->Code, 1);
    // Three steps are left after the delete, so 3 is the first index out of range.
    EXPECT_THROW(route.GetItem(3), EListError);
    EXPECT_THROW(route.GetItem(-1), EListError);
    EXPECT_THROW(route.Delete(3), EListError);
    EXPECT_THROW(route.Insert(5, step(0)), EListError);
    route.Clear();
    EXPECT_EQ(route.Count(), 0);
    EXPECT_EQ(route.Repeat, 1);
}

TEST(MoveCommandNameTest, TextsOfTheStepCodes) {
    struct Case {
        Integer code;
        const char* utf8;
    };
    const Case cases[] = {
        {0, "上移"},
        {3, "左移"},
        {7, "左上移动"},
        {11, "前进一步"},
        {19, "左右旋转 90度"},
        {25, "著地"},
        {26, "方向固定 ON"},
        {27, "方向固定 OFF"},
        {32, "开关 ON"},
        {33, "开关 OFF"},
        {34, "选择图像..."},
        {35, "播放 SE..."},
        {36, "穿透 ON"},
        {37, "穿透 OFF"},
        {38, "动画 OFF"},
        {39, "动画 ON"},
        {40, "降低不透明度"},
        {41, "提高不透明度"},
        {42, ""},
        {-1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Starts with old text so that codes without a name, 42 and -1, are seen to empty it
        // instead of leaving it alone.
        String text = "stale";
        GetMoveCommandName(c.code, text);
        EXPECT_EQ(text, ansiFromUtf8(c.utf8));
    }
}

} // namespace
