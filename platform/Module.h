#pragma once

#include <cstdint>
#include <string>

namespace platform {

/**
 * A module handle: the address at which the program or a shared object is loaded, the same in
 * every module of the process; 0 for none. It stands in for the system's module handles, by
 * which resources and classes are told apart between the program and its libraries.
 */
using ModuleHandle = uintptr_t;

/** The module whose image holds the address (code or data of a loaded object); 0 when none
 *  does (the heap, the stack, null). */
ModuleHandle moduleOfAddress(const void* address);
/** The program's own module. */
ModuleHandle mainModule();
/** The file the module was loaded from; empty for 0 or an unknown module. */
std::string moduleFileName(ModuleHandle module);

} // namespace platform
