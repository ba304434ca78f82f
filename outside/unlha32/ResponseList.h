#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lha {

/** A name to add (a file, a folder or a wildcard pattern) and the folder it is taken from. */
struct PackName {
    std::string baseFolder;
    /** Relative, parts separated by '/'. */
    std::string name;

    bool operator==(const PackName&) const = default;
};

/**
 * Collects what the add command names, from its arguments and response lists. An item
 * that ends with a separator ('/' or '\\') is a base folder: the names after it are taken
 * from there, until the next base folder. Any other item is a name relative to the base
 * folder in force (at first the current folder). In a response list each line is one
 * item; surrounding blanks and one pair of enclosing double quotes are removed, empty
 * lines are skipped.
 */
class PackList {
public:
    /** Takes one item; raises ArchiveError(BadCommand) for an absolute name or one with "..". */
    void addItem(std::string_view item);
    /** Takes the items of a response list; ArchiveError(UnreadableFile) when it cannot be read. */
    void addResponseList(const std::string& path);

    const std::vector<PackName>& names() const { return names_; }

private:
    std::string base_ = ".";
    std::vector<PackName> names_;
};

} // namespace lha
