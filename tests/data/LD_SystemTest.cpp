/*
 * Checks how the system record and its music, sound and battle-test member parts are saved,
 * loaded, copied and indexed. Each RecordCase pairs a hand-written byte form with a fill that sets
 * the same values, and with a fields function that flattens a record for comparison; the typed
 * suite runs the four types through the shared cases. The case of the system record builds on
 * those of music and sound, so they stand before it. The tests after the suite turn to single
 * rules: the save counter, cleared values, and indexes or lengths that do not fit.
 */
#include "data/LD_System.h"

#include "TableRecordCases.h"

#include <gtest/gtest.h>

namespace {

// "(OFF)", the name of a cleared music or sound setting, which is always written.
constexpr const char* offHex = "28 4F 46 46 29";

std::string clearedSettingHex() {
    // The last 00 ends the setting's own chunk list, so the same bytes serve as a whole record and
    // as the payload of a chunk in the system record.
    return chunkHex(1, offHex) + " 00";
}

} // namespace

// Stands outside the unnamed namespace because a specialization has to be declared in a namespace
// that encloses its template.
template <>
struct RecordCase<TVekMusic> {
    using Scope = NoScope;
    // An id with no field behind it: the record's own chunks are 1 to 5.
    static constexpr Integer unusedChunk = 6;
    static std::unique_ptr<TVekMusic> make() { return std::make_unique<TVekMusic>(); }
    static std::string newHex() { return clearedSettingHex(); }
    static std::string filledHex() {
        // 3000 = 23 * 128 + 56; 150 = 128 + 22.
        return chunkHex(1, "54 6F 77 6E") + chunkHex(2, "97 38") + chunkHex(3, "50") +
               chunkHex(4, "81 16") + chunkHex(5, "64") + "00";
    }
    // Sets the values filledHex spells out; a change to one needs the same change in the other.
    static void fill(TVekMusic& r) {
        r.Name = "Town";
        r.FadeIn = 3000;
        r.Volume = 80;
        r.Tempo = 150;
        r.Balance = 100;
    }
    static auto fields(const TVekMusic& r) {
        return std::make_tuple(r.Name, r.FadeIn, r.Volume, r.Tempo, r.Balance);
    }
};

template <>
struct RecordCase<TVekSound> {
    using Scope = NoScope;
    // The fade-in chunk of the music setting.
    static constexpr Integer unusedChunk = 2;
    static std::unique_ptr<TVekSound> make() { return std::make_unique<TVekSound>(); }
    static std::string newHex() { return clearedSettingHex(); }
    static std::string filledHex() {
        // An empty name is written too.
        return chunkHex(1, "") + chunkHex(3, "00") + chunkHex(4, "32") + chunkHex(5, "19") + "00";
    }
    static void fill(TVekSound& r) {
        // The cleared name is (OFF), so an empty one is a value of its own and is saved as a chunk
        // of length 0.
        r.Name = "";
        r.Volume = 0;
        r.Tempo = 50;
        r.Balance = 25;
    }
    static auto fields(const TVekSound& r) {
        return std::make_tuple(r.Name, r.Volume, r.Tempo, r.Balance);
    }
};

template <>
struct RecordCase<TVekTestPlayerItem> {
    using Scope = NoScope;
    static constexpr Integer unusedChunk = 3;
    static std::unique_ptr<TVekTestPlayerItem> make() {
        return std::make_unique<TVekTestPlayerItem>(1);
    }
    static std::string newHex() { return "00"; }
    static std::string filledHex() {
        // 300 = 2 * 128 + 44; 65535 = 3 * 16384 + 127 * 128 + 127.
        return chunkHex(1, "07") + chunkHex(2, "32") + chunkHex(11, "05") + chunkHex(12, "03") +
               chunkHex(13, "82 2C") + chunkHex(14, "83 FF 7F") + chunkHex(15, "01") + "00";
    }
    static void fill(TVekTestPlayerItem& r) {
        r.HeroID = 7;
        r.Level = 50;
        // Slot k travels as chunk 11 + k, so the 300 in slot 2 is chunk 13. 65535 is the largest
        // number a 16-bit slot can hold.
        r.Equipment = {5, 3, 300, 65535, 1};
    }
    static auto fields(const TVekTestPlayerItem& r) {
        return std::make_tuple(r.HeroID, r.Level, r.Equipment[0], r.Equipment[1], r.Equipment[2],
                               r.Equipment[3], r.Equipment[4]);
    }
};

