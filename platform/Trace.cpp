/*
 * Writes newline-terminated debug messages to standard error; the environment is asked on each
 * call, and the variable's presence counts, not its value.
 */
#include "platform/Trace.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace platform {

bool traceEnabled() {
    return std::getenv("QUESTLOOM_TRACE") != nullptr;
}

void trace(std::string_view message) {
    if (!traceEnabled()) {
        return;
    }
    std::string line(message);
    if (line.empty() || line.back() != '\n') {
        line += '\n';
    }
    std::fwrite(line.data(), 1, line.size(), stderr);
}

} // namespace platform
