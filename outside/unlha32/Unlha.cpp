// The one entry of UNLHA32.DLL.

#include "outside/unlha32/UnlhaCommand.h"

#include <algorithm>
#include <cstring>

/**
 * Runs an archiver command line (see UnlhaCommand.h). `window` is not used. When `output`
 * is given, it receives what was done or the error, zero-terminated and cut to
 * `outputSize` bytes. Answers 0 on success, else the error's code.
 */
extern "C" __attribute__((visibility("default"))) int
Unlha(void* window, const char* commandLine, char* output, unsigned long outputSize) {
    (void)window;
    const lha::CommandResult result = commandLine == nullptr
                                          ? lha::CommandResult{1, "Error: no command given"}
                                          : lha::runUnlhaCommand(commandLine);
    if (output != nullptr && outputSize > 0) {
        const size_t count = std::min<size_t>(result.message.size(), outputSize - 1);
        std::memcpy(output, result.message.data(), count);
        output[count] = '\0';
    }
    return result.code;
}
