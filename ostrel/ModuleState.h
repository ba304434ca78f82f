#pragma once

#include "ostrel/ExtensionInterface.h"
#include "platform/NamedMutex.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ostrel {

/**
 * The library's state, one per process: set when the library is attached and by
 * MerelInitialize, read by the exports. Everything runs on the editor's main thread.
 */
struct ModuleState {
    /** The library's own module, whose resources it loads. */
    ModuleHandle ModuleInstance = 0;
    /** The thread that attached the library: the editor's main thread. */
    uint32_t AttachThreadID = 0;
    /** The editor operations, from MerelInitialize on. */
    const EditorHost* Host = nullptr;

    /** Six upper-case hexadecimal digits naming this editor run. */
    std::string InstanceID;
    /** This run's work folder without a trailing delimiter; empty after HandleShutdown. */
    std::string WorkFolder;
    /** "Vornedit_" + InstanceID, held until the process ends. */
    std::unique_ptr<platform::NamedMutex> InstanceMutex;
    /** The lock of the open project. */
    std::unique_ptr<platform::NamedMutex> ProjectMutex;
    /** Folder of the project file named on the command line; empty when none. */
    std::string CommandLineProjectFolder;
    /** Font of the change-note text boxes. */
    uintptr_t DialogFont = 0;
    /** The program that shows HTML help pages; empty when there is none. */
    std::string HtmlHelpViewer;
    /** True when colour markup of command texts is switched off. */
    bool MarkupOff = false;
    bool FirstProjectLoad = true;
    bool ResizeGuard = false;
    int32_t LastPreviewFrame = -1;
    int32_t InvertMode = -2;
};

ModuleState& State();

/** The editor's operations; only valid once MerelInitialize has taken them. */
inline const EditorHost& Host() {
    return *State().Host;
}
inline bool HasHost() {
    return State().Host != nullptr;
}

} // namespace ostrel
