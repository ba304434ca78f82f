#pragma once

// The editor's main program, which the start-up loader leads into.

/**
 * Initialises the editor's units, in link order: the settings, the archiver binding, the
 * picture formats, then the classes, form resources and pictures the forms are built from,
 * the data layer's questions to the editor (editor mode, hourglass) and the windows the
 * map-event manager opens.
 */
void InitializeEditorUnits();

/**
 * Whether the editor runs on a display of these traits: colour planes times bits per pixel
 * at least 16 (high colour), at least 800 x 600 pixels.
 */
bool DisplayIsSufficient(int Planes, int BitsPerPixel, int Width, int Height);
/**
 * The message (UTF-8) of the first start-up check that fails: the screen, the Basekit
 * folder, the archiver library; null when the editor can start.
 */
const char* StartupRefusal();

/**
 * The main program: the start-up checks (a failure shows its box and ends the program
 * normally, with no window), then the splash window, the main window and the data module,
 * and the message loop. The forms are gone when it returns. Answers the exit code.
 */
int VorneditMain();

/** Finalises the editor's units, in the reverse order. */
void FinalizeEditorUnits();
