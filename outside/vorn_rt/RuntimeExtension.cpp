/*
 * Loads the extension library, binds its exports to function pointers and forwards the player's
 * calls to them. load() either completes fully or ends in refuse(), which unloads the library and
 * records the reason. loaded_ guards the forwarding methods, so callers may use them without
 * checking first and get a neutral result when there is no extension.
 */
#include "outside/vorn_rt/RuntimeExtension.h"

#include "platform/SharedLibrary.h"
#include "platform/Trace.h"

#include <cstdio>
#include <filesystem>

namespace vornrt {

RuntimeExtension::RuntimeExtension() = default;
RuntimeExtension::~RuntimeExtension() = default;

// The bound pointers are not cleared when the library goes, so loaded_ must be false for the
// forwarding methods to stay away from them.
void RuntimeExtension::refuse(const std::string& reason) {
    failure_ = reason;
    loaded_ = false;
    library_.reset();
    const std::string line = "Vorn_RT: " + reason + "; the game runs without its extension\n";
    std::fputs(line.c_str(), stderr);
    platform::trace("Vorn_RT: extension not used: " + reason);
}

// The steps build on each other: find the file, load it, bind the exports, then initialise. The
// failures handled here give false and a reported reason, and the game can go on without the
// extension.
bool RuntimeExtension::load(const std::string& folder) {
    const std::string path = folder + "/" + ExtensionFileName;
    std::error_code unreadable;
    // The error_code overload does not throw, so a path that cannot be examined is treated like a
    // missing file.
    if (!std::filesystem::is_regular_file(path, unreadable)) {
        refuse(path + " is missing");
        return false;
    }
    try {
        library_ = platform::SharedLibrary::load(path);
    } catch (const platform::SharedLibraryError& error) {
        refuse(path + " cannot be loaded: " + error.what());
        return false;
    }
    // Bound in the order of ExportNames; one missing export leaves the whole library unused.
    void** slots[] = {
        reinterpret_cast<void**>(&atbHandlerMain_),
        reinterpret_cast<void**>(&merelInitialize_),
        reinterpret_cast<void**>(&customGameWndProc_),
        reinterpret_cast<void**>(&customStretchBlt_),
        reinterpret_cast<void**>(&dataInitialized_),
        reinterpret_cast<void**>(&f5Handler_),
        reinterpret_cast<void**>(&getFullscreenRect_),
        reinterpret_cast<void**>(&handleNameRepl_),
        reinterpret_cast<void**>(&setMoviePosition_),
        reinterpret_cast<void**>(&startupFullscreenDecision_),
    };
    // Catches a slot or name added on one side only. It cannot notice two entries in a different
    // order, which would bind a pointer to the wrong function.
    static_assert(std::size(slots) == std::size(ExportNames));
    for (size_t i = 0; i < std::size(slots); ++i) {
        *slots[i] = library_->symbol(ExportNames[i]);
        if (*slots[i] == nullptr) {
            refuse(path + " lacks the export " + ExportNames[i]);
            return false;
        }
    }
    // Called only when every export is bound, and before loaded_ is set, so the forwarding methods
    // still act as if there were no extension while it runs.
    const uint8_t answer = merelInitialize_(1);
    if (answer != 1) {
        refuse(path + " refused to start (MerelInitialize answered " + std::to_string(answer) +
               ")");
        return false;
    }
    loaded_ = true;
    failure_.clear();
    platform::trace("Vorn_RT: extension " + path + " loaded");
    return true;
}

// The mode may be null, which the player passes when the command line has no mode word.
void RuntimeExtension::startupFullscreenDecision(const char* mode) const {
    if (loaded_) {
        startupFullscreenDecision_(mode);
    }
}

void RuntimeExtension::dataInitialized() const {
    if (loaded_) {
        dataInitialized_();
    }
}

void RuntimeExtension::f5Handler() const {
    if (loaded_) {
        f5Handler_();
    }
}

// The extension receives the previous procedure along with the message, so it can pass on what it
// does not handle. Without an extension the message goes there directly and unchanged.
intptr_t RuntimeExtension::gameWndProc(WindowProcedure previous, Window window, uint32_t message,
                                       uintptr_t wParam, intptr_t lParam) const {
    if (!loaded_) {
        return previous(window, message, wParam, lParam);
    }
    return customGameWndProc_(previous, window, message, wParam, lParam);
}

// Answers 0 without an extension, having drawn nothing, so the caller has to draw the picture in
// another way.
int32_t RuntimeExtension::customStretchBlt(DeviceContext destination, int32_t x, int32_t y,
                                           int32_t width, int32_t height, DeviceContext source,
                                           int32_t sourceX, int32_t sourceY, int32_t sourceWidth,
                                           int32_t sourceHeight, uint32_t rop) const {
    if (!loaded_) {
        return 0;
    }
    return customStretchBlt_(destination, x, y, width, height, source, sourceX, sourceY,
                             sourceWidth, sourceHeight, rop);
}

// False means that there is no extension and the rectangle was left as it was.
bool RuntimeExtension::fullscreenRect(Rect& rect) const {
    if (!loaded_) {
        return false;
    }
    getFullscreenRect_(&rect);
    return true;
}

} // namespace vornrt
