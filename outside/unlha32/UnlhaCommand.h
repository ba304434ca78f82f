#pragma once

#include <string>
#include <string_view>

namespace lha {

struct CommandResult {
    /** 0 on success, else the ErrorKind value. */
    int code = 0;
    /** What was done, with any warnings; or the error, starting with "Error: ". */
    std::string message;
};

/**
 * Runs one archiver command line, split into arguments with the usual quoting rules
 * (never by a shell):
 *   a [switches] <archive> <items>...   add: a new archive of the items; an item is a base
 *                                       folder (ending with a separator), a name or
 *                                       pattern, or @<response list>
 *   x [switches] <archive> [<folder>]   extract everything with its folders into <folder>
 *                                       (default: the current folder)
 * Switches: -+ (accepted, no effect), -r / -r1 / -r2 (add folder contents, the default)
 * and -r0 (do not), -d / -d1 (store folder entries, the default) and -d0 (do not).
 * Never throws.
 */
CommandResult runUnlhaCommand(std::string_view commandLine);

} // namespace lha
