/*
 * Finds the entries of a folder that fit a name pattern and an attribute mask. FindFirst does the
 * whole search at once: it reads the folder, filters and sorts the entries, stores them in a state
 * object held by F.FindHandle and delivers the first through FindNext. Later FindNext calls only
 * step through that list, so files created or deleted meanwhile do not change it. Matching and
 * sorting use UTF-8 names, while the records carry ANSI names.
 */
#include "vcl/core/FindFiles.h"

#include "vcl/core/AnsiText.h"
#include "vcl/core/FileNames.h"

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>
#include <vector>

namespace vcl::detail {

// The results of one search; next is the index of the entry that FindNext delivers next.
struct FindState {
    std::vector<TSearchRec> entries;
    size_t next = 0;
};

} // namespace vcl::detail

namespace {

// One UTF-8 character with ASCII letters folded, so that patterns match ignoring case.
std::vector<std::string> characters(std::string_view text) {
    std::vector<std::string> chars;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells the length, so a two-byte letter is one element and a single "?"
        // matches it. A stray continuation byte stands as a character of its own.
        size_t length = 1;
        if (lead >= 0xF0) {
            length = 4;
        } else if (lead >= 0xE0) {
            length = 3;
        } else if (lead >= 0xC0) {
            length = 2;
        }
        // A sequence cut off by the end of the text is taken as short as it is.
        length = std::min(length, text.size() - i);
        std::string c(text.substr(i, length));
        if (length == 1 && c[0] >= 'a' && c[0] <= 'z') {
            c[0] = static_cast<char>(c[0] - 'a' + 'A');
        }
        chars.push_back(std::move(c));
        i += length;
    }
    return chars;
}

// On a mismatch the last "*" takes in one more character and matching resumes after it. With "*AB"
// on "AAB", the second "A" fails against "B", so the star takes the first "A" and the rest
// matches.
bool globMatch(const std::vector<std::string>& name, size_t n,
               const std::vector<std::string>& pattern, size_t p) {
    // Iterative matching with one backtrack point for the last '*'.
    size_t starP = std::string::npos;
    size_t starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == "?" || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == "*") {
            starP = p++;
            starN = n;
        } else if (starP != std::string::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Stars left over at the end match nothing and may be skipped.
    while (p < pattern.size() && pattern[p] == "*") {
        ++p;
    }
    return p == pattern.size();
}

// Follows the same rules as FileGetAttr, but from a stat result and a bare name already at hand.
Integer attributesOf(const struct stat& info, std::string_view name) {
    Integer attr = S_ISDIR(info.st_mode) ? faDirectory : faArchive;
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        attr |= faReadOnly;
    }
    if (!name.empty() && name[0] == '.' && name != "." && name != "..") {
        attr |= faHidden;
    }
    return attr;
}

std::string upperAscii(std::string_view s) {
    std::string u(s);
    for (char& c : u) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return u;
}

} // namespace

bool matchesFilePattern(std::string_view name, std::string_view pattern) {
    // "*.*" also takes names without a dot, which globMatch would refuse.
    if (pattern == "*.*" || pattern == "*") {
        return true;
    }
    // "name." asks for a name without an extension.
    if (pattern.size() > 1 && pattern.back() == '.' &&
        pattern.find_first_of("*?") != std::string_view::npos) {
        // "a*." refuses "ab.c" for its dot, then matches "ab" as "a*". A pattern without wildcards
        // keeps its final dot as a literal character.
        if (name.find('.') != std::string_view::npos) {
            return false;
        }
        pattern.remove_suffix(1);
    }
    return globMatch(characters(name), 0, characters(pattern), 0);
}

Integer FindFirst(const String& Path, Integer Attr, TSearchRec& F) {
    // Lets go of an earlier search, so F can be used again; if this one fails, FindNext reports no
    // more files.
    FindClose(F);
    // Collects the special kinds that the caller did not ask for. Attr = faDirectory gives 0x0E,
    // so hidden entries are left out; plain and read-only files are never excluded by this mask.
    F.ExcludeAttr = ~Attr & (faHidden | faSysFile | faVolumeID | faDirectory);
    const String folder = ExtractFilePath(Path);
    const std::string pattern = utf8FromAnsi(ExtractFileName(Path));
    // "./" stands for the current folder and ends in a separator, so that entry names can be
    // appended directly.
    const std::string osFolder = utf8FromAnsi(folder.empty() ? String("./") : folder);

    DIR* dir = ::opendir(osFolder.c_str());
    if (dir == nullptr) {
        return ERROR_PATH_NOT_FOUND;
    }
    struct Found {
        std::string utf8;
        TSearchRec rec;
    };
    std::vector<Found> found;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!matchesFilePattern(name, pattern)) {
            continue;
        }
        struct stat info;
        // lstat keeps a symbolic link whose target is missing, described by the link itself. An
        // entry that fails both calls, for instance one deleted since readdir, is skipped.
        if (::stat((osFolder + name).c_str(), &info) != 0 &&
            ::lstat((osFolder + name).c_str(), &info) != 0) {
            continue;
        }
        TSearchRec rec;
        rec.Attr = attributesOf(info, name);
        if ((rec.Attr & F.ExcludeAttr) != 0) {
            continue;
        }
        rec.Name = ansiFromUtf8(name);
        rec.Size = S_ISDIR(info.st_mode) ? 0 : info.st_size;
        rec.Time = dosDateTimeOf(info.st_mtim.tv_sec);
        rec.ExcludeAttr = F.ExcludeAttr;
        found.push_back({name, std::move(rec)});
    }
    ::closedir(dir);

    // Puts "." and ".." ahead of all other names.
    auto rank = [](const std::string& name) { return name == "." ? 0 : name == ".." ? 1 : 2; };
    std::sort(found.begin(), found.end(), [&](const Found& a, const Found& b) {
        if (rank(a.utf8) != rank(b.utf8)) {
            return rank(a.utf8) < rank(b.utf8);
        }
        const std::string ua = upperAscii(a.utf8);
        const std::string ub = upperAscii(b.utf8);
        // Names that differ only in the case of ASCII letters are ordered by their bytes, so the
        // result does not depend on the order readdir gives.
        return ua != ub ? ua < ub : a.utf8 < b.utf8;
    });
    if (found.empty()) {
        return ERROR_FILE_NOT_FOUND;
    }
    auto state = std::make_shared<vcl::detail::FindState>();
    for (Found& f : found) {
        state->entries.push_back(std::move(f.rec));
    }
    F.FindHandle = state;
    // The list is not empty here, so this fills F from the first entry and returns 0.
    return FindNext(F);
}

Integer FindNext(TSearchRec& F) {
    auto state = F.FindHandle;
    // A record without a search is treated like one that has run out, and F's fields keep their
    // last values.
    if (!state || state->next >= state->entries.size()) {
        return ERROR_NO_MORE_FILES;
    }
    const TSearchRec& entry = state->entries[state->next++];
    F.Time = entry.Time;
    F.Size = entry.Size;
    F.Attr = entry.Attr;
    F.Name = entry.Name;
    return 0;
}

void FindClose(TSearchRec& F) {
    // Only the result list is released; the fields of the last entry stay in F.
    F.FindHandle.reset();
}
