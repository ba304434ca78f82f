#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace vcl {

/**
 * Pictures compiled into the program (see questloom_add_picture_resources in CMake): picture
 * files by resource name, as the programs' bitmap, icon and cursor resources. The generated
 * registerPictureResources_<target>() registers a target's pictures. Names compare without
 * regard to case. Each is also a resource of its module (FindResource): RT_BITMAP, RT_ICON or
 * RT_CURSOR by its file's signature, RT_RCDATA for other formats, with the file's bytes.
 */

/** Registers a picture; the bytes must live as long as the program. The same name again
 *  replaces the earlier picture. */
void registerPictureResource(std::string_view name, const uint8_t* data, size_t size);
/** The bytes of a registered picture, or nothing. */
std::optional<std::span<const uint8_t>> findPictureResource(std::string_view name);

} // namespace vcl
