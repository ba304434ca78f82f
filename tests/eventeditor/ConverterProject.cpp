/*
 * Fills the catalogues, a troop, a map tree and a map with known names and points the converter at
 * them. The order of the names in the constructor fixes the IDs that the expected texts rely on,
 * so a new name belongs at the end of its list. scriptLine and commandText change between UTF-8
 * and the ANSI strings of the data, which lets tests be written in UTF-8.
 */
#include "ConverterProject.h"

#include "data/LD_Animation.h"
#include "data/LD_Battle.h"
#include "data/LD_ChipSet.h"
#include "data/LD_CmnEvent.h"
#include "data/LD_Ground.h"
#include "data/LD_Item.h"
#include "data/LD_Job.h"
#include "data/LD_Monster.h"
#include "data/LD_Player.h"
#include "data/LD_Skill.h"
#include "data/LD_Status.h"
#include "data/LD_Switch.h"
#include "data/LD_Variable.h"
#include "vcl/core/AnsiText.h"

namespace {

/** Count entries, named in ID order (UTF-8; an empty name stays empty). */
void nameEntries(TCatalog& Table, std::initializer_list<const char*> Names) {
    // The entries must exist before FindID can name them: two names give the IDs 1 and 2.
    Table.ResetCount(static_cast<Integer>(Names.size()));
    Integer id = 1;
    for (const char* name : Names) {
        Table.FindID(id++)->Name = ansiFromUtf8(name);
    }
}

} // namespace

ConverterProject::ConverterProject() {
    nameEntries(*VekPlayer, {"艾力克斯", "Brian", "Cora"});
    nameEntries(*VekItem, {"药水", "Ether"});
    nameEntries(*VekSkill, {"火焰"});
    nameEntries(*VekStatus, {"死亡", "中毒"});
    nameEntries(*VekAnimation, {"Slash"});
    nameEntries(*VekJob, {"战士"});
    nameEntries(VekBattle->Commands, {"攻击", "Skill"});
    nameEntries(*VekGround, {"草原"});
    nameEntries(*VekChipSet, {"World"});
    nameEntries(*VekCommonEvent, {"Heal"});
    nameEntries(*VekMonGroup, {"Slime*2"});
    nameEntries(*VekMonster, {"史莱姆", "Bat"});
    nameEntries(*VekSwitch, {"Door", "", ""});
    // The empty strings hold places, which puts Terrain at ID 7.
    nameEntries(*VekVariable, {"Gold", "", "", "", "", "", "Terrain"});

    Troop.Members.ResetCount(3);
    const Integer enemies[] = {1, 2, 9};
    for (Integer i = 0; i < 3; ++i) {
        Troop.Members.GetItem(i)->EnemyID = enemies[i];
    }

    MapTree.AddMap(0, 0)->Name = ansiFromUtf8("游戏");
    MapTree.AddMap(0, 1)->Name = "Town";
    MapTree.AddMap(1, 2)->Name = ansiFromUtf8("城堡");

    // IDs with gaps, so an event's ID cannot be mistaken for its position in the list.
    Map.Events.ItemByID(3)->Name = "Guard";
    Map.Events.ItemByID(5)->Name = ansiFromUtf8("宝箱");

    // These are pointers to this object's own members, so it must stay in place for as long as the
    // converter is used.
    Converter.Troop = &Troop;
    Converter.MapTree = &MapTree;
    Converter.Map = &Map;
}

TVekEventScriptLine scriptLine(Integer Code, Integer Indent, const std::string& Utf8Text,
                               std::initializer_list<Integer> Params) {
    TVekEventScriptLine line;
    line.Code = Code;
    line.Indent = Indent;
    line.Text = ansiFromUtf8(Utf8Text);
    // The count is set first to make room, then the parameters are filled from index 0.
    line.SetParamCount(static_cast<Integer>(Params.size()));
    Integer index = 0;
    for (const Integer value : Params) {
        line.SetParam(index++, value);
    }
    return line;
}

std::string commandText(const TEventScriptConverter& Converter, const TVekEventScriptLine& Line) {
    // Starts with other text to show that GetCommandText replaces the string instead of adding to
    // it or leaving it.
    String text = "stale";
    Converter.GetCommandText(&Line, text);
    return utf8FromAnsi(text);
}
