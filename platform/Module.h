#pragma once

#include <cstdint>

namespace platform {

/**
 * The program and the shared objects loaded into the process, each known by the address it
 * is mapped at (its module handle): the stand-in for the system's module handles, by which
 * resources and classes are told apart between the program and its libraries.
 */

/** The module that holds the address (code or data of a loaded object), or 0 for memory
 *  of no module (the heap, the stack). */
uintptr_t moduleContaining(const void* address);
/** The program's own module. */
uintptr_t mainModule();

} // namespace platform
