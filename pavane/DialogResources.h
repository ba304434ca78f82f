#pragma once

#include "platform/widgets/DialogBox.h"

#include <cstdint>

namespace pavane {

inline constexpr int OptionsDialogId = 1000;
inline constexpr int VolumeDialogId = 1100;
/** The two bitmap fonts the library installs for the process. */
inline constexpr int FirstFontId = 100;
inline constexpr int SecondFontId = 101;

/** Texts of the library's dialogs are Big5. */
inline constexpr platform::CodePage DialogCodePage = platform::CodePage::Big5;

/** Shows the library's dialog resource Id modally over Owner; -1 when it cannot be shown. */
intptr_t ShowDialogResource(int Id, const platform::DialogOwner& Owner,
                            platform::DialogProcedure Procedure, intptr_t Param = 0);
/** The game window as the owner of a dialog. */
platform::DialogOwner GameWindowOwner();
/** An open dialog of the library as the owner of another. */
platform::DialogOwner DialogAsOwner(platform::DialogWindow Dialog);

} // namespace pavane
