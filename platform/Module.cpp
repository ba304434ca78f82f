/*
 * Turns addresses into module handles and handles back into file names. The dynamic linker
 * supplies both: dladdr gives the load base of the object around an address, and dl_iterate_phdr
 * lists the loaded objects until one starts at the wanted handle. The program's own name comes
 * from programFile.
 */
#include "platform/Module.h"

#include "platform/SpecialFolders.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/auxv.h>

namespace platform {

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
    // The walk below would meet the program too, but under an empty name, as the linker reports
    // it.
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
                    // Rounded down to the segment's alignment: with dlpi_addr 0x10000, p_vaddr
                    // 0x1234 and p_align 0x1000 the start is 0x11000.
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
