/*
 * Checks the chunk number, default and byte form of the fields in a skill record. Three arrays
 * pair member pointers with chunk numbers, and the filled bytes, the fill function, the compared
 * texts and the one-field-at-a-time test all loop over them, so a new plain field needs just a new
 * row. Expected bytes start from the chunks a new skill writes, with changes laid over them by
 * chunk number. The sound, the flag arrays and the battle animations fit no row and are spelled
 * out by hand.
 */
#include "data/LD_Skill.h"

#include "ChunkFixtures.h"
#include "RankTablesScope.h"

#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

// The chunks a new skill always writes: the one-byte blocks 8 and 12, its sound (whose name
// "(OFF)" is written also at its default), the two flag blocks (empty) and chunk 50 holding
// one battle-animation entry with ID 1.
const std::map<unsigned, std::string> newSkillChunks = {
    {8, chunkHex(8, "00")},
    {12, chunkHex(12, "00")},
    {16, chunkHex(16, joinHex(textChunkHex(1, "(OFF)"), "00"))},
    {42, chunkHex(42, "")},
    {44, chunkHex(44, "")},
    {50, chunkHex(50, "01 01 00")},
};

// A change under a number that a new skill already writes, such as 16, replaces that chunk, and
// one under another number, such as 7, is added. An empty map gives the bytes of a new skill.
std::string skillHex(const std::map<unsigned, std::string>& Changes) {
    return recordHexWith(newSkillChunks, Changes);
}

struct IntField {
    const char* name;
    Integer TVekSkillItem::*field;
    unsigned chunk;
    // Has two uses: the value a new skill must hold, and the value at which the chunk is left out.
    Integer byDefault;
};

// filledInt works from a row's position, so moving a row changes the expected bytes and the filled
// field together.
const IntField intFields[] = {
    {"Reserved7", &TVekSkillItem::Reserved7, 7, 0},
    {"MPCostKind", &TVekSkillItem::MPCostKind, 9, 0},
    {"MPCostPercent", &TVekSkillItem::MPCostPercent, 10, 0},
    {"MPCost", &TVekSkillItem::MPCost, 11, 0},
    {"SwitchID", &TVekSkillItem::SwitchID, 13, 1},
    {"BattleAnimation", &TVekSkillItem::BattleAnimation, 14, 1},
    {"StateEffect", &TVekSkillItem::StateEffect, 20, 0},
    {"PhysicalRelation", &TVekSkillItem::PhysicalRelation, 21, 0},
    {"MagicalRelation", &TVekSkillItem::MagicalRelation, 22, 3},
    {"Variance", &TVekSkillItem::Variance, 23, 4},
    {"BaseValue", &TVekSkillItem::BaseValue, 24, 0},
    {"SuccessRate", &TVekSkillItem::SuccessRate, 25, 100},
    {"PreviewHeroIndex", &TVekSkillItem::PreviewHeroIndex, 49, -1},
};

struct ByteField {
    const char* name;
    Byte TVekSkillItem::*field;
    unsigned chunk;
    Byte byDefault;
    // True for chunks 8 and 12, which are written even at their default. The other byte fields are
    // treated as 0 or 1 and left out at their default.
    bool fixedBlock;
};

const ByteField byteFields[] = {
    {"SkillType", &TVekSkillItem::SkillType, 8, 0, true},
    {"Scope", &TVekSkillItem::Scope, 12, 0, true},
    {"UsableOnField", &TVekSkillItem::UsableOnField, 18, 1, false},
    {"UsableInBattle", &TVekSkillItem::UsableInBattle, 19, 0, false},
    {"AffectHP", &TVekSkillItem::AffectHP, 31, 0, false},
    {"AffectMP", &TVekSkillItem::AffectMP, 32, 0, false},
    {"AffectAttack", &TVekSkillItem::AffectAttack, 33, 0, false},
    {"AffectDefense", &TVekSkillItem::AffectDefense, 34, 0, false},
    {"AffectSpirit", &TVekSkillItem::AffectSpirit, 35, 0, false},
    {"AffectAgility", &TVekSkillItem::AffectAgility, 36, 0, false},
    {"Absorb", &TVekSkillItem::Absorb, 37, 0, false},
    {"IgnoreDefense", &TVekSkillItem::IgnoreDefense, 38, 0, false},
    {"Reserved39", &TVekSkillItem::Reserved39, 39, 0, false},
    {"LowerAttributeDefense", &TVekSkillItem::LowerAttributeDefense, 45, 0, false},
};

// There is no default column because a new skill writes none of the text chunks.
struct TextField {
    const char* name;
    String TVekSkillItem::*field;
    unsigned chunk;
};

const TextField textFields[] = {
    {"Name", &TVekSkillItem::Name, 1},
    {"Description", &TVekSkillItem::Description, 2},
    {"Reserved3", &TVekSkillItem::Reserved3, 3},
    {"Reserved4", &TVekSkillItem::Reserved4, 4},
};

