/*
 * Wraps runUnlhaCommand for C callers: a null command line becomes an error result, and the
 * message goes into the caller's buffer, if there is one.
 */
#include "outside/unlha32/Unlha.h"

#include "outside/unlha32/UnlhaCommand.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

extern "C" __attribute__((visibility("default"))) int
Unlha(void* window, const char* commandLine, char* output, unsigned long outputSize) {
    (void)window;
    const lha::CommandResult result = commandLine == nullptr
                                          ? lha::CommandResult{1, "Error: no command given"}
                                          : lha::runUnlhaCommand(commandLine);
    // A size of 0 must be skipped, as outputSize - 1 would wrap around. A size of 10 leaves room
    // for 9 bytes and the zero.
    if (output != nullptr && outputSize > 0) {
        const size_t count = std::min<size_t>(result.message.size(), outputSize - 1);
        std::memcpy(output, result.message.data(), count);
        output[count] = '\0';
    }
    return result.code;
}

// The entry keeps the type its callers bind it with.
static_assert(std::is_same_v<decltype(&Unlha), UnlhaFunction>);
