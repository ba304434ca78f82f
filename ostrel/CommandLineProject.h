#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel {

/** Where a project named on the command line lies: its folder, the folder above it (with a
 *  trailing delimiter) and the folder's own name. */
struct CommandLineProject {
    std::string Folder;
    std::string BasePath;
    std::string FolderName;

    bool operator==(const CommandLineProject&) const = default;
};

/**
 * The argument of a command line given as its words (the program first): the words after the
 * program joined by blanks, without one pair of enclosing double quotes; empty when there is
 * none.
 */
std::string CommandLineArgument(const std::vector<std::string>& Words);

/**
 * The project the argument names: only an existing file ending in ".qlproj" (any case), a
 * relative name taken from CurrentFolder; nothing for anything else, and nothing for a file
 * in the root folder, which has no folder above its own.
 */
std::optional<CommandLineProject> ProjectOfArgument(std::string_view Argument,
                                                    std::string_view CurrentFolder);

/** The words of this process's command line. */
std::vector<std::string> ProcessCommandLine();

} // namespace ostrel
