#pragma once

#include "platform/Module.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace platform {

class SharedLibraryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/**
 * A loaded shared object. Libraries stay loaded for the rest of the process, as the
 * editor never unloads its extension; dropping the object keeps the library mapped.
 */
class SharedLibrary {
public:
    /** Loads by path; raises SharedLibraryError with the loader's text. Caller owns. */
    static std::unique_ptr<SharedLibrary> load(const std::string& path);
    /** Loads `fileName` from programFolder() (the loader does not search it by itself). */
    static std::unique_ptr<SharedLibrary> loadFromProgramFolder(const std::string& fileName);

    const std::string& path() const { return path_; }
    /** The export's address, or nullptr; lastError() then tells why. */
    void* symbol(const std::string& name);
    /** The export's address; raises SharedLibraryError naming the export when missing. */
    void* requireSymbol(const std::string& name);
    const std::string& lastError() const { return lastError_; }

    template <class Function>
    Function function(const std::string& name) {
        return reinterpret_cast<Function>(symbol(name));
    }

private:
    SharedLibrary(void* handle, std::string path) : handle_(handle), path_(std::move(path)) {}

    void* handle_;
    std::string path_;
    std::string lastError_;
};

} // namespace platform
