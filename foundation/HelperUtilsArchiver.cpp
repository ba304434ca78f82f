/*
 * Binds the archiver library and its entry to two global pointers, which stay null until
 * InitializeHelperUtils succeeds; callers have to test Unlha before calling it.
 */
#include "foundation/HelperUtils.h"
#include "platform/SharedLibrary.h"
#include "platform/Trace.h"

#include <memory>

platform::SharedLibrary* UnlhaLibrary = nullptr;
UnlhaFunction Unlha = nullptr;

namespace {

// The loaded library; kept for the rest of the process once loaded.
std::unique_ptr<platform::SharedLibrary>& loadedUnlha() {
    // Created on first use, so it does not depend on the initialisation order of other units.
    static std::unique_ptr<platform::SharedLibrary> library;
    return library;
}

} // namespace

void InitializeHelperUtils() {
    auto& library = loadedUnlha();
    if (!library) {
        try {
            library = platform::SharedLibrary::loadFromProgramFolder("UNLHA32.DLL");
        } catch (const platform::SharedLibraryError& error) {
            platform::trace(std::string("HelperUtils: ") + error.what());
            // Both globals keep their null, and a later call tries to load again.
            return;
        }
    }
    UnlhaLibrary = library.get();
    Unlha = library->function<UnlhaFunction>(kUnlhaEntryName);
}

void FinalizeHelperUtils() {
    UnlhaLibrary = nullptr;
    Unlha = nullptr;
}
