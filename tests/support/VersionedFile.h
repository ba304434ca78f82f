#pragma once

#include <cstdint>
#include <string>

namespace testing_support {

/**
 * Writes a small ELF file that carries the version note the build stamps into programs and
 * shared objects, so that tests make runtime files of any version.
 */
void writeVersionedFile(const std::string& Path, uint16_t Major, uint16_t Minor, uint16_t Build,
                        uint16_t Revision);

} // namespace testing_support
