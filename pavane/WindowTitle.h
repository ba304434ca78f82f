#pragma once

#include <cstdint>
#include <string>

namespace pavane {

/** The title the game window shows with the frame rate: "<title> (FPS: 05)". */
std::string FpsTitle(const std::string& GameTitle, int32_t Fps);
/** The game window's title back to the game's title; the frame rate shows again when it is
 *  next switched on. */
void ShowGameTitle();
/** The game's title (in the game's code page) as the window shows it (UTF-8). */
std::string TitleText(const std::string& GameTitle);

} // namespace pavane
