/*
 * Loads shared objects through dlopen and looks up their exports. An object exists only after a
 * successful load, so lookups have a handle; symbol records a failure in lastError_, which
 * requireSymbol puts into its exception.
 */
#include "platform/SharedLibrary.h"

#include "platform/SpecialFolders.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/auxv.h>

namespace platform {
namespace {

// dlerror hands out a message once, then null until the next failure.
std::string loaderError(const std::string& fallback) {
    const char* text = dlerror();
    return text != nullptr ? std::string(text) : fallback;
}

} // namespace

std::unique_ptr<SharedLibrary> SharedLibrary::load(const std::string& path) {
    if (path.empty()) {
        throw SharedLibraryError("cannot load a shared object without a name");
    }
    dlerror();
    // RTLD_NOW makes unresolved functions fail here instead of at their first call; RTLD_LOCAL
    // keeps the exports out of later libraries' symbol resolution.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        throw SharedLibraryError(loaderError("cannot load " + path));
    }
    return std::unique_ptr<SharedLibrary>(new SharedLibrary(handle, path));
}

std::unique_ptr<SharedLibrary> SharedLibrary::loadFromProgramFolder(const std::string& fileName) {
    if (fileName.empty() || fileName.find('/') != std::string::npos) {
        throw SharedLibraryError("cannot load " + fileName +
                                 ": not a file name in the program's folder");
    }
    return load(programFolder() + "/" + fileName);
}

void* SharedLibrary::symbol(const std::string& name) {
    // Clears any older error, so that text after dlsym belongs to this lookup.
    dlerror();
    void* address = dlsym(handle_, name.c_str());
    if (const char* text = dlerror()) {
        lastError_ = text;
        return nullptr;
    }
    if (address == nullptr) {
        lastError_ = path_ + ": export " + name + " has no address";
        return nullptr;
    }
    lastError_.clear();
    return address;
}

void* SharedLibrary::requireSymbol(const std::string& name) {
    void* address = symbol(name);
    if (address == nullptr) {
        throw SharedLibraryError("the export " + name + " is missing: " + lastError_);
    }
    return address;
}

} // namespace platform
