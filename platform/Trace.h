#pragma once

#include <string_view>

namespace platform {

/** True when QUESTLOOM_TRACE is set in the environment. */
bool traceEnabled();
/** Debug output: one line to standard error when tracing is enabled, else nothing. */
void trace(std::string_view message);

} // namespace platform