template <>
struct RecordCase<TVekSystem> {
    using Scope = NoScope;
    static constexpr Integer unusedChunk = 23;
    static std::unique_ptr<TVekSystem> make() { return std::make_unique<TVekSystem>(); }

    static std::string newHex() {
        // Chunk 22 holds the party as 16-bit numbers, low byte first: 01 00 is hero 1. Its count,
        // chunk 21, is left out because 1 is the cleared value, while the block is written even
        // so.
        std::string hex = chunkHex(22, "01 00") + chunkHex(27, "00 00");
        for (unsigned id = 31; id <= 38; ++id) {
            hex += chunkHex(id, clearedSettingHex());
        }
        for (unsigned id = 41; id <= 52; ++id) {
            hex += chunkHex(id, clearedSettingHex());
        }
        // The six erase and show settings are written even at 0, just as cleared music and sound
        // settings are.
        for (unsigned id = 61; id <= 66; ++id) {
            hex += chunkHex(id, "00");
        }
        // The grid shown, no battle-test party, and the save counting itself.
        return hex + chunkHex(82, "01") + chunkHex(85, "00") + chunkHex(91, "01") + "00";
    }

    static std::string filledHex() {
        // 2003 = 15 * 128 + 83, and 15 with the continuation bit is 8F.
        std::string hex = chunkHex(10, "8F 53") + // 2003
                          chunkHex(11, "61") + chunkHex(12, "62") + chunkHex(13, "63") +
                          chunkHex(14, "01") + chunkHex(15, "02") + chunkHex(16, "03") +
                          chunkHex(17, "54") + chunkHex(18, "47") + chunkHex(19, "53") +
                          chunkHex(20, "42") + chunkHex(21, "03") +
                          chunkHex(22, "01 00 02 00 2C 01") + chunkHex(26, "08") +
                          chunkHex(27, "01 00 02 00 03 00 04 00 05 00 06 00 07 00 08 00");
        // Music 31 + k is named "m" followed by the digit k; sound 41 + k "s" and 'a' + k.
        for (unsigned k = 0; k < 8; ++k) {
            hex +=
                chunkHex(31 + k, chunkHex(1, "6D " + toHex(std::string(1, char('0' + k)))) + " 00");
        }
        for (unsigned k = 0; k < 12; ++k) {
            hex +=
                chunkHex(41 + k, chunkHex(1, "73 " + toHex(std::string(1, char('a' + k)))) + " 00");
        }
        // One byte each with the values 1 to 6, so two chunks in exchanged places would show.
        for (unsigned k = 0; k < 6; ++k) {
            hex += chunkHex(61 + k, toHex(std::string(1, char(1 + k))));
        }
        // Chunk 85 reads: two entries; ID 1, whose chunk 1 of length 1 holds hero 2, then its 00;
        // ID 2 with nothing but its 00. ShowTitle clears to 1, which is why its 0 is written as
        // chunk 111 here while newHex has no such chunk.
        return hex + chunkHex(71, "01") + chunkHex(72, "01") + chunkHex(81, "02") +
               chunkHex(82, "00") + chunkHex(84, "52") +
               // Member 1 with hero 2, member 2 at its defaults.
               chunkHex(85, "02 01 01 01 02 00 02 00") +
               chunkHex(91, "2A") + // 41 counted up by the save
               chunkHex(94, "03") + chunkHex(95, "02") + chunkHex(96, "04") + chunkHex(97, "01") +
               chunkHex(98, "05") + chunkHex(99, "01") + chunkHex(100, "46") + chunkHex(101, "01") +
               chunkHex(111, "00") + "00";
    }

