#pragma once

#include "vcl/core/MethodPointer.h"
#include "vcl/core/SystemTypes.h"

class TStrings;

// Patch bodies inside editor forms that reach the extension library.

/**
 * The material manager's reading of a clicked folder entry: Text := the list's entry at
 * Index, cut by the library to the folder name before its first blank (the list shows each
 * folder followed by a blank and a caption).
 */
void GetMaterialFolderItem(TStrings* List, Integer Index, String& Text);

/**
 * The change event the map editor gives its event manager, with itself as the event's
 * object: the map editor's published EventsChanged, then the main window's published
 * MapCursorMoved with the map editor as sender, so that the status bar's event name follows
 * every change of the map's events. Both are TNotifyEvent methods; a missing one is skipped.
 */
TNotifyEvent MapEventsChangedHook(TObject* MapEditor);
