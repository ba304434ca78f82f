#include "vcl/graphics/PictureResources.h"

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

// Filled by the generated registration functions at start-up.
std::map<std::string, std::span<const uint8_t>>& table() {
    static std::map<std::string, std::span<const uint8_t>> pictures;
    return pictures;
}

} // namespace

void registerPictureResource(std::string_view name, const uint8_t* data, size_t size) {
    table()[upper(name)] = std::span<const uint8_t>(data, size);
}

std::optional<std::span<const uint8_t>> findPictureResource(std::string_view name) {
    const auto found = table().find(upper(name));
    if (found == table().end()) {
        return std::nullopt;
    }
    return found->second;
}

} // namespace vcl
