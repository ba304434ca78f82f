/*
 * Checks a record made of 125 texts, each stored under its own chunk id. The list of ids drives
 * both expected byte forms, and text gives each id a value of its own, so a field tied to the
 * wrong chunk shows up as a difference. fill ties the fields to their ids by hand, and fields
 * lists them in the same ascending order. The tests after the suite check the total, a missing
 * chunk and the bounds of the shop and inn sets.
 */
#include "data/LD_Vocabulary.h"

#include "TableRecordCases.h"

#include <gtest/gtest.h>

namespace {

/** The 125 chunk ids of the vocabulary, from its chunk table. */
std::vector<unsigned> vocabularyChunks() {
    std::vector<unsigned> ids = {2, 4, 5, 6, 7, 8, 9, 10};
    // Both ends belong to the run, so 11 to 35 adds 25 ids. The calls below must keep the ids
    // ascending, because the expected bytes are laid out in this order.
    auto run = [&](unsigned first, unsigned last) {
        for (unsigned id = first; id <= last; ++id) {
            ids.push_back(id);
        }
    };
    run(11, 35);
    run(36, 39);
    // Three shops of 11 texts start 13 ids apart, at 41, 54 and 67, which leaves two unused ids
    // after each. The two inns of five texts follow each other without a gap, at 80 and 85.
    run(41, 51);
    run(54, 64);
    run(67, 77);
    run(80, 89);
    for (unsigned id : {92, 93, 95}) {
        ids.push_back(id);
    }
    run(101, 108);
    for (unsigned id : {110, 112, 114, 115, 117}) {
        ids.push_back(id);
    }
    run(118, 140);
    run(146, 148);
    run(151, 153);
    return ids;
}

/** The text the filled vocabulary holds under chunk Id: "t" and the byte Id. */
String text(unsigned Id) {
    // The highest id, 153, still fits in one byte, so no two ids share a text.
    return String("t") + static_cast<char>(Id);
}

} // namespace

template <>
struct RecordCase<TVekVocabulary> {
    using Scope = NoScope;
    // Lies in the gap between 2 and 4.
    static constexpr Integer unusedChunk = 3;
    static std::unique_ptr<TVekVocabulary> make() { return std::make_unique<TVekVocabulary>(); }

    static std::string newHex() {
        std::string hex;
        for (unsigned id : vocabularyChunks()) {
            // Empty texts are written as well, each with length 0, so a new record already has 125
            // chunks before its closing 00.
            hex += chunkHex(id, "") + " ";
        }
        return hex + "00";
    }

    static std::string filledHex() {
        std::string hex;
        for (unsigned id : vocabularyChunks()) {
            hex += chunkHex(id, toHex(text(id))) + " ";
        }
        return hex + "00";
    }

    static void fill(TVekVocabulary& v) {
        v.FirstStrike = text(2);
        v.EscapeFailed = text(4);
        v.Victory = text(5);
        v.Defeat = text(6);
        v.ExpGained = text(7);
        v.GoldGainedBefore = text(8);
        v.GoldGainedAfter = text(9);
        v.ItemGained = text(10);
        // Chunks 11 to 35: the last index, 24, belongs to chunk 35.
        for (unsigned i = 0; i < 25; ++i) {
            v.OtherBattleText[i] = text(11 + i);
        }
        v.LevelUp = text(36);
        v.SkillLearned = text(37);
        v.BattleStart = text(38);
        v.Miss = text(39);
        for (Integer set = 0; set < 3; ++set) {
            TVekVocabularyShop* shop = v.GetShop(set);
            // The last set starts at 41 + 13 * 2 = 67 and ends with Sold at 77. The order of the
            // lines below is the order of the chunks, so exchanging two of them changes the
            // meaning.
            const unsigned first = 41 + 13 * static_cast<unsigned>(set);
            shop->FirstGreeting = text(first);
            shop->LaterGreeting = text(first + 1);
            shop->Buy = text(first + 2);
            shop->Sell = text(first + 3);
            shop->Leave = text(first + 4);
            shop->ChooseBuyItem = text(first + 5);
            shop->ChooseBuyCount = text(first + 6);
            shop->Bought = text(first + 7);
            shop->ChooseSellItem = text(first + 8);
            shop->ChooseSellCount = text(first + 9);
            shop->Sold = text(first + 10);
        }
        for (Integer set = 0; set < 2; ++set) {
            TVekVocabularyInn* inn = v.GetInn(set);
            // The second inn starts at 80 + 5 = 85 and ends with Cancel at 89.
            const unsigned first = 80 + 5 * static_cast<unsigned>(set);
            inn->StayQuestion1 = text(first);
            inn->StayQuestion2 = text(first + 1);
            inn->StayQuestion3 = text(first + 2);
            inn->Stay = text(first + 3);
            inn->Cancel = text(first + 4);
        }
        v.Possessed = text(92);
        v.Equipped = text(93);
        v.CurrencyUnit = text(95);
        v.CmdFight = text(101);
        v.CmdAutoBattle = text(102);
        v.CmdEscape = text(103);
        // Chunks 104 and 105 go to the array, in the middle of the named commands.
        v.OtherCommandText[0] = text(104);
        v.OtherCommandText[1] = text(105);
        v.CmdItem = text(106);
        v.CmdSkill = text(107);
        v.CmdEquipment = text(108);
        v.CmdSave = text(110);
        v.CmdQuit = text(112);
        v.NewGame = text(114);
        v.ContinueGame = text(115);
        v.Shutdown = text(117);
        v.CmdStatus = text(118);
        v.CmdRow = text(119);
        v.CmdOrder = text(120);
        v.WaitOn = text(121);
        v.WaitOff = text(122);
        v.Level = text(123);
        v.HP = text(124);
        v.MP = text(125);
        v.NormalStatus = text(126);
        v.ExpShort = text(127);
        v.LevelShort = text(128);
        v.HPShort = text(129);
        v.MPShort = text(130);
        v.MPCost = text(131);
        v.Attack = text(132);
        v.Defense = text(133);
        v.Spirit = text(134);
        v.Agility = text(135);
        v.Weapon = text(136);
        v.Shield = text(137);
        v.Armor = text(138);
        v.Helmet = text(139);
        v.Accessory = text(140);
        v.SaveSelect = text(146);
        v.LoadSelect = text(147);
        v.FileLabel = text(148);
        v.QuitConfirm = text(151);
        v.YesText = text(152);
        v.NoText = text(153);
    }

