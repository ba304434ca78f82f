/*
 * Hands the data layer two callbacks: one shows the hourglass and returns the previous cursor, the
 * other restores it.
 */
#include "data/views/ScreenBusyCursor.h"

#include "data/BusyCursor.h"
#include "vcl/widgets/Screen.h"

void BindScreenBusyCursor() {
    SetBusyCursorHooks(
        []() -> Integer {
            const TCursor previous = Screen->Cursor();
            Screen->SetCursor(crHourGlass);
            return previous;
        },
        [](Integer Cursor) { Screen->SetCursor(static_cast<TCursor>(Cursor)); });
}