    static void fill(TVekSystem& r) {
        r.FormatVersion = 2003;
        r.SmallShipGraphic = "a";
        r.BigShipGraphic = "b";
        r.AirshipGraphic = "c";
        r.SmallShipIndex = 1;
        r.BigShipIndex = 2;
        r.AirshipIndex = 3;
        r.TitlePicture = "T";
        r.GameOverPicture = "G";
        r.SystemGraphic = "S";
        r.BattleSystemGraphic = "B";
        // The count comes first, because setting a member at an index outside it does nothing. 300
        // needs both bytes of its entry: 2C 01.
        r.SetPartyCount(3);
        r.SetPartyMember(0, 1);
        r.SetPartyMember(1, 2);
        r.SetPartyMember(2, 300);
        r.SetMenuCommandCount(8);
        for (Integer i = 0; i < 8; ++i) {
            r.SetMenuCommand(i, i + 1);
        }
        // Listed in the order of chunks 31 to 38, so the index k gives both the name and the
        // chunk. Moving an entry breaks the match with filledHex.
        TVekMusic* music[] = {&r.TitleMusic,   &r.BattleMusic,    &r.BattleEndMusic,
                              &r.InnMusic,     &r.SmallShipMusic, &r.BigShipMusic,
                              &r.AirshipMusic, &r.GameOverMusic};
        for (int k = 0; k < 8; ++k) {
            music[k]->Name = std::string("m") + char('0' + k);
        }
        // The same scheme for chunks 41 to 52: ItemSound has index 11 and is named "sl".
        TVekSound* sounds[] = {&r.CursorSound,      &r.DecisionSound,      &r.CancelSound,
                               &r.BuzzerSound,      &r.BattleStartSound,   &r.EscapeSound,
                               &r.EnemyAttackSound, &r.EnemyDamageSound,   &r.AllyDamageSound,
                               &r.EvasionSound,     &r.EnemyDefeatedSound, &r.ItemSound};
        for (int k = 0; k < 12; ++k) {
            sounds[k]->Name = std::string("s") + char('a' + k);
        }
        r.TeleportErase = 1;
        r.TeleportShow = 2;
        r.BattleStartErase = 3;
        r.BattleStartShow = 4;
        r.BattleEndErase = 5;
        r.BattleEndShow = 6;
        r.WallpaperMode = 1;
        r.FontIndex = 1;
        r.AnimationPreviewEnemy = 2;
        r.AnimationGrid = 0;
        r.TroopBackdrop = "R";
        // ItemByID adds an entry when the list has none with that ID. The call for ID 2 is made
        // for that effect alone, so its result is dropped.
        static_cast<TVekTestPlayerItem*>(r.TestParty.ItemByID(1))->HeroID = 2;
        r.TestParty.ItemByID(2);
        // One below the 42 in filledHex, since a save raises the counter before writing it.
        r.SaveCount = 41;
        r.BattleTestTerrain = 3;
        r.BattleTestFormation = 2;
        r.BattleTestForm = 4;
        r.ItemUsersByClass = 1;
        r.TroopBackdropTerrain = 5;
        r.ShowFrame = 1;
        r.FramePicture = "F";
        r.AutoReverse = 1;
        r.ShowTitle = 0;
    }

    static auto fields(const TVekSystem& r) {
        // Reads the members through the count and the getter, so the comparison sees hero numbers
        // and not the raw bytes of the block.
        auto party = [](const TVekSystem& s) {
            std::vector<Integer> ids;
            for (Integer i = 0; i < s.PartyCount; ++i) {
                ids.push_back(s.GetPartyMember(i));
            }
            return ids;
        };
        auto commands = [](const TVekSystem& s) {
            std::vector<Integer> ids;
            for (Integer i = 0; i < s.MenuCommandCount; ++i) {
                ids.push_back(s.GetMenuCommand(i));
            }
            return ids;
        };
        using M = RecordCase<TVekMusic>;
        using S = RecordCase<TVekSound>;
        // make_tuple copies the values, so a result taken earlier does not follow later changes to
        // the record. A field that is left out here can be lost in saving or loading without the
        // comparison noticing.
        return std::make_tuple(
            r.FormatVersion, r.SmallShipGraphic, r.BigShipGraphic, r.AirshipGraphic,
            r.SmallShipIndex, r.BigShipIndex, r.AirshipIndex, r.TitlePicture, r.GameOverPicture,
            r.SystemGraphic, r.BattleSystemGraphic, party(r), commands(r),
            std::make_tuple(M::fields(r.TitleMusic), M::fields(r.BattleMusic),
                            M::fields(r.BattleEndMusic), M::fields(r.InnMusic),
                            M::fields(r.SmallShipMusic), M::fields(r.BigShipMusic),
                            M::fields(r.AirshipMusic), M::fields(r.GameOverMusic)),
            std::make_tuple(S::fields(r.CursorSound), S::fields(r.DecisionSound),
                            S::fields(r.CancelSound), S::fields(r.BuzzerSound),
                            S::fields(r.BattleStartSound), S::fields(r.EscapeSound),
                            S::fields(r.EnemyAttackSound), S::fields(r.EnemyDamageSound),
                            S::fields(r.AllyDamageSound), S::fields(r.EvasionSound),
                            S::fields(r.EnemyDefeatedSound), S::fields(r.ItemSound)),
            std::make_tuple(r.TeleportErase, r.TeleportShow, r.BattleStartErase, r.BattleStartShow,
                            r.BattleEndErase, r.BattleEndShow),
            r.WallpaperMode, r.FontIndex, r.AnimationPreviewEnemy, r.AnimationGrid, r.TroopBackdrop,
            listFields<TVekTestPlayerItem>(r.TestParty), r.SaveCount, r.BattleTestTerrain,
            r.BattleTestFormation, r.BattleTestForm, r.ItemUsersByClass, r.TroopBackdropTerrain,
            r.ShowFrame, r.FramePicture, r.AutoReverse, r.ShowTitle);
    }
};

