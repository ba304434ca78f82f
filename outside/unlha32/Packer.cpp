/*
 * Builds an archive in two phases: a Plan first resolves the given names against the disk into an
 * ordered list of entries, then packArchive hands these one by one to an ArchiveWriter. Names that
 * lead to nothing become warnings, and an empty plan raises NothingToAdd before an entry is
 * written. The writer is created before the plan, because its device and inode must be known to
 * keep the archive out of its own content. commit() comes last, so an exception on the way leaves
 * the function before it is reached.
 */
#include "outside/unlha32/Packer.h"

#include "outside/unlha32/ArchiveWriter.h"
#include "outside/unlha32/LhaError.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <dirent.h>
#include <map>
#include <set>
#include <sys/stat.h>

namespace lha {
namespace {

// Folds only A to Z, whatever the locale. Bytes of a multi-byte UTF-8 character pass unchanged, so
// names that differ in the case of an accented letter stay different.
char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string lowerAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](char c) { return lowerAscii(c); });
    return text;
}

bool hasWildcard(std::string_view text) {
    return text.find_first_of("*?") != std::string_view::npos;
}

// readdir promises no order, so the names are sorted by byte value to give the same entry order
// for the same tree. A folder that cannot be opened gives an empty list.
std::vector<std::string> sortedFolderNames(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) {
        return names;
    }
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

// The time and mode are passed on for folders only; for a file, packArchive gives the writer just
// the two paths.
struct PlannedEntry {
    std::string storedPath;
    std::string sourcePath;
    bool isFolder = false;
    int64_t modified = 0;
    uint16_t unixMode = 0;
};

/** The entries to write, in order, one per stored path. */
class Plan {
public:
    // The options are held by reference and must outlive the plan.
    Plan(const PackOptions& options, std::vector<std::pair<dev_t, ino_t>> excluded)
        : options_(options), excluded_(std::move(excluded)) {}

    void addName(const PackName& name) {
        const auto slash = name.name.rfind('/');
        const std::string last =
            slash == std::string::npos ? name.name : name.name.substr(slash + 1);
        if (!hasWildcard(last)) {
            const auto found = platform::findPathCaseInsensitive(name.baseFolder, name.name);
            if (!found) {
                warn("cannot find \"" + joined(name.baseFolder, name.name) + "\"");
                return;
            }
            // The path found on disk serves for reading and the name as written for storing:
            // "README.TXT" may read "readme.txt" but is stored as "README.TXT".
            addPath(*found, name.name);
            return;
        }
        const std::string parent = slash == std::string::npos ? "" : name.name.substr(0, slash);
        if (hasWildcard(parent)) {
            warn("wildcards only in the last part of a name: \"" + name.name + "\"");
            return;
        }
        std::string folder = name.baseFolder;
        if (!parent.empty()) {
            const auto found = platform::findPathCaseInsensitive(name.baseFolder, parent);
            if (!found) {
                warn("cannot find \"" + joined(name.baseFolder, parent) + "\"");
                return;
            }
            folder = *found;
        }
        bool matched = false;
        for (const std::string& entry : sortedFolderNames(folder)) {
            if (matchesWildcard(last, entry)) {
                // Set before addPath, which may still skip the match (the archive itself, for
                // instance); such a skip must not also be reported as a pattern without matches.
                matched = true;
                addPath(joined(folder, entry), parent.empty() ? entry : parent + "/" + entry);
            }
        }
        if (!matched) {
            warn("no file matches \"" + joined(name.baseFolder, name.name) + "\"");
        }
    }

    const std::vector<PlannedEntry>& entries() const { return entries_; }
    const std::vector<std::string>& warnings() const { return warnings_; }

private:
    static std::string joined(const std::string& folder, const std::string& name) {
        return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
    }

    void warn(std::string text) { warnings_.push_back(std::move(text)); }

    // Comparing device and inode instead of paths also recognises the file through a link or
    // another spelling of its path.
    bool isExcluded(const struct stat& info) const {
        return std::find(excluded_.begin(), excluded_.end(), std::pair(info.st_dev, info.st_ino)) !=
               excluded_.end();
    }