// The added k + 1 is at least 1, so no field lands on its default and each chunk must appear.
// SwitchID, row 4 with default 1, gets 1 + 4 + 1 = 6.
Integer filledInt(size_t k) {
    return intFields[k].byDefault + static_cast<Integer>(k) + 1;
}

// Fixed blocks get 2 and the others flip their default. UsableOnField starts at 1, so its filled
// value is 0 and that 0 has to be written.
Byte filledByte(const ByteField& f) {
    return static_cast<Byte>(f.fixedBlock ? 2 : 1 - f.byDefault);
}

// The two bytes above 0x7F show whether text outside ASCII comes through saving and loading
// unchanged.
String filledText(const TextField& f) {
    return String(f.name) + "\xC4\xE3";
}

std::vector<Byte> bytesOf(const THeapBlock& block) {
    return std::vector<Byte>(block.begin(), block.end());
}

// Puts the count beside the block, as in "2:00 01", so a count that no longer matches its block
// shows up in the comparison.
std::string countedHex(Integer Count, const THeapBlock& Block) {
    return std::to_string(Count) + ":" +
           toHex(std::string_view(reinterpret_cast<const char*>(Block.data()), Block.size()));
}

/** Each entry's ID and record bytes: the entries' own tests cover their fields. */
std::string battleAnimationsText(const TVekCBAData& List) {
    std::string text;
    for (Integer i = 0; i < List.Count(); ++i) {
        TVekCBADataItem* entry = List.GetItem(i);
        text += std::to_string(entry->ID) + ":" + savedHex(*entry) + ";";
    }
    return text;
}

} // namespace

template <>
struct RecordCase<TVekSkillItem> {
    using Scope = RankTablesScope;
    static constexpr Integer unusedChunk = 5;
    static std::unique_ptr<TVekSkillItem> make() { return std::make_unique<TVekSkillItem>(1); }
    static std::string newHex() { return skillHex({}); }
    static std::string filledHex() {
        // These chunks match the hand-written part of fill. Chunk 50 holds three entries: IDs 1
        // and 2 are at their defaults and close at once, and ID 3 has 5 in its chunk 4.
        std::map<unsigned, std::string> chunks = {
            {16, chunkHex(16, joinHex(textChunkHex(1, "Heal"), intChunkHex(3, 70), "00"))},
            {41, intChunkHex(41, 2)},
            {42, chunkHex(42, "00 01")},
            {43, intChunkHex(43, 3)},
            {44, chunkHex(44, "01 00 01")},
            {50, chunkHex(50, joinHex("03", "01 00", "02 00", "03", intChunkHex(4, 5), "00"))},
        };
        for (const TextField& f : textFields) {
            chunks[f.chunk] = textChunkHex(f.chunk, filledText(f));
        }
        for (size_t k = 0; k < std::size(intFields); ++k) {
            chunks[intFields[k].chunk] = intChunkHex(intFields[k].chunk, filledInt(k));
        }
        for (const ByteField& f : byteFields) {
            chunks[f.chunk] = chunkHex(f.chunk, varIntHex(filledByte(f)));
        }
        return skillHex(chunks);
    }
    static void fill(TVekSkillItem& r) {
        for (const TextField& f : textFields) {
            r.*f.field = filledText(f);
        }
        for (size_t k = 0; k < std::size(intFields); ++k) {
            r.*intFields[k].field = filledInt(k);
        }
        for (const ByteField& f : byteFields) {
            r.*f.field = filledByte(f);
        }
        r.Sound.Name = "Heal";
        r.Sound.Volume = 70;
        // Flags outside the array are ignored, so each count is set before its flags. Flags are
        // numbered from 1: setting flag 2 of two gives 00 01.
        r.SetStateCount(2);
        r.SetStateFlag(2, 1);
        r.SetAttributeCount(3);
        r.SetAttributeFlag(1, 1);
        r.SetAttributeFlag(3, 1);
        r.BattleAnimations.ResetCount(3);
        // GetItem counts from 0, so this is the third entry, the one with ID 3.
        r.BattleAnimations.GetItem(2)->WeaponAnimation = 5;
    }
    /** Every field as text, one entry each. */
    static std::vector<std::string> fields(const TVekSkillItem& r) {
        std::vector<std::string> values;
        for (const TextField& f : textFields) {
            values.push_back(r.*f.field);
        }
        for (const IntField& f : intFields) {
            values.push_back(std::to_string(r.*f.field));
        }
        for (const ByteField& f : byteFields) {
            // to_string prints the byte as a number, where streaming it could print a character.
            values.push_back(std::to_string(r.*f.field));
        }
        values.push_back(r.Sound.Name + "/" + std::to_string(r.Sound.Volume) + "/" +
                         std::to_string(r.Sound.Tempo) + "/" + std::to_string(r.Sound.Balance));
        values.push_back(countedHex(r.StateCount, r.StateFlags));
        values.push_back(countedHex(r.AttributeCount, r.AttributeFlags));
        values.push_back(battleAnimationsText(r.BattleAnimations));
        return values;
    }
};