    static std::vector<String> fields(const TVekVocabulary& v) {
        // A vector is enough because each field is a String, and its size lets a test count the
        // fields. A text missing from this list would escape the comparison after loading.
        std::vector<String> all = {v.FirstStrike,     v.EscapeFailed, v.Victory,
                                   v.Defeat,          v.ExpGained,    v.GoldGainedBefore,
                                   v.GoldGainedAfter, v.ItemGained};
        all.insert(all.end(), v.OtherBattleText.begin(), v.OtherBattleText.end());
        all.insert(all.end(), {v.LevelUp, v.SkillLearned, v.BattleStart, v.Miss});
        for (Integer set = 0; set < 3; ++set) {
            const TVekVocabularyShop& s = *v.GetShop(set);
            all.insert(all.end(),
                       {s.FirstGreeting, s.LaterGreeting, s.Buy, s.Sell, s.Leave, s.ChooseBuyItem,
                        s.ChooseBuyCount, s.Bought, s.ChooseSellItem, s.ChooseSellCount, s.Sold});
        }
        for (Integer set = 0; set < 2; ++set) {
            const TVekVocabularyInn& i = *v.GetInn(set);
            all.insert(all.end(),
                       {i.StayQuestion1, i.StayQuestion2, i.StayQuestion3, i.Stay, i.Cancel});
        }
        all.insert(all.end(), {v.Possessed, v.Equipped, v.CurrencyUnit, v.CmdFight, v.CmdAutoBattle,
                               v.CmdEscape});
        all.insert(all.end(), v.OtherCommandText.begin(), v.OtherCommandText.end());
        all.insert(all.end(),
                   {v.CmdItem,   v.CmdSkill,     v.CmdEquipment, v.CmdSave,    v.CmdQuit,
                    v.NewGame,   v.ContinueGame, v.Shutdown,     v.CmdStatus,  v.CmdRow,
                    v.CmdOrder,  v.WaitOn,       v.WaitOff,      v.Level,      v.HP,
                    v.MP,        v.NormalStatus, v.ExpShort,     v.LevelShort, v.HPShort,
                    v.MPShort,   v.MPCost,       v.Attack,       v.Defense,    v.Spirit,
                    v.Agility,   v.Weapon,       v.Shield,       v.Armor,      v.Helmet,
                    v.Accessory, v.SaveSelect,   v.LoadSelect,   v.FileLabel,  v.QuitConfirm,
                    v.YesText,   v.NoText});
        return all;
    }
};

namespace {

INSTANTIATE_TYPED_TEST_SUITE_P(LD_Vocabulary, TableRecordTest, testing::Types<TVekVocabulary>);

TEST(VocabularyTest, HasExactlyTheTextsOfItsChunkTable) {
    // The two totals come from separate lists, one of ids and one of fields. On the field side it
    // is 8 + 25 + 4 + 33 + 10 + 6 + 2 + 37 = 125.
    EXPECT_EQ(vocabularyChunks().size(), 125u);
    TVekVocabulary vocabulary;
    EXPECT_EQ(RecordCase<TVekVocabulary>::fields(vocabulary).size(), 125u);
}

TEST(VocabularyTest, ATextTheFileLacksStaysEmpty) {
    TVekVocabulary vocabulary;
    RecordCase<TVekVocabulary>::fill(vocabulary);
    std::string hex;
    for (unsigned id : vocabularyChunks()) {
        // 125 is the chunk of MP, which fill has just given a text. The load must empty that field
        // and still read the chunks on both sides of it.
        if (id != 125) {
            hex += chunkHex(id, toHex(text(id))) + " ";
        }
    }
    loadHex(vocabulary, hex + "00");
    EXPECT_EQ(vocabulary.MP, "");
    EXPECT_EQ(vocabulary.HP, text(124));
    EXPECT_EQ(vocabulary.MPShort, text(130));
}

TEST(VocabularyTest, SetGettersAnswerNilOutsideTheirSets) {
    TVekVocabulary vocabulary;
    // Sets count from 0, so 2 is the last shop and 1 the last inn. Different indexes must give
    // different objects, or filling one shop would overwrite another.
    EXPECT_NE(vocabulary.GetShop(2), nullptr);
    EXPECT_NE(vocabulary.GetShop(0), vocabulary.GetShop(1));
    EXPECT_EQ(vocabulary.GetShop(3), nullptr);
    EXPECT_EQ(vocabulary.GetShop(-1), nullptr);
    EXPECT_NE(vocabulary.GetInn(1), nullptr);
    EXPECT_EQ(vocabulary.GetInn(2), nullptr);
    EXPECT_EQ(vocabulary.GetInn(-1), nullptr);
}

} // namespace
