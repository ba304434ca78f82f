#pragma once

#include <string>

namespace ostrel {

/** The file URL of an absolute path, every byte but letters, digits and / - _ . ~ escaped as
 *  %XX, so that a fragment or the URL's own syntax can follow. */
std::string FileUrl(const std::string& Path);

} // namespace ostrel
