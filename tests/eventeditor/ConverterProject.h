#pragma once

#include "data/DataBaseObj.h"
#include "data/LD_Event.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "data/LD_MonGroup.h"
#include "eventeditor/EventScript.h"

#include <initializer_list>
#include <string>

/**
 * A small project for the command texts, its names in UTF-8 here:
 *  heroes 1 艾力克斯, 2 Brian, 3 Cora; items 1 药水, 2 Ether; skill 1 火焰; states 1 死亡,
 *  2 中毒; animation 1 Slash; class 1 战士; battle commands 1 攻击, 2 Skill; terrain 1 草原;
 *  tile set 1 World; common event 1 Heal; troop 1 Slime*2; enemies 1 史莱姆, 2 Bat;
 *  switches 1 Door, 2 and 3 unnamed; variables 1 Gold, 2..6 unnamed, 7 Terrain;
 *  the troop's members: 0 enemy 1, 1 enemy 2, 2 enemy 9 (no such enemy);
 *  map tree: the root (ID 0) 游戏, map 1 Town, map 2 城堡; the current map 1 with events
 *  3 Guard and 5 宝箱.
 * Converter has every context field set: the troop, the tree, the map and no event being
 * edited.
 */
class ConverterProject {
public:
    ConverterProject();

    TVekDataBase DataBase;
    TVekMonGroupItem Troop{1};
    TVekMapTree MapTree;
    TVekMap Map{1};
    TEventScriptConverter Converter;
};

/** A script line of the code, indent, UTF-8 text and parameters. */
TVekEventScriptLine scriptLine(Integer Code, Integer Indent, const std::string& Utf8Text,
                               std::initializer_list<Integer> Params);

/** The converter's text of the line, as UTF-8. */
std::string commandText(const TEventScriptConverter& Converter, const TVekEventScriptLine& Line);
