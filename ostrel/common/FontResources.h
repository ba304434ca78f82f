#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ostrel {

/** Installs font file bytes for this process only; answers a handle, 0 when it failed. */
using FontInstaller = uintptr_t (*)(const uint8_t* Data, size_t Size);

/** How this library installs fonts: its host's font installer (none by default). */
void setFontInstaller(FontInstaller Installer);

/** Installs the font file held in the raw resource for this process; 0 when the resource
 *  is missing or the font was refused. */
uintptr_t LoadFontResource(std::string_view Name);
uintptr_t LoadFontResource(int Id);

} // namespace ostrel
