/*
 * Runs an optional module named by an environment variable. LoadAdditionalModule first asks
 * AdditionalModuleRefusal for a reason against the path, where an empty string means go ahead,
 * then loads the library and calls its entry function. A refusal, load error or absent export
 * leaves a trace line and start-up goes on.
 */
#include "ostrel/AdditionalModule.h"

#include "platform/Environment.h"
#include "platform/SharedLibrary.h"
#include "platform/Trace.h"

#include <sys/stat.h>
#include <unistd.h>

namespace ostrel {

std::string AdditionalModuleRefusal(const std::string& Path) {
    if (Path.empty() || Path.front() != '/') {
        return "it is not named by an absolute path";
    }
    struct stat info;
    // stat follows symbolic links, so the checks below judge the target and not the link.
    if (stat(Path.c_str(), &info) != 0) {
        return "it does not exist";
    }
    if (!S_ISREG(info.st_mode)) {
        return "it is not a regular file";
    }
    if (info.st_uid != getuid() && info.st_uid != 0) {
        return "it belongs to another user";
    }
    // Mode 0755 passes, while 0775 is refused for its group write bit.
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        return "other users may change it";
    }
    return {};
}

void LoadAdditionalModule() {
    const auto path = platform::environmentVariable(AdditionalModuleVariable);
    // Unset and empty both mean no module is wanted, so nothing is traced.
    if (!path || path->empty()) {
        return;
    }
    if (const std::string refusal = AdditionalModuleRefusal(*path); !refusal.empty()) {
        platform::trace("Ostrel: additional module " + *path + " skipped: " + refusal);
        return;
    }
    try {
        // Kept loaded for the rest of the process, as the library itself is.
        auto module = platform::SharedLibrary::load(*path);
        const auto initialize = module->function<void (*)()>("MerelInitialize");
        if (initialize == nullptr) {
            platform::trace("Ostrel: additional module " + *path + " has no MerelInitialize");
            return;
        }
        initialize();
    } catch (const platform::SharedLibraryError& error) {
        platform::trace("Ostrel: additional module " + *path + " skipped: " + error.what());
    }
}

} // namespace ostrel
