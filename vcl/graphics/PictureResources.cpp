#include "vcl/graphics/PictureResources.h"

#include "vcl/core/Resources.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <string>

namespace vcl {
namespace {

std::string upper(std::string_view name) {
    std::string result(name);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return result;
}

// The resource type of a picture file by its signature: bitmaps, icons and cursors as the
// system's types, anything else (PNG, the editor's own format) as binary data.
const char* pictureResourceType(const uint8_t* data, size_t size) {
    if (size >= 2 && data[0] == 'B' && data[1] == 'M') {
        return RT_BITMAP;
    }
    if (size >= 4 && data[0] == 0 && data[1] == 0 && data[3] == 0 &&
        (data[2] == 1 || data[2] == 2)) {
        return data[2] == 1 ? RT_ICON : RT_CURSOR;
    }
    return RT_RCDATA;
}

// Filled by the generated registration functions at start-up.
std::map<std::string, std::span<const uint8_t>>& table() {
    static std::map<std::string, std::span<const uint8_t>> pictures;
    return pictures;
}

} // namespace

void registerPictureResource(std::string_view name, const uint8_t* data, size_t size) {
    table()[upper(name)] = std::span<const uint8_t>(data, size);
    registerResource(pictureResourceType(data, size), name, data, size);
}

std::optional<std::span<const uint8_t>> findPictureResource(std::string_view name) {
    const auto found = table().find(upper(name));
    if (found == table().end()) {
        return std::nullopt;
    }
    return found->second;
}

} // namespace vcl
