/*
 * Fetches font bytes from the raw resources and passes them to the installer function the host has
 * set.
 */
#include "ostrel/common/FontResources.h"

#include "ostrel/common/RawResources.h"

#include <string>

namespace ostrel {
namespace {

FontInstaller& installer() {
    static FontInstaller chosen = nullptr;
    return chosen;
}

} // namespace

void setFontInstaller(FontInstaller Installer) {
    installer() = Installer;
}

uintptr_t LoadFontResource(std::string_view Name) {
    const std::string bytes = LoadRawResource(Name);
    if (bytes.empty() || installer() == nullptr) {
        return 0;
    }
    // The bytes are a local copy that ends with this call, so the installer must not keep the
    // pointer.
    return installer()(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

uintptr_t LoadFontResource(int Id) {
    return LoadFontResource(resourceNameOf(Id));
}

} // namespace ostrel
