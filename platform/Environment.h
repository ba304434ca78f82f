#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Environment variables of this process; programs it starts inherit them.

std::optional<std::string> environmentVariable(std::string_view name);
void setEnvironmentVariable(std::string_view name, std::string_view value);
void clearEnvironmentVariable(std::string_view name);

} // namespace platform
