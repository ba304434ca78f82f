/*
 * Checks the item record, whose many fields are listed in tables so that the tests can walk them.
 * intFields and byteFields pair a member pointer with its chunk and default; they drive the filled
 * record, the comparison and the test of single fields. itemHex lays changed chunks over those a
 * new item writes, which gives the expected bytes. Other tests cover the four flag lists, each a
 * count plus a block: trimming on save, answers outside the list, and the choice between hero and
 * class users. Saving and the user accessors read global tables, which the tests set where the
 * result depends on them.
 */
#include "data/LD_Item.h"

#include "ChunkFixtures.h"
#include "RankTablesScope.h"
#include "TableGlobals.h"
#include "data/LD_System.h"

#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

// The chunks a new item always writes: the one-byte blocks 3, 15, 31 and 51, the four flag
// blocks (empty), and chunk 70 holding one battle-animation entry with ID 1.
const std::map<unsigned, std::string> newItemChunks = {
    {3, chunkHex(3, "00")},   {15, chunkHex(15, "00")},       {31, chunkHex(31, "00")},
    {51, chunkHex(51, "00")}, {62, chunkHex(62, "")},         {64, chunkHex(64, "")},
    {66, chunkHex(66, "")},   {70, chunkHex(70, "01 01 00")}, {73, chunkHex(73, "")},
};

/** A record of the new item's chunks with Changes put in (or replacing) their places. */
std::string itemHex(const std::map<unsigned, std::string>& Changes) {
    // Both maps are sorted by chunk number, the order in which an item writes its chunks.
    return recordHexWith(newItemChunks, Changes);
}

struct IntField {
    const char* name;
    Integer TVekItemItem::*field;
    unsigned chunk;
    Integer byDefault;
};

// A field needs a row here to be filled, compared and tested. The row's position matters too,
// because filledInt derives the value from it.
const IntField intFields[] = {
    {"Price", &TVekItemItem::Price, 5, 0},
    {"Uses", &TVekItemItem::Uses, 6, 1},
    {"AttackChange", &TVekItemItem::AttackChange, 11, 0},
    {"DefenseChange", &TVekItemItem::DefenseChange, 12, 0},
    {"SpiritChange", &TVekItemItem::SpiritChange, 13, 0},
    {"AgilityChange", &TVekItemItem::AgilityChange, 14, 0},
    {"MPCost", &TVekItemItem::MPCost, 16, 0},
    {"HitRate", &TVekItemItem::HitRate, 17, 90},
    {"CriticalRate", &TVekItemItem::CriticalRate, 18, 0},
    {"BattleAnimation", &TVekItemItem::BattleAnimation, 20, 1},
    {"HPRecoveryRate", &TVekItemItem::HPRecoveryRate, 32, 0},
    {"HPRecovery", &TVekItemItem::HPRecovery, 33, 0},
    {"MPRecoveryRate", &TVekItemItem::MPRecoveryRate, 34, 0},
    {"MPRecovery", &TVekItemItem::MPRecovery, 35, 0},
    {"MaxHPChange", &TVekItemItem::MaxHPChange, 41, 0},
    {"MaxMPChange", &TVekItemItem::MaxMPChange, 42, 0},
    {"AttackGain", &TVekItemItem::AttackGain, 43, 0},
    {"DefenseGain", &TVekItemItem::DefenseGain, 44, 0},
    {"SpiritGain", &TVekItemItem::SpiritGain, 45, 0},
    {"AgilityGain", &TVekItemItem::AgilityGain, 46, 0},
    {"SkillID", &TVekItemItem::SkillID, 53, 1},
    {"SwitchID", &TVekItemItem::SwitchID, 55, 1},
    {"StateChance", &TVekItemItem::StateChance, 67, 0},
    {"StateEffect", &TVekItemItem::StateEffect, 68, 0},
    {"PreviewHeroIndex", &TVekItemItem::PreviewHeroIndex, 69, -1},
    {"RangedTrajectory", &TVekItemItem::RangedTrajectory, 75, 0},
    {"RangedTarget", &TVekItemItem::RangedTarget, 76, 0},
};

struct ByteField {
    const char* name;
    Byte TVekItemItem::*field;
    unsigned chunk;
    Byte byDefault;
    bool fixedBlock; // always written
};

