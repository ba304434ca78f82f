/*
 * Keeps a table of byte blocks under upper-cased names, so lookups ignore ASCII case. Registration
 * stores only a view of the bytes; loading hands out a copy, and saving writes the stored bytes
 * straight to a file.
 */
#include "ostrel/common/RawResources.h"

#include "platform/FileSystem.h"

#include <algorithm>
#include <map>

namespace ostrel {
namespace {

std::string upperCase(std::string_view name) {
    std::string key(name);
    std::transform(key.begin(), key.end(), key.begin(),
                   [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; });
    return key;
}

std::map<std::string, std::string_view>& resources() {
    // Being local to the function, the table is built on first use, so registrations made during
    // static initialisation find it ready.
    static std::map<std::string, std::string_view> table;
    return table;
}

} // namespace

void registerRawResource(std::string_view Name, const uint8_t* Bytes, size_t Size) {
    // Registering a name again, in whatever case, replaces the earlier entry.
    resources()[upperCase(Name)] = std::string_view(reinterpret_cast<const char*>(Bytes), Size);
}

std::string resourceNameOf(int Id) {
    return "#" + std::to_string(Id);
}

std::string LoadRawResource(std::string_view Name) {
    const auto found = resources().find(upperCase(Name));
    return found == resources().end() ? std::string() : std::string(found->second);
}

std::string LoadRawResource(int Id) {
    return LoadRawResource(resourceNameOf(Id));
}

bool SaveRawResource(std::string_view Name, std::string_view Path) {
    const auto found = resources().find(upperCase(Name));
    if (found == resources().end()) {
        return false;
    }
    try {
        // An empty resource still writes a file; only a missing one is refused above.
        platform::writeFileAtomically(std::string(Path), found->second);
        return true;
    } catch (const platform::FileSystemError&) {
        return false;
    }
}

} // namespace ostrel
