/*
 * Fills a TVekMap with fixed, repeatable data for tests. fillRichMap clears the map, sets its size
 * and settings, lays chips on both layers and then adds three events through addEvent, which
 * builds each first page's script from scriptLine. The second page of event 2 is filled in place
 * and gets its move route from routeStep. Script lines and route steps are made as unique_ptr and
 * handed over to the lists that hold them.
 */
#pragma once

#include "data/LD_Map.h"
#include "vcl/core/AnsiText.h"

#include <memory>

// A map that uses every part of the map file: both layers with water, autotiles and
// ordinary tiles, scroll type and panorama, every generator setting, and events whose
// pages carry conditions, graphics, scripts and move routes.

inline std::unique_ptr<TVekEventScriptLine> scriptLine(Integer code, Integer indent,
                                                       const String& text,
                                                       std::initializer_list<Integer> params) {
    auto line = std::make_unique<TVekEventScriptLine>();
    line->Code = code;
    line->Indent = indent;
    line->Text = text;
    // The count is set first because SetParam writes by position: {ID, ID, 0} makes three slots,
    // filled at 0, 1 and 2. An empty list leaves the count at 0.
    line->SetParamCount(static_cast<Integer>(params.size()));
    Integer i = 0;
    for (Integer p : params) {
        line->SetParam(i++, p);
    }
    return line;
}

inline std::unique_ptr<TVekMoveRouteItem> routeStep(Integer code) {
    auto step = std::make_unique<TVekMoveRouteItem>();
    step->Code = code;
    return step;
}

/** Event ID at (X, Y) with a first page holding a short script; more pages on request. */
inline TVekEventItem* addEvent(TVekMap& map, Integer ID, Integer X, Integer Y, const String& name) {
    // fillRichMap calls this on a map it has just cleared, so ItemByID has to supply the event for
    // a new ID. Page 1 must come with that event, as the result of FindItem is used directly.
    auto* event = static_cast<TVekEventItem*>(map.Events.ItemByID(ID));
    event->Name = name;
    event->X = X;
    event->Y = Y;
    TVekEventPageItem* page = event->Pages.FindItem(1);
    page->CharSetName = "Hero1";
    // Keeps the index within 0 to 7 for IDs that are not negative; event 9 gets 1.
    page->CharSetIndex = ID % 8;
    page->Script.Clear();
    page->Script.Add(scriptLine(10110, 0, "你好"_ansi, {}));
    page->Script.Add(scriptLine(10210, 0, "", {ID, ID, 0}));
    page->Script.Add(scriptLine(0, 0, "", {}));
    return event;
}

inline void fillRichMap(TVekMap& map) {
    map.Clear();
    map.SetID(7);
    map.ChipSetID = 2;
    map.SetWidth(30);
    map.SetHeight(20);
    map.SetScrollType(3);
    map.PanoramaEnabled = 1;
    map.PanoramaName = "星空"_ansi;
    map.PanoramaHorizontalLoop = 1;
    map.PanoramaVerticalLoop = 1;
    map.PanoramaHorizontalScroll = 1;
    map.PanoramaHorizontalSpeed = -3;
    map.PanoramaVerticalScroll = 1;
    map.PanoramaVerticalSpeed = 8;
    map.GeneratorEnabled = 1;
    map.GeneratorMode = 1;
    map.TopLevelMap = 1;
    map.GeneratorReserved43 = 1;
    map.GeneratorReserved44 = 2;
    map.GeneratorReserved45 = 3;
    map.GeneratorReserved46 = 4;
    map.GeneratorReserved47 = 5;
    map.GeneratorPassageWidth = 1;
    map.GeneratorRoomWidth = 6;
    map.GeneratorRoomHeight = 3;
    map.GeneratorSurround = 0;
    map.GeneratorUseFloorC = 0;
    map.GeneratorUseObstacleB = 0;
    for (Integer slot = 0; slot < 9; ++slot) {
        // X runs from 0 to 5 and starts over at slot 6, while Y runs from -4 to 4, so negative
        // values occur too.
        map.SetGeneratorChipX(slot, slot % 6);
        map.SetGeneratorChipY(slot, slot - 4);
    }
    for (Integer i = 0; i < 18; ++i) {
        // The first six entries are 5000 to 5005; the others go on counting by i, from 10006 to
        // 10017.
        map.SetGeneratorChip(i, i < 6 ? 5000 + i : 10000 + i);
    }
    static constexpr Integer lowerChips[] = {0, 49, 1050, 2049, 3000, 4049, 4123, 5000, 5143};
    for (Integer y = 0; y < map.Height; ++y) {
        for (Integer x = 0; x < map.Width; ++x) {
            // 7 and 9 share no factor, so nine neighbouring cells of a row take all nine chips:
            // row 0 begins with entries 0, 7, 5 and 3. Each row down shifts the pattern by 3.
            map.LowerLayer.SetChip(x, y, lowerChips[(x * 7 + y * 3) % 9]);
            // Numbers the cells row by row modulo 144. The 600 cells therefore use every chip from
            // 10000 to 10143, and cell (24, 4), number 144, starts again at 10000.
            map.UpperLayer.SetChip(x, y, 10000 + (x + y * map.Width) % 144);
        }
    }

    addEvent(map, 1, 0, 0, "EV0001");
    // (29, 19) is the last cell of the 30 by 20 map.
    TVekEventItem* event = addEvent(map, 2, 29, 19, "宝箱"_ansi);
    auto* page = static_cast<TVekEventPageItem*>(event->Pages.ItemByID(2));
    page->Condition.Flags = 1 | 4 | 32;
    page->Condition.SwitchA = 12;
    page->Condition.VariableID = 3;
    page->Condition.VariableValue = -40;
    page->Condition.Timer1Seconds = 90;
    page->CharSetName.clear();
    page->CharSetIndex = 10020;
    page->Direction = 3;
    page->Translucent = 1;
    page->MoveType = 6;
    page->Trigger = 4;
    page->Layer = 2;
    page->MoveSpeed = 5;
    page->Script.Clear();
    page->Script.Add(scriptLine(11110, 0, "", {1, -1, 2147483647}));
    page->Script.Add(scriptLine(10, 1, "", {}));
    page->Script.Add(scriptLine(0, 0, "", {}));
    page->MoveRoute.Repeat = 0;
    page->MoveRoute.Skippable = 1;
    auto step = routeStep(32);
    step->SwitchID = 7;
    page->MoveRoute.Add(std::move(step));
    // The move above left step empty, so it needs a new item before its fields are set again.
    step = routeStep(34);
    step->GraphicName = "Monster2";
    step->GraphicIndex = 3;
    page->MoveRoute.Add(std::move(step));
    step = routeStep(35);
    step->SoundName = "Door";
    step->Volume = 80;
    step->Tempo = 120;
    step->Balance = 30;
    page->MoveRoute.Add(std::move(step));
    page->MoveRoute.Add(routeStep(11));
    addEvent(map, 9, 14, 6, "");
    map.SaveCount = 5;
}