// UsableOnMap is the one flag that starts at 1, so it is written when it is 0.
const ByteField byteFields[] = {
    {"ItemType", &TVekItemItem::ItemType, 3, 0, true},
    {"TwoHanded", &TVekItemItem::TwoHanded, 15, 0, true},
    {"Preemptive", &TVekItemItem::Preemptive, 21, 0, false},
    {"AttackTwice", &TVekItemItem::AttackTwice, 22, 0, false},
    {"AttackAll", &TVekItemItem::AttackAll, 23, 0, false},
    {"SureKill", &TVekItemItem::SureKill, 24, 0, false},
    {"PreventCritical", &TVekItemItem::PreventCritical, 25, 0, false},
    {"RaiseEvasion", &TVekItemItem::RaiseEvasion, 26, 0, false},
    {"HalfMPCost", &TVekItemItem::HalfMPCost, 27, 0, false},
    {"NoTerrainDamage", &TVekItemItem::NoTerrainDamage, 28, 0, false},
    {"Cursed", &TVekItemItem::Cursed, 29, 0, false},
    {"Scope", &TVekItemItem::Scope, 31, 0, true},
    {"MapOnly", &TVekItemItem::MapOnly, 37, 0, false},
    {"DeadOnly", &TVekItemItem::DeadOnly, 38, 0, false},
    {"UseMessage", &TVekItemItem::UseMessage, 51, 0, true},
    {"UsableOnMap", &TVekItemItem::UsableOnMap, 57, 1, false},
    {"UsableInBattle", &TVekItemItem::UsableInBattle, 58, 0, false},
    {"UseSkill", &TVekItemItem::UseSkill, 71, 0, false},
};

/** The filled item's value of integer field k of the table and of each byte field. */
Integer filledInt(size_t k) {
    // k + 2 is at least 2, so the value differs from the default and its chunk is written: Price
    // gets 0 + 0 + 2 = 2, and HitRate at k 7 gets 90 + 7 + 2 = 99.
    return intFields[k].byDefault + static_cast<Integer>(k) + 2;
}

Byte filledByte(const ByteField& f) {
    // A fixed block takes 3; the others turn over, so UsableOnMap goes from 1 to 0 and Cursed from
    // 0 to 1.
    return static_cast<Byte>(f.fixedBlock ? 3 : 1 - f.byDefault);
}

std::vector<Byte> bytesOf(const THeapBlock& block) {
    return std::vector<Byte>(block.begin(), block.end());
}

// Sets count and block together, since the record keeps them as two separate values that could
// disagree.
void setFlags(Integer& count, THeapBlock& block, std::vector<Byte> flags) {
    count = static_cast<Integer>(flags.size());
    block.assign(flags.begin(), flags.end());
}

