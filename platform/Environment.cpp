/*
 * Passes string views to the C environment calls through temporary strings, since a view need not
 * end in a null.
 */
#include "platform/Environment.h"

#include <cstdlib>

namespace platform {

std::optional<std::string> environmentVariable(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr) {
        return std::nullopt;
    }
    // A copy, since later changes to the environment may invalidate the pointer.
    return std::string(value);
}

void setEnvironmentVariable(std::string_view name, std::string_view value) {
    setenv(std::string(name).c_str(), std::string(value).c_str(), 1);
}

void clearEnvironmentVariable(std::string_view name) {
    unsetenv(std::string(name).c_str());
}

} // namespace platform
