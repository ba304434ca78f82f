#pragma once

#include "ostrel/ExtensionInterface.h"

#include <string>

namespace ostrel {

/** The unit name of the classes a script creates. */
inline constexpr const char* CreatedClassUnitName = "MerelFakeUnit";

/**
 * Applies the class-modification script of the start-up data to the editor's class records,
 * writing a trace line for each step. The script is read whole and checked first: one that
 * runs past its end, names an address that is no class, stores a class anywhere but in the
 * start-up data's class slots, or gives an override offset that is no slot, is refused with a
 * trace line naming the fault, and nothing is changed. Answers whether it was applied.
 */
bool ApplyClassScript(const ExtensionStartup& Startup);

/**
 * The module whose resources hold the class's form resource: the editor program for a class
 * the script created, else the module that defines the class's code (0 for none).
 */
ModuleHandle FindClassModuleOf(EditorClass Class);

} // namespace ostrel
