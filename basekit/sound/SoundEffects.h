#pragma once

#include <string>
#include <string_view>

namespace basekit {

/**
 * The Basekit's sound effects as RIFF WAVE files, synthesised from oscillators, noise and
 * envelopes. Name is one of the sound names of BasekitContents.h; an unknown name raises
 * std::invalid_argument.
 */
std::string synthesiseSound(std::string_view name);

} // namespace basekit