    // Adds a file, or a folder and then its content by calling itself. stat follows symbolic
    // links, so a link is taken as what it points to, and a dangling one ends in the warning.
    // Excluded files are left out without a warning.
    void addPath(const std::string& path, const std::string& storedPath) {
        struct stat info;
        if (stat(path.c_str(), &info) != 0) {
            warn("cannot find \"" + path + "\"");
            return;
        }
        if (isExcluded(info)) {
            return;
        }
        if (S_ISREG(info.st_mode)) {
            add({storedPath, path, false, info.st_mtime, mode(info)});
        } else if (S_ISDIR(info.st_mode)) {
            // The set holds just the folders between the starting point and the current one, as
            // each is erased once its content is done. A link back to one of them would recurse
            // without end and is refused, while a folder reached twice side by side is added both
            // times.
            if (!activeFolders_.insert({info.st_dev, info.st_ino}).second) {
                warn("skipped \"" + path + "\": a link leads back into a folder being added");
                return;
            }
            if (options_.folderEntries) {
                add({storedPath, path, true, info.st_mtime, mode(info)});
            }
            if (options_.recurse) {
                for (const std::string& entry : sortedFolderNames(path)) {
                    addPath(joined(path, entry), storedPath + "/" + entry);
                }
            }
            activeFolders_.erase({info.st_dev, info.st_ino});
        } else {
            warn("skipped \"" + path + "\": neither a file nor a folder");
        }
    }

    // Keeps the file type and the read, write and execute bits, and drops setuid, setgid and
    // sticky: 0104755 becomes 0100755.
    static uint16_t mode(const struct stat& info) {
        return static_cast<uint16_t>(info.st_mode & (S_IFMT | 0777));
    }

    // A repeated stored path overwrites the earlier entry in its old position. After "A.txt" at
    // index 0, adding "a.txt" finds the same key and replaces entry 0, spelling included, so the
    // number of entries stays the same.
    void add(PlannedEntry entry) {
        const std::string key = lowerAscii(entry.storedPath);
        const auto [it, added] = indexOf_.emplace(key, entries_.size());
        if (added) {
            entries_.push_back(std::move(entry));
        } else {
            entries_[it->second] = std::move(entry);
        }
    }

    const PackOptions& options_;
    std::vector<std::pair<dev_t, ino_t>> excluded_;
    std::set<std::pair<dev_t, ino_t>> activeFolders_;
    std::vector<PlannedEntry> entries_;
    // Maps the lower-cased stored path to its index in entries_. The indexes stay valid because
    // entries are appended or overwritten, not removed or moved.
    std::map<std::string, size_t> indexOf_;
    std::vector<std::string> warnings_;
};

} // namespace

// With "*.txt" and "a.b.txt", the first '.' matches but 'b' is not 't', so the star takes more
// characters until the second '.' starts the final ".txt". '?' stands for one byte, so a
// multi-byte UTF-8 character needs several.
bool matchesWildcard(std::string_view pattern, std::string_view name) {
    // Greedy matching with one backtrack point: the last '*' seen.
    size_t p = 0;
    size_t n = 0;
    size_t star = std::string_view::npos;
    size_t starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            starName = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || lowerAscii(pattern[p]) == lowerAscii(name[n]))) {
            ++p;
            ++n;
        } else if (star != std::string_view::npos) {
            // Mismatch after a star: let that star swallow one more character and retry the
            // pattern behind it.
            p = star + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    // The name is used up, so what remains of the pattern must be stars, which can match nothing.
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

PackReport packArchive(const std::string& archivePath, const std::vector<PackName>& names,
                       const PackOptions& options) {
    ArchiveWriter writer(archivePath);
    std::vector<std::pair<dev_t, ino_t>> excluded{{writer.device(), writer.inode()}};
    struct stat existing;
    // An archive already at this path may lie inside a folder being added, so it is kept out as
    // well.
    if (stat(archivePath.c_str(), &existing) == 0) {
        excluded.emplace_back(existing.st_dev, existing.st_ino);
    }

    Plan plan(options, std::move(excluded));
    for (const PackName& name : names) {
        plan.addName(name);
    }
    PackReport report;
    report.warnings = plan.warnings();
    if (plan.entries().empty()) {
        throw ArchiveError(ErrorKind::NothingToAdd,
                           "nothing to add to \"" + archivePath + "\": no name matches a file");
    }
    for (const PlannedEntry& entry : plan.entries()) {
        if (entry.isFolder) {
            writer.addFolder(entry.storedPath, entry.modified, entry.unixMode);
            ++report.folders;
        } else {
            writer.addFile(entry.storedPath, entry.sourcePath);
            ++report.files;
        }
    }
    writer.commit();
    return report;
}

} // namespace lha
