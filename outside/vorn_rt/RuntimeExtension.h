#pragma once

#include "outside/vorn_rt/include/PlayerInterface.h"

#include <memory>
#include <string>

namespace platform {
class SharedLibrary;
}

namespace vornrt {

/**
 * The runtime extension library Pavane.dll as the player uses it: loaded from the player's
 * folder by absolute path, its ten exports bound by name, started with MerelInitialize(1).
 * A library that is missing, cannot be loaded, lacks an export or refuses to start is
 * reported (standard error and a trace line) and left unused: every call below then does
 * nothing, and the player runs on without it.
 */
class RuntimeExtension {
public:
    RuntimeExtension();
    ~RuntimeExtension();
    RuntimeExtension(const RuntimeExtension&) = delete;
    RuntimeExtension& operator=(const RuntimeExtension&) = delete;

    /** Loads Folder + "/Pavane.dll" (Folder absolute); answers whether it is in use. */
    bool load(const std::string& folder);
    bool loaded() const { return loaded_; }
    /** Why the library is not in use; empty while it is. */
    const std::string& failure() const { return failure_; }

    void startupFullscreenDecision(const char* mode) const;
    void dataInitialized() const;
    void f5Handler() const;
    intptr_t gameWndProc(WindowProcedure previous, Window window, uint32_t message,
                         uintptr_t wParam, intptr_t lParam) const;
    int32_t customStretchBlt(DeviceContext destination, int32_t x, int32_t y, int32_t width,
                             int32_t height, DeviceContext source, int32_t sourceX, int32_t sourceY,
                             int32_t sourceWidth, int32_t sourceHeight, uint32_t rop) const;
    /** The library's full-screen rectangle; false when it is not in use. */
    bool fullscreenRect(Rect& rect) const;

private:
    void refuse(const std::string& reason);

    std::unique_ptr<platform::SharedLibrary> library_;
    bool loaded_ = false;
    std::string failure_;

    ATBHandlerMainEntry atbHandlerMain_ = nullptr;
    MerelInitializeEntry merelInitialize_ = nullptr;
    CustomGameWndProcEntry customGameWndProc_ = nullptr;
    CustomStretchBltEntry customStretchBlt_ = nullptr;
    DataInitializedEntry dataInitialized_ = nullptr;
    F5HandlerEntry f5Handler_ = nullptr;
    GetFullscreenRectEntry getFullscreenRect_ = nullptr;
    HandleNameReplEntry handleNameRepl_ = nullptr;
    SetMoviePositionEntry setMoviePosition_ = nullptr;
    StartupFullscreenDecisionEntry startupFullscreenDecision_ = nullptr;
};

} // namespace vornrt
