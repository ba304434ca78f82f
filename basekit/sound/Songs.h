#pragma once

#include <string>
#include <string_view>

namespace basekit {

/**
 * The Basekit's music: small Standard MIDI Files for General MIDI, composed by rule from a
 * chord progression, a key, a tempo and the instruments of each piece. Name is one of the
 * music names of BasekitContents.h; an unknown name raises std::invalid_argument.
 */
std::string composeSong(std::string_view name);

} // namespace basekit
