#pragma once

#include "vcl/core/SystemTypes.h"

#include <cstddef>
#include <string_view>

/**
 * Modules and their resources. A module is the program or a shared object loaded into the
 * process, known by its handle; every module carries named resources of a type (form texts,
 * pictures, binary data) compiled in by questloom_add_resources and its companions in
 * CMake, which register them from the module's own data at start-up. Names and types compare
 * without regard to case.
 */

struct TModuleHandle;
/** A module handle: where the program or a shared object is mapped; nil for none. */
using HINSTANCE = TModuleHandle*;
using HMODULE = HINSTANCE;

/** The module that holds the address, or nil (memory of no module, such as the heap). */
HINSTANCE FindHInstance(const void* Address);
/** The program's module. */
HINSTANCE MainInstance();
/** The module of the code that calls it (each program and shared object has its own). */
static inline HINSTANCE HInstance() {
    static const char here = 0;
    return FindHInstance(&here);
}

// Resource types, as the resources are declared with them.
inline constexpr const char* RT_RCDATA = "RCDATA";
inline constexpr const char* RT_BITMAP = "BITMAP";
inline constexpr const char* RT_ICON = "ICON";
inline constexpr const char* RT_CURSOR = "CURSOR";

/** A resource of a module: its bytes stay valid as long as the module is loaded. */
struct TResourceEntry {
    HINSTANCE Module = nullptr;
    String Type;
    String Name;
    const Byte* Data = nullptr;
    size_t Size = 0;
};
using HRSRC = const TResourceEntry*;

/** The resource of the module (nil: the program) with that name and type, or nil. */
HRSRC FindResource(HINSTANCE Instance, std::string_view Name, std::string_view Type);
/** The number of bytes of a resource found with FindResource (0 for nil). */
size_t SizeofResource(HRSRC ResInfo);
/** The bytes of a resource found with FindResource (nil for nil). */
const void* LockResource(HRSRC ResInfo);

namespace vcl {

/** Registers a resource of the module that holds Data (the program's when no module holds
 *  it); the bytes must live as long as that module. The same name and type again in one
 *  module replaces the earlier resource. */
void registerResource(std::string_view Type, std::string_view Name, const void* Data, size_t Size);

} // namespace vcl
