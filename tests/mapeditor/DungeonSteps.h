#pragma once

#include "ModalDialog.h"
#include "WidgetInput.h"
#include "mapeditor/ED_Map.h"
#include "mapeditor/SelMap.h"

namespace mapeditor_test {

/**
 * In the map properties, as a user does it: the generator on, making rooms with low walls
 * only, its ceiling, low wall and floor A picked on the palette's lower page as the tiles
 * 5000, 5002 and 5001.
 */
inline void chooseRoomsOfThreeTiles(TFormEDMap* dialog) {
    input::click(dialog->CheckBox6, 4, 4);
    input::click(dialog->RadioButton2, 4, 4); // rooms
    input::click(dialog->CheckBox8, 4, 4);    // low walls only
    const auto pick = [](TScrollFrame* slot, int x, int y) {
        whenShown<TFormSelMap>([x, y](TFormSelMap* picker) {
            input::click(picker->ScrollFrame1, x, y);
            input::click(picker->ButtonOk, 5, 5);
        });
        input::doubleClick(slot, 10, 10);
    };
    pick(dialog->ScrollFrame2, 5, 100);  // ceiling
    pick(dialog->ScrollFrame3, 70, 100); // low wall
    pick(dialog->ScrollFrame5, 40, 100); // floor A
}

} // namespace mapeditor_test
