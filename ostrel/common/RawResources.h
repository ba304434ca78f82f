#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ostrel {

// Raw data resources compiled into a library (questloom_add_raw_resources): every library
// that links this unit keeps its own table, so a lookup finds the resources of the module
// it is called from. Resources are named by text, or by number as "#101".

/** Adds a resource; Bytes must stay alive (the generated tables are static). */
void registerRawResource(std::string_view Name, const uint8_t* Bytes, size_t Size);

/** The bytes of the resource; empty when it is missing or empty. */
std::string LoadRawResource(std::string_view Name);
std::string LoadRawResource(int Id);
/** Replaces the file with the resource's bytes; false when the resource is missing or the
 *  file cannot be written. */
bool SaveRawResource(std::string_view Name, std::string_view Path);

/** The name of a numbered resource ("#101"). */
std::string resourceNameOf(int Id);

} // namespace ostrel
