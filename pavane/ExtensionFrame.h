#pragma once

#include <cstdint>

namespace pavane {

/**
 * The library's start for reason 1: finds the player's interface, reads the game title,
 * installs the two bitmap fonts, loads the video settings and, when the command line asks for
 * it, starts the patch-capture tool; answers 1. Any other reason, or a program without a
 * player interface this library fits, answers 0.
 */
uint8_t StartExtension(int32_t Reason);

/** The display mode at the player's start: the command line's word ("FullScreen", "Window")
 *  or null, then the renderer patches, full screen or window, zoom and window size. */
void DecideStartupDisplay(const char* Mode);

/** F5 or the system menu's command: the options dialog, from a window, and its effects. */
void RunOptionsCommand();

/** Applies (GDI) or removes (DirectDraw) the renderer patches; answers whether something
 *  changed. */
bool SetRendererPatches(bool On);

} // namespace pavane
