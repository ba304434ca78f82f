#pragma once

/**
 * Binds the data layer's busy cursor (data/BusyCursor.h) to the screen: the hourglass is the
 * screen's Cursor := crHourGlass, and the restore puts back the cursor the screen showed
 * before. The program calls it once at start-up.
 */
void BindScreenBusyCursor();
