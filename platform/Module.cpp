#include "platform/Module.h"

#include <dlfcn.h>
#include <sys/auxv.h>

namespace platform {

uintptr_t moduleContaining(const void* address) {
    Dl_info info{};
    if (address == nullptr || dladdr(address, &info) == 0) {
        return 0;
    }
    return reinterpret_cast<uintptr_t>(info.dli_fbase);
}

uintptr_t mainModule() {
    // The program's entry point lies in the program's own image, whoever asks.
    static const uintptr_t module =
        moduleContaining(reinterpret_cast<const void*>(getauxval(AT_ENTRY)));
    return module;
}

} // namespace platform
