#pragma once

#include <string>

namespace platform {

/**
 * Copies the file `source` over `target`, replacing a file that is there, as the system's
 * file copy does: the copy gets the source's permission bits, so a copied program stays a
 * program. The new content replaces the old atomically (see AtomicFile), so a reader never
 * sees a part. Answers false when the source cannot be read (missing, a folder) or the
 * target cannot be written; the target is then as it was.
 */
bool copyFile(const std::string& source, const std::string& target);

} // namespace platform