namespace {

INSTANTIATE_TYPED_TEST_SUITE_P(LD_Skill, TableRecordTest, TVekSkillItem);

TEST(SkillTest, NewSkillWritesItsBlocksSoundAndOneBattleAnimationEntry) {
    TVekSkillItem skill(1);
    // Written out in full so that this check does not lean on skillHex. For example, 10 08 opens
    // chunk 16 with eight bytes: the name chunk 01 05 and its five letters, then the sound's own
    // closing 00.
    EXPECT_EQ(savedHex(skill), "08 01 00 0C 01 00 10 08 01 05 28 4F 46 46 29 00 "
                               "2A 00 2C 00 32 03 01 01 00 00");
}

TEST(SkillTest, EachFieldIsWrittenUnderItsChunkOnlyAwayFromItsDefault) {
    for (const IntField& f : intFields) {
        SCOPED_TRACE(f.name);
        TVekSkillItem skill(1);
        EXPECT_EQ(skill.*f.field, f.byDefault);
        // Neither value can equal the default, since -1 - d = d has no whole solution. A default
        // of 0 gives 7 and -1, and the default -1 of PreviewHeroIndex gives 6 and 0.
        for (Integer value : {f.byDefault + 7, -1 - f.byDefault}) {
            skill.*f.field = value;
            const std::string hex = savedHex(skill);
            // The whole record is compared, so this also shows that no other chunk appears when
            // one field changes.
            EXPECT_EQ(hex, skillHex({{f.chunk, intChunkHex(f.chunk, value)}}));
            TVekSkillItem loaded(1);
            loadHex(loaded, hex);
            EXPECT_EQ(loaded.*f.field, value);
        }
    }
    for (const ByteField& f : byteFields) {
        SCOPED_TRACE(f.name);
        TVekSkillItem skill(1);
        EXPECT_EQ(skill.*f.field, f.byDefault);
        // Fixed blocks take 4 here, so they are tried with a value other than the 2 of the filled
        // record.
        const Byte value = f.fixedBlock ? 4 : static_cast<Byte>(1 - f.byDefault);
        skill.*f.field = value;
        const std::string hex = savedHex(skill);
        EXPECT_EQ(hex, skillHex({{f.chunk, chunkHex(f.chunk, varIntHex(value))}}));
        TVekSkillItem loaded(1);
        loadHex(loaded, hex);
        EXPECT_EQ(loaded.*f.field, value);
    }
    for (const TextField& f : textFields) {
        SCOPED_TRACE(f.name);
        TVekSkillItem skill(1);
        skill.*f.field = "t";
        const std::string hex = savedHex(skill);
        EXPECT_EQ(hex, skillHex({{f.chunk, textChunkHex(f.chunk, "t")}}));
        TVekSkillItem loaded(1);
        loadHex(loaded, hex);
        EXPECT_EQ(loaded.*f.field, "t");
    }
}

TEST(SkillTest, StateAndAttributeFlagsAreTrimmedOnSave) {
    // Two states and five attributes: the state flags run into the table's limit, and the
    // attribute flags are cut just by their trailing zeros.
    RankTablesScope tables(2, 5);
    TVekSkillItem skill(1);
    skill.SetStateCount(4);
    skill.SetStateFlag(1, 1);
    skill.SetStateFlag(3, 1); // state 3 does not exist: cut to the two states, whatever they hold
    skill.SetAttributeCount(4);
    skill.SetAttributeFlag(2, 1);
    // Trailing zeros go before the cut to the table's size. The state flags 01 00 01 00 become 01
    // 00 01 and then 01 00, whose last zero stays. The attribute flags 00 01 00 00 become 00 01.
    EXPECT_EQ(savedHex(skill), skillHex({{41, intChunkHex(41, 2)},
                                         {42, chunkHex(42, "01 00")},
                                         {43, intChunkHex(43, 2)},
                                         {44, chunkHex(44, "00 01")}}));
    // The save shortens the record itself, so its counts drop from 4 to 2.
    EXPECT_EQ(skill.StateCount, 2);
    EXPECT_EQ(skill.AttributeCount, 2);
}

TEST(SkillTest, FlagAccessorsAnswerZeroOutsideAndIgnoreWritesThere) {
    TVekSkillItem skill(1);
    EXPECT_EQ(skill.GetStateFlag(0), 0);
    EXPECT_EQ(skill.GetStateFlag(1), 0);
    // A write to an empty array does not make it grow.
    skill.SetStateFlag(1, 1);
    skill.SetAttributeFlag(1, 1);
    EXPECT_TRUE(skill.StateFlags.empty());
    EXPECT_TRUE(skill.AttributeFlags.empty());
    skill.SetAttributeCount(2);
    skill.SetAttributeFlag(2, 1);
    // Flags start at 1, so index 0 is outside even when the array has entries.
    skill.SetAttributeFlag(0, 1);
    EXPECT_EQ(bytesOf(skill.AttributeFlags), (std::vector<Byte>{0, 1}));
}

TEST(SkillTest, CheckedGetters) {
    expectCheckedGetters<TVekSkill>("无效的技能。");
}

} // namespace
