#include "platform/SharedLibrary.h"

#include "platform/SpecialFolders.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/auxv.h>

namespace platform {
namespace {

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

ModuleHandle moduleOfAddress(const void* address) {
    Dl_info info{};
    if (address == nullptr || dladdr(address, &info) == 0) {
        return 0;
    }
    return reinterpret_cast<ModuleHandle>(info.dli_fbase);
}

ModuleHandle mainModule() {
    // The program's own headers are mapped in its image, wherever it was loaded.
    return moduleOfAddress(reinterpret_cast<const void*>(getauxval(AT_PHDR)));
}

std::string moduleFileName(ModuleHandle module) {
    if (module == 0) {
        return {};
    }
    if (module == mainModule()) {
        return programFile();
    }
    struct Search {
        ModuleHandle module;
        std::string path;
    } search{module, {}};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* s = static_cast<Search*>(data);
            // A module's handle is where its first loadable segment begins.
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& header = info->dlpi_phdr[i];
                if (header.p_type == PT_LOAD) {
                    const ModuleHandle start =
                        info->dlpi_addr + (header.p_vaddr & ~(header.p_align - 1));
                    if (start == s->module) {
                        s->path = info->dlpi_name != nullptr ? info->dlpi_name : "";
                        return 1;
                    }
                    return 0;
                }
            }
            return 0;
        },
        &search);
    return search.path;
}

} // namespace platform