namespace {

using SystemRecords = testing::Types<TVekMusic, TVekSound, TVekTestPlayerItem, TVekSystem>;
// Each type in the list needs its RecordCase above this line, because the shared cases are
// instantiated for it here.
INSTANTIATE_TYPED_TEST_SUITE_P(LD_System, TableRecordTest, SystemRecords);

TEST(MusicAndSoundTest, AssignCopiesOnlyFromTheSameClassAndNeverClears) {
    TVekMusic music;
    RecordCase<TVekMusic>::fill(music);
    TVekSound sound;
    RecordCase<TVekSound>::fill(sound);
    // Copies taken before the calls: a source of the other class and a null source must both leave
    // the target equal to them.
    const auto soundBefore = RecordCase<TVekSound>::fields(sound);
    const auto musicBefore = RecordCase<TVekMusic>::fields(music);

    sound.Assign(&music);
    EXPECT_EQ(RecordCase<TVekSound>::fields(sound), soundBefore);
    music.Assign(&sound);
    EXPECT_EQ(RecordCase<TVekMusic>::fields(music), musicBefore);
    music.Assign(nullptr);
    EXPECT_EQ(RecordCase<TVekMusic>::fields(music), musicBefore);

    // A copy is the source's fields as they stand, also those a save would not write.
    TVekMusic quiet;
    quiet.Name.clear();
    quiet.Volume = 0;
    // quiet still has its cleared FadeIn, Tempo and Balance, so the 3000, 150 and 100 that fill
    // put into music must be overwritten as well.
    music.Assign(&quiet);
    EXPECT_EQ(RecordCase<TVekMusic>::fields(music), RecordCase<TVekMusic>::fields(quiet));
}

TEST(SystemTest, EverySaveCountsItself) {
    TVekSystem system;
    // savedHex changes the record it saves: the second call must carry 2, and the counter stays
    // raised afterwards.
    EXPECT_NE(savedHex(system).find(chunkHex(91, "01")), std::string::npos);
    EXPECT_NE(savedHex(system).find(chunkHex(91, "02")), std::string::npos);
    EXPECT_EQ(system.SaveCount, 2);
}

TEST(SystemTest, FieldsTheFileLacksComeBackAtTheirClearValues) {
    TVekSystem system;
    system.BattleTestForm = 3;
    system.FormatVersion = 2003;
    // newHex has no chunk for either of the two fields set above, so their old values go away
    // because loading resets the record, not because the bytes say so.
    loadHex(system, RecordCase<TVekSystem>::newHex());
    EXPECT_EQ(system.BattleTestForm, 0);
    EXPECT_EQ(system.FormatVersion, 2000);
    EXPECT_EQ(system.ShowTitle, 1);
    EXPECT_EQ(system.BattleTestTerrain, 1);
    EXPECT_EQ(system.AnimationPreviewEnemy, 1);
    EXPECT_EQ(system.PartyCount, 1);
    EXPECT_EQ(system.GetPartyMember(0), 1);
}

TEST(SystemTest, PartyAndMenuCommandArrays) {
    TVekSystem system;
    // Growing the party from one member to three keeps hero 1 at index 0, as the first check below
    // shows.
    system.SetPartyCount(3);
    system.SetPartyMember(1, 4);
    system.SetPartyMember(2, 5);
    EXPECT_EQ(system.GetPartyMember(0), 1);
    EXPECT_EQ(system.GetPartyMember(2), 5);
    EXPECT_EQ(system.GetPartyMember(3), 0);
    EXPECT_EQ(system.GetPartyMember(-1), 0);

    system.SetPartyMember(3, 0); // outside: ignored
    EXPECT_EQ(system.PartyCount, 3);
    // Storing 0 at index 1 ends the party there: the members at 1 and 2 both go, and the block
    // shrinks to the two bytes of hero 1.
    system.SetPartyMember(1, 0);
    EXPECT_EQ(system.PartyCount, 1);
    EXPECT_EQ(system.GetPartyMember(1), 0);
    EXPECT_EQ(toHex(std::string(system.Party.begin(), system.Party.end())), "01 00");

    system.SetMenuCommandCount(2);
    system.SetMenuCommand(0, 8);
    system.SetMenuCommand(1, 5);
    system.SetMenuCommand(2, 4); // outside: ignored
    EXPECT_EQ(system.GetMenuCommand(0), 8);
    EXPECT_EQ(system.GetMenuCommand(1), 5);
    // A negative count is taken as 0, which also puts index 0 out of reach.
    system.SetMenuCommandCount(-3);
    EXPECT_EQ(system.MenuCommandCount, 0);
    EXPECT_EQ(system.GetMenuCommand(0), 0);
}

// The count in chunk 21 and the length of chunk 22 can disagree in a file. A member is present
// when its index is below the count and both of its bytes lie in the block; otherwise the getter
// answers 0.
TEST(SystemTest, PartyCountAndBlockThatDisagreeReachOnlyWhatTheBlockHolds) {
    struct Case {
        const char* name;
        std::string hex;
        std::vector<Integer> members; // GetPartyMember 0..4
    };
    // The five bytes 8F FF FF FF 7F give 32 set bits, which is -1 as a signed number. In the odd
    // block hero 9 has its low byte but no high byte, so index 1 reads as 0.
    const Case cases[] = {
        {"count beyond the block",
         chunkHex(21, "05") + chunkHex(22, "07 00 09 00") + "00",
         {7, 9, 0, 0, 0}},
        {"odd block", chunkHex(21, "02") + chunkHex(22, "07 00 09") + "00", {7, 0, 0, 0, 0}},
        {"negative count",
         chunkHex(21, "8F FF FF FF 7F") + chunkHex(22, "07 00") + "00",
         {0, 0, 0, 0, 0}},
        {"block beyond the count",
         chunkHex(21, "01") + chunkHex(22, "07 00 09 00") + "00",
         {7, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TVekSystem system;
        loadHex(system, c.hex);
        std::vector<Integer> members;
        for (Integer i = 0; i < 5; ++i) {
            members.push_back(system.GetPartyMember(i));
        }
        EXPECT_EQ(members, c.members);
        system.SetPartyMember(3, 2); // never past the block
        // Three members of two bytes each: the block becomes 6 bytes whether it held 2, 3 or 4
        // before, and the added third member starts as 0.
        system.SetPartyCount(3);
        EXPECT_EQ(system.Party.size(), 6u);
        EXPECT_EQ(system.GetPartyMember(2), 0);
        // Saving writes the block the count describes.
        EXPECT_NE(savedHex(system).find(
                      chunkHex(21, "03") + " " +
                      chunkHex(22, toHex(std::string(system.Party.begin(), system.Party.end())))),
                  std::string::npos);
    }
}

// Slots run from 0 to 4: setting 5 or -1 changes nothing, and reading there gives 0. A slot at 0
// is not written, so chunks 11 and 12 are the whole record before its 00.
TEST(SystemTest, BattleTestEquipmentTravelsOneSlotPerChunk) {
    TVekTestPlayerItem member(1);
    member.SetEquipment(0, 5);
    member.SetEquipment(1, 3);
    member.SetEquipment(5, 9);
    member.SetEquipment(-1, 9);
    EXPECT_EQ(savedHex(member), normalHex(chunkHex(11, "05") + chunkHex(12, "03") + "00"));
    EXPECT_EQ(member.GetEquipment(5), 0);
    EXPECT_EQ(member.GetEquipment(-1), 0);

    TVekTestPlayerItem loaded(1);
    // A leftover the load has to remove, as the saved bytes hold no chunk 15.
    loaded.SetEquipment(4, 8);
    loadHex(loaded, savedHex(member));
    EXPECT_EQ(loaded.Equipment, (std::array<Word, 5>{5, 3, 0, 0, 0}));

    // A slot holds 16 bits of whatever the chunk carries.
    loadHex(loaded, chunkHex(13, "84 80 05") + "00"); // 65541
    EXPECT_EQ(loaded.GetEquipment(2), 5);
}

TEST(SystemTest, TestPartyGetterAnswersNilForMissingMembers) {
    TVekSystem system;
    system.TestParty.ItemByID(1);
    // GetItem takes a position counted from 0, while ItemByID takes an ID: the entry with ID 1
    // sits at position 0.
    EXPECT_NE(system.TestParty.GetItem(0), nullptr);
    EXPECT_EQ(system.TestParty.GetItem(1), nullptr);
    EXPECT_EQ(system.TestParty.GetItem(-1), nullptr);
}

} // namespace
