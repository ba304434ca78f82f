/*
 * Keeps one process-wide table of resources, keyed by module, type and name. Registration fills
 * it, and FindResource hands out pointers to its entries, from which size and data are then read.
 */
#include "vcl/core/Resources.h"

#include "platform/Module.h"
#include "vcl/core/StringRoutines.h"

#include <map>
#include <tuple>

namespace {

using ResourceKey = std::tuple<HINSTANCE, String, String>;

// Filled by the generated registration functions at start-up.
std::map<ResourceKey, TResourceEntry>& table() {
    // Being local to the function, the map is built on first use, so registrations during static
    // initialization find it ready. Map entries keep their address as others are added, so an
    // HRSRC stays valid.
    static std::map<ResourceKey, TResourceEntry> resources;
    return resources;
}

} // namespace

HINSTANCE FindHInstance(const void* Address) {
    return reinterpret_cast<HINSTANCE>(platform::moduleOfAddress(Address));
}

HINSTANCE MainInstance() {
    return reinterpret_cast<HINSTANCE>(platform::mainModule());
}

HRSRC FindResource(HINSTANCE Instance, std::string_view Name, std::string_view Type) {
    if (Instance == nullptr) {
        Instance = MainInstance();
    }
    const auto found = table().find({Instance, UpperCase(Type), UpperCase(Name)});
    return found == table().end() ? nullptr : &found->second;
}

size_t SizeofResource(HRSRC ResInfo) {
    return ResInfo != nullptr ? ResInfo->Size : 0;
}

const void* LockResource(HRSRC ResInfo) {
    return ResInfo != nullptr ? ResInfo->Data : nullptr;
}

namespace vcl {

void registerResource(std::string_view Type, std::string_view Name, const void* Data, size_t Size) {
    // Bytes of no module (made at run time) count as the program's.
    HINSTANCE module = FindHInstance(Data);
    if (module == nullptr) {
        module = MainInstance();
    }
    // Only the key is upper-cased; the entry keeps the spelling it was registered with.
    // Registering the same key again overwrites the entry in place, so an HRSRC already handed out
    // shows the new data.
    table()[{module, UpperCase(Type), UpperCase(Name)}] =
        TResourceEntry{module, String(Type), String(Name), static_cast<const Byte*>(Data), Size};
}

} // namespace vcl
