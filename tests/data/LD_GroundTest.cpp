/*
 * Checks the byte form of a terrain record. RecordCase gives the shared TableRecordTest suite the
 * bytes of a new and a filled terrain, written out chunk by chunk, together with the matching
 * field values and a tuple for the comparison. The GroundTest tests add a flag whose chunk appears
 * when it is off, and the getters that check their ID.
 */
#include "data/LD_Ground.h"

#include "TableRecordCases.h"

#include <gtest/gtest.h>

template <>
struct RecordCase<TVekGroundItem> {
    using Scope = NoScope;
    // The gap between AirshipPass in chunk 7 and AirshipLand in chunk 9.
    static constexpr Integer unusedChunk = 8;
    static std::unique_ptr<TVekGroundItem> make() { return std::make_unique<TVekGroundItem>(1); }
    static std::string newHex() {
        // The hero display block and a cleared footstep sound: name "(OFF)" and its end.
        return chunkHex(11, "00") + chunkHex(15, "01 05 28 4F 46 46 29 00") + "00";
    }
    // The sound in chunk 15 is a record inside the record: name st, volume 5A = 90 under its chunk
    // 3, then its own 00. Its tempo and balance keep their defaults and are left out. Chunk 25
    // shows -1 as five bytes.
    static std::string filledHex() {
        // 196 = 128 + 68; 24000 = 16384 + 59 * 128 + 64.
        return chunkHex(1, "47 72") + chunkHex(2, "05") + chunkHex(3, "32") + chunkHex(4, "42 62") +
               chunkHex(5, "01") + chunkHex(6, "01") + chunkHex(7, "00") + chunkHex(9, "00") +
               chunkHex(11, "02") + chunkHex(15, "01 02 73 74 03 01 5A 00") + chunkHex(16, "01") +
               chunkHex(17, "01") + chunkHex(21, "42 70") + chunkHex(22, "01") +
               chunkHex(23, "01") + chunkHex(24, "02") + chunkHex(25, "8F FF FF FF 7F") +
               chunkHex(30, "01") + chunkHex(31, "46 70") + chunkHex(32, "01") +
               chunkHex(33, "01") + chunkHex(34, "03") + chunkHex(35, "04") + chunkHex(40, "0F") +
               chunkHex(41, "14") + chunkHex(42, "1E") + chunkHex(43, "19") + chunkHex(44, "0F") +
               chunkHex(45, "02") + chunkHex(46, "70") + chunkHex(47, "81 44") +
               chunkHex(48, "81 BB 40") + "00";
    }
    static void fill(TVekGroundItem& r) {
        r.Name = "Gr";
        r.Damage = 5;
        r.EncounterRate = 50;
        r.BattleBackground = "Bb";
        r.SmallShipPass = 1;
        r.BigShipPass = 1;
        // Both airship flags are set to 0 because that differs from the default and so gets chunks
        // 7 and 9.
        r.AirshipPass = 0;
        r.AirshipLand = 0;
        r.HeroDisplay = 2;
        r.FootstepSound.Name = "st";
        r.FootstepSound.Volume = 90;
        r.FootstepOnlyOnDamage = 1;
        r.BackgroundKind = 1;
        r.BackPanorama = "Bp";
        r.BackPanoramaHLoop = 1;
        r.BackPanoramaVLoop = 1;
        // The four panorama speeds are 2, -1, 3 and 4, so two of them stored in each other's chunk
        // would be noticed.
        r.BackPanoramaHSpeed = 2;
        r.BackPanoramaVSpeed = -1;
        r.ShowFrontPanorama = 1;
        r.FrontPanorama = "Fp";
        r.FrontPanoramaHLoop = 1;
        r.FrontPanoramaVLoop = 1;
        r.FrontPanoramaHSpeed = 3;
        r.FrontPanoramaVSpeed = 4;
        r.SpecialModes = 15;
        r.PincerChance = 20;
        r.FirstStrikeChance = 30;
        r.PincerAgainstChance = 25;
        r.FirstStrikeAgainstChance = 15;
        r.GridPosition = 2;
        r.GridTop = 112;
        r.GridAngle = 196;
        r.GridScale = 24000;
    }
    static auto fields(const TVekGroundItem& r) {
        // The sound is compared through four of its own fields, in a tuple inside the tuple. A
        // field missing from this list goes unchecked, so a new one belongs here as well as in
        // fill and filledHex.
        const TVekSound& s = r.FootstepSound;
        return std::make_tuple(
            r.Name, r.Damage, r.EncounterRate, r.BattleBackground, r.SmallShipPass, r.BigShipPass,
            r.AirshipPass, r.AirshipLand, r.HeroDisplay,
            std::make_tuple(s.Name, s.Volume, s.Tempo, s.Balance), r.FootstepOnlyOnDamage,
            r.BackgroundKind, r.BackPanorama, r.BackPanoramaHLoop, r.BackPanoramaVLoop,
            r.BackPanoramaHSpeed, r.BackPanoramaVSpeed, r.ShowFrontPanorama, r.FrontPanorama,
            r.FrontPanoramaHLoop, r.FrontPanoramaVLoop, r.FrontPanoramaHSpeed,
            r.FrontPanoramaVSpeed, r.SpecialModes, r.PincerChance, r.FirstStrikeChance,
            r.PincerAgainstChance, r.FirstStrikeAgainstChance, r.GridPosition, r.GridTop,
            r.GridAngle, r.GridScale);
    }
};

namespace {

INSTANTIATE_TYPED_TEST_SUITE_P(LD_Ground, TableRecordTest, testing::Types<TVekGroundItem>);

TEST(GroundTest, AirshipPassIsWrittenOnlyWhenOff) {
    TVekGroundItem terrain(1);
    terrain.AirshipPass = 0;
    // Chunk 7 comes before the chunks 11 and 15 that a new terrain writes. The pieces are glued
    // together with no space between them, so normalHex brings them to the spacing savedHex uses.
    EXPECT_EQ(savedHex(terrain),
              normalHex(chunkHex(7, "00") + RecordCase<TVekGroundItem>::newHex()));
    terrain.AirshipPass = 1;
    EXPECT_EQ(savedHex(terrain), normalHex(RecordCase<TVekGroundItem>::newHex()));
}

TEST(GroundTest, CheckedGetters) {
    expectCheckedGetters<TVekGround>("无效的地形。");
}

} // namespace