std::string countedHex(Integer Count, const THeapBlock& Block) {
    // The count is part of the text, so a wrong count shows even when the bytes match.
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
struct RecordCase<TVekItemItem> {
    using Scope = RankTablesScope;
    static constexpr Integer unusedChunk = 4;
    static std::unique_ptr<TVekItemItem> make() { return std::make_unique<TVekItemItem>(1); }
    static std::string newHex() { return itemHex({}); }
    static std::string filledHex() {
        // The counts in 61, 63, 65 and 72 match the blocks 62, 64, 66 and 73. The state flags 00
        // 01 01 and the attribute flag 01 end in 1, so trimming leaves them whole. The class flags
        // 00 00 01 00 end in 0 and must keep it, as they are not trimmed.
        std::map<unsigned, std::string> chunks = {
            {1, textChunkHex(1, "\xD2\xA9\xCB\xAE")},
            {2, textChunkHex(2, "Heals 50 HP")},
            {61, intChunkHex(61, 3)},
            {62, chunkHex(62, "01 00 01")},
            {63, intChunkHex(63, 3)},
            {64, chunkHex(64, "00 01 01")},
            {65, intChunkHex(65, 1)},
            {66, chunkHex(66, "01")},
            {70, chunkHex(
                     70, joinHex("02", "01 00", "02", intChunkHex(5, 2), chunkHex(8, "01"), "00"))},
            {72, intChunkHex(72, 4)},
            {73, chunkHex(73, "00 00 01 00")},
        };
        for (size_t k = 0; k < std::size(intFields); ++k) {
            chunks[intFields[k].chunk] = intChunkHex(intFields[k].chunk, filledInt(k));
        }
        for (const ByteField& f : byteFields) {
            chunks[f.chunk] = chunkHex(f.chunk, varIntHex(filledByte(f)));
        }
        return itemHex(chunks);
    }
    static void fill(TVekItemItem& r) {
        r.Name = "\xD2\xA9\xCB\xAE";
        r.Description = "Heals 50 HP";
        for (size_t k = 0; k < std::size(intFields); ++k) {
            // The brackets and the dot bind tighter than .*, so this is r.*(intFields[k].field).
            r.*intFields[k].field = filledInt(k);
        }
        for (const ByteField& f : byteFields) {
            r.*f.field = filledByte(f);
        }
        setFlags(r.HeroUserCount, r.HeroUsers, {1, 0, 1});
        setFlags(r.StateCount, r.StateFlags, {0, 1, 1});
        setFlags(r.AttributeCount, r.AttributeFlags, {1});
        setFlags(r.ClassUserCount, r.ClassUsers, {0, 0, 1, 0});
        // Entry 1 stays cleared and is saved as 01 00; entry 2 gets Movement in chunk 5 and Ranged
        // in chunk 8.
        r.BattleAnimations.ResetCount(2);
        r.BattleAnimations.GetItem(1)->Movement = 2;
        r.BattleAnimations.GetItem(1)->Ranged = 1;
    }
    /** Every field as text, one entry each. */
    static std::vector<std::string> fields(const TVekItemItem& r) {
        std::vector<std::string> values = {r.Name, r.Description};
        for (const IntField& f : intFields) {
            values.push_back(std::to_string(r.*f.field));
        }
        for (const ByteField& f : byteFields) {
            // to_string takes the Byte as an int, so 3 becomes the digit 3 and not a control
            // character.
            values.push_back(std::to_string(r.*f.field));
        }
        values.push_back(countedHex(r.HeroUserCount, r.HeroUsers));
        values.push_back(countedHex(r.StateCount, r.StateFlags));
        values.push_back(countedHex(r.AttributeCount, r.AttributeFlags));
        values.push_back(countedHex(r.ClassUserCount, r.ClassUsers));
        values.push_back(battleAnimationsText(r.BattleAnimations));
        return values;
    }
};

namespace {

INSTANTIATE_TYPED_TEST_SUITE_P(LD_Item, TableRecordTest, TVekItemItem);

TEST(ItemTest, NewItemWritesItsBlocksAndOneBattleAnimationEntry) {
    TVekItemItem item(1);
    // Chunk numbers are hex: 0F is 15, 1F is 31 and 33 is 51. 3E, 40, 42 and 49 are the flag
    // blocks with size 0, and their counts are left out at 0. 46 03 01 01 00 is chunk 70 with one
    // entry, ID 1, and its end; the last 00 ends the item.
    EXPECT_EQ(savedHex(item), "03 01 00 0F 01 00 1F 01 00 33 01 00 3E 00 40 00 42 00 "
                              "46 03 01 01 00 49 00 00");
    ASSERT_EQ(item.BattleAnimations.Count(), 1);
    EXPECT_EQ(item.BattleAnimations.GetItem(0)->ID, 1);
}

TEST(ItemTest, EachFieldIsWrittenUnderItsChunkOnlyAwayFromItsDefault) {
    for (const IntField& f : intFields) {
        SCOPED_TRACE(f.name);
        TVekItemItem item(1);
        EXPECT_EQ(item.*f.field, f.byDefault);
        // None of the three can equal the default. HitRate gets 97, -91 and 300. PreviewHeroIndex,
        // with default -1, gets 6, 0 and 300, which shows that a 0 is written where 0 is not the
        // default.
        for (Integer value : {f.byDefault + 7, -1 - f.byDefault, 300}) {
            item.*f.field = value;
            const std::string hex = savedHex(item);
            EXPECT_EQ(hex, itemHex({{f.chunk, intChunkHex(f.chunk, value)}}));
            TVekItemItem loaded(1);
            loadHex(loaded, hex);
            EXPECT_EQ(loaded.*f.field, value);
        }
        item.*f.field = f.byDefault;
        EXPECT_EQ(savedHex(item), itemHex({}));
    }
    for (const ByteField& f : byteFields) {
        SCOPED_TRACE(f.name);
        TVekItemItem item(1);
        EXPECT_EQ(item.*f.field, f.byDefault);
        // 10 in a fixed block shows that the byte is kept as a number and not reduced to 0 or 1.
        const Byte value = f.fixedBlock ? 10 : static_cast<Byte>(1 - f.byDefault);
        item.*f.field = value;
        const std::string hex = savedHex(item);
        EXPECT_EQ(hex, itemHex({{f.chunk, chunkHex(f.chunk, varIntHex(value))}}));
        TVekItemItem loaded(1);
        loadHex(loaded, hex);
        EXPECT_EQ(loaded.*f.field, value);
    }
}

// Saving cuts the state and attribute lists to the number of entries in their tables and drops
// trailing zeros. Dropping zeros loses nothing, since a flag beyond these lists reads as 0. A user
// flag beyond its list reads as 1, so dropping a trailing 0 there would turn a no into a yes.
TEST(ItemTest, StateAndAttributeFlagsAreTrimmedOnSaveAndMayUseFlagsAreNot) {
    struct Case {
        const char* name;
        std::vector<Byte> states;
        std::vector<Byte> attributes;
        Integer stateTable;     // -1: no state table
        Integer attributeTable; // -1: no attribute table
        std::vector<Byte> savedStates;
        std::vector<Byte> savedAttributes;
    };
    const Case cases[] = {
        {"trailing zeros go", {0, 1, 0, 0}, {0, 0}, 10, 10, {0, 1}, {}},
        {"cut to the tables", {1, 1, 1}, {1, 1, 1}, 2, 1, {1, 1}, {1}},
        {"no tables: no bound", {1, 0, 1}, {0, 1}, -1, -1, {1, 0, 1}, {0, 1}},
        {"empty tables", {1}, {1}, 0, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TVekStatus states;
        TVekAttrib attributes;
        // -1 stands for a missing table and is no size, so max turns it into 0; the global then
        // gets a null pointer instead of the table.
        states.ResetCount(std::max(c.stateTable, 0));
        attributes.ResetCount(std::max(c.attributeTable, 0));
        ScopedTableGlobal<TVekStatus> statusGlobal(VekStatus, c.stateTable < 0 ? nullptr : &states);
        ScopedTableGlobal<TVekAttrib> attribGlobal(VekAttrib,
                                                   c.attributeTable < 0 ? nullptr : &attributes);
        TVekItemItem item(1);
        setFlags(item.StateCount, item.StateFlags, c.states);
        setFlags(item.AttributeCount, item.AttributeFlags, c.attributes);
        setFlags(item.HeroUserCount, item.HeroUsers, {0, 0, 0});
        setFlags(item.ClassUserCount, item.ClassUsers, {1, 0});
        const std::string hex = savedHex(item);
        // Saving shortens the item's own lists, not a copy, so they are checked after savedHex.
        EXPECT_EQ(bytesOf(item.StateFlags), c.savedStates);
        EXPECT_EQ(item.StateCount, static_cast<Integer>(c.savedStates.size()));
        EXPECT_EQ(bytesOf(item.AttributeFlags), c.savedAttributes);
        TVekItemItem loaded(1);
        loadHex(loaded, hex);
        EXPECT_EQ(bytesOf(loaded.StateFlags), c.savedStates);
        EXPECT_EQ(bytesOf(loaded.AttributeFlags), c.savedAttributes);
        // Three zeros stay three entries, whereas the attributes {0, 0} of the first case vanish.
        EXPECT_EQ(bytesOf(loaded.HeroUsers), (std::vector<Byte>{0, 0, 0}));
        EXPECT_EQ(bytesOf(loaded.ClassUsers), (std::vector<Byte>{1, 0}));
    }
    RankTablesScope tables;
    TVekItemItem item(1);
    // The second of the four flags is the last 1, so the count drops from 4 to 2 and the block to
    // 00 01.
    setFlags(item.StateCount, item.StateFlags, {0, 1, 0, 0});
    EXPECT_EQ(savedHex(item), itemHex({{63, intChunkHex(63, 2)}, {64, chunkHex(64, "00 01")}}));
}

TEST(ItemTest, FlagAccessorsAnswerTheirOutsideValues) {
    TVekItemItem item(1);
    // The lists are empty, so these reads fall outside them: hero and class flags answer 1, state
    // and attribute flags 0.
    EXPECT_EQ(item.GetHeroFlag(0), 1);
    EXPECT_EQ(item.GetHeroFlag(1), 1);
    EXPECT_EQ(item.GetClassFlag(1), 1);
    EXPECT_EQ(item.GetStateFlag(0), 0);
    EXPECT_EQ(item.GetAttributeFlag(1), 0);
    // Setting a flag outside the list does not make it longer, even for a value that differs from
    // the outside answer.
    item.SetStateFlag(1, 1);
    item.SetClassFlag(1, 0);
    EXPECT_EQ(item.StateCount, 0);
    EXPECT_EQ(item.ClassUserCount, 0);

    // Flags count from 1, so flag 3 is the last byte of the block and flag 4 is outside and
    // ignored.
    item.SetStateCount(3);
    item.SetStateFlag(3, 1);
    item.SetStateFlag(4, 1);
    EXPECT_EQ(bytesOf(item.StateFlags), (std::vector<Byte>{0, 0, 1}));
    item.SetAttributeCount(2);
    item.SetAttributeFlag(1, 1);
    EXPECT_EQ(item.GetAttributeFlag(1), 1);
    EXPECT_EQ(item.GetAttributeFlag(3), 0);
    // Growing turns class flag 2 from 1 to 0: it was outside the list before and is a new zero
    // entry now.
    item.SetClassCount(2);
    EXPECT_EQ(item.GetClassFlag(2), 0);
    item.SetClassFlag(2, 1);
    EXPECT_EQ(item.GetClassFlag(2), 1);
    // Cutting to one entry drops the 1 in entry 3, and growing again does not bring it back.
    item.SetStateCount(1);
    item.SetStateCount(3);
    EXPECT_EQ(bytesOf(item.StateFlags), (std::vector<Byte>{0, 0, 0})); // new entries 0
}

TEST(ItemTest, MayUseFlagsFollowTheSystemRecordsChoice) {
    struct Case {
        const char* name;
        bool system;
        Integer usersByClass;
        bool classes;
    };
    const Case cases[] = {
        {"no system record", false, 0, false},
        {"heroes", true, 0, false},
        {"classes", true, 1, true},
        {"any other value: heroes", true, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TVekSystem system;
        system.ItemUsersByClass = c.usersByClass;
        ScopedTableGlobal<TVekSystem> systemGlobal(VekSystem, c.system ? &system : nullptr);
        TVekItemItem item(1);
        // These three calls go to the list the system record selects; flag 4 lies beyond the three
        // entries and is dropped.
        item.SetUserCount(3);
        item.SetUserFlag(2, 1);
        item.SetUserFlag(4, 1);
        // Both branches are objects of the same type, so the reference binds to the item's own
        // block and no copy is made.
        const THeapBlock& chosen = c.classes ? item.ClassUsers : item.HeroUsers;
        const THeapBlock& other = c.classes ? item.HeroUsers : item.ClassUsers;
        EXPECT_EQ(bytesOf(chosen), (std::vector<Byte>{0, 1, 0}));
        EXPECT_TRUE(other.empty());
        EXPECT_EQ(c.classes ? item.GetClassFlag(2) : item.GetHeroFlag(2), 1);
        EXPECT_EQ(c.classes ? item.GetHeroFlag(1) : item.GetClassFlag(1), 1); // outside: 1
    }
}

TEST(ItemTest, CountAndBlockThatDisagreeKeepEveryAccessWithinTheBlock) {
    // A damaged file: counts beyond their blocks, and a block beyond its count.
    TVekItemItem item(1);
    // Five hero users with a block of two, one state with a block of three, and 1000 class users
    // whose block is empty. An access has to fit both the count and the block, so the smaller one
    // is the limit.
    loadHex(item, itemHex({{61, intChunkHex(61, 5)},
                           {62, chunkHex(62, "00 00")},
                           {63, intChunkHex(63, 1)},
                           {64, chunkHex(64, "01 01 01")},
                           {72, intChunkHex(72, 1000)}}));
    EXPECT_EQ(item.GetHeroFlag(2), 0);
    EXPECT_EQ(item.GetHeroFlag(3), 1); // beyond the block
    item.SetUserFlag(5, 0);            // ignored, never written past the block
    EXPECT_EQ(item.GetStateFlag(1), 1);
    // The block does hold a 1 here, but with a count of 1 the flag is outside and answers 0.
    EXPECT_EQ(item.GetStateFlag(2), 0); // beyond the count
    EXPECT_EQ(item.GetClassFlag(1), 1);
    item.SetClassFlag(1, 0);
    // Even with a count of 1000 the write does not enlarge the empty block.
    EXPECT_EQ(item.ClassUsers.size(), 0u);
    const std::string hex = savedHex(item); // writes no byte beyond a block
    TVekItemItem loaded(1);
    loadHex(loaded, hex);
    // The two hero bytes come back as they were, while the states are down to the one byte their
    // count allowed.
    EXPECT_EQ(bytesOf(loaded.HeroUsers), (std::vector<Byte>{0, 0}));
    EXPECT_EQ(bytesOf(loaded.StateFlags), (std::vector<Byte>{1}));
}

TEST(ItemTest, CheckedGetters) {
    expectCheckedGetters<TVekItem>("无效的道具。");
}

} // namespace
