/*
 * Checks the helpers that turn an entry number into display text: a getter overwrites a string
 * with the entry's name, or with a question mark when the number has no entry. The getters share
 * one signature, so a table pairs them with functions that fetch their catalogs, and nameOf runs
 * them. The catalogs hang off global pointers that are set while a TVekDataBase lives, so a test
 * constructs one before touching a table. The last test goes by list position instead of ID and
 * builds its own catalog.
 */
#include "data/DataBaseUtils.h"

#include "data/DataBaseObj.h"
#include "data/EditorMode.h"
#include "data/LD_Animation.h"
#include "data/LD_Battle.h"
#include "data/LD_ChipSet.h"
#include "data/LD_CmnEvent.h"
#include "data/LD_Ground.h"
#include "data/LD_Item.h"
#include "data/LD_Job.h"
#include "data/LD_MonGroup.h"
#include "data/LD_Player.h"
#include "data/LD_Skill.h"
#include "data/LD_Status.h"
#include "data/LD_Switch.h"
#include "data/LD_Variable.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

struct NameGetterCase {
    const char* name;
    void (*getter)(Integer, String&);
    // Fetched by a call at test time, because a pointer copied here during static initialization
    // would not follow the database that a test creates later.
    std::function<TCatalog*()> table;
};

const NameGetterCase nameGetterCases[] = {
    {"hero", GetPlayerName, [] { return VekPlayer; }},
    {"skill", GetSkillName, [] { return VekSkill; }},
    {"item", GetItemName, [] { return VekItem; }},
    {"troop", GetMonGroupName, [] { return VekMonGroup; }},
    {"state", GetStatusName, [] { return VekStatus; }},
    {"animation", GetAnimationName, [] { return VekAnimation; }},
    {"class", GetJobName, [] { return VekJob; }},
    {"battle command", GetBattleCMDName, [] { return &VekBattle->Commands; }},
    {"terrain", GetGroundName, [] { return VekGround; }},
    {"tile set", GetChipSetName, [] { return VekChipSet; }},
    {"common event", GetCommonEventName, [] { return VekCommonEvent; }},
};

String nameOf(void (*getter)(Integer, String&), Integer ID) {
    // The non-empty start value proves the overwrite: an unnamed entry must give "", not "stale".
    String text = "stale";
    getter(ID, text);
    return text;
}

TEST(DataBaseUtilsTest, NameGettersGiveTheEntrysNameAndAQuestionMarkForAMissingId) {
    TVekDataBase db;
    for (const NameGetterCase& c : nameGetterCases) {
        SCOPED_TRACE(c.name);
        TCatalog* table = c.table();
        table->SetCount(3);
        table->FindID(2)->Name = "Second";
        EXPECT_EQ(nameOf(c.getter, 2), "Second");
        EXPECT_EQ(nameOf(c.getter, 1), "");
        EXPECT_EQ(nameOf(c.getter, 0), "?");
        EXPECT_EQ(nameOf(c.getter, 4), "?");
        EXPECT_EQ(nameOf(c.getter, -1), "?");
    }
}

TEST(DataBaseUtilsTest, SwitchAndVariableTextsCarryTheIdAndTheNameWhenThereIsOne) {
    TVekDataBase db;
    for (auto [table, getter] :
         {std::pair<TCatalog*, void (*)(Integer, String&)>(VekSwitch, GetSwitchText),
          {VekVariable, GetVariableText}}) {
        table->SetCount(12);
        table->FindID(12)->Name = "Door";
        EXPECT_EQ(nameOf(getter, 12), "0012:Door");
        EXPECT_EQ(nameOf(getter, 3), "0003");
        EXPECT_EQ(nameOf(getter, 13), "?");
        EXPECT_EQ(nameOf(getter, 0), "?");
    }
}

TEST(DataBaseUtilsTest, MissingEntriesAreAQuestionMarkOutsideTheEditorTooAndWithoutADatabase) {
    ASSERT_FALSE(InEditorMode());
    {
        TVekDataBase db;
        EXPECT_EQ(nameOf(GetItemName, 0), "?");
        EXPECT_EQ(nameOf(GetSwitchText, 5001), "?");
    }
    for (const NameGetterCase& c : nameGetterCases) {
        // This case's function takes the address of a member of VekBattle, which is null by now,
        // so it must not be called; the pointer itself is checked after the loop.
        if (c.getter != GetBattleCMDName) {
            ASSERT_EQ(c.table(), nullptr) << c.name;
        }
        EXPECT_EQ(nameOf(c.getter, 1), "?") << c.name;
    }
    EXPECT_EQ(VekBattle, nullptr);
    EXPECT_EQ(nameOf(GetSwitchText, 1), "?");
    EXPECT_EQ(nameOf(GetVariableText, 1), "?");
}

} // namespace

namespace {

TEST(DataBaseUtilsTest, CatalogLinesCarryTheIdInAtLeastFourDigitsAndTheName) {
    TVekItem items;
    items.ItemByID(7)->Name = "Potion";
    items.ItemByID(12345)->Name = "Potion";
    // Added last but expected at index 1, since the lines follow ID order: 7, 8, 12345.
    items.ItemByID(8);
    const struct {
        Integer index;
        const char* line;
    } cases[] = {{0, "0007:Potion"}, {1, "0008:"}, {2, "12345:Potion"}};
    for (const auto& c : cases) {
        String text = "stale";
        FormatCatalogLine(&items, c.index, text);
        EXPECT_EQ(text, c.line);
    }
    String text;
    EXPECT_THROW(FormatCatalogLine(&items, 3, text), EListError);
}

} // namespace
