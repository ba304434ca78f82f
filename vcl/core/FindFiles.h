#pragma once

#include "vcl/core/FileRoutines.h"
#include "vcl/core/SystemTypes.h"

#include <memory>

namespace vcl::detail {
struct FindState;
}

// Results of FindFirst and FindNext: 0, or one of these error numbers, as callers test them.
inline constexpr Integer ERROR_FILE_NOT_FOUND = 2;
inline constexpr Integer ERROR_PATH_NOT_FOUND = 3;
inline constexpr Integer ERROR_NO_MORE_FILES = 18;

/** One entry found: its name (ANSI), size, fa* attributes and DOS date and time. */
struct TSearchRec {
    Integer Time = 0;
    Int64 Size = 0;
    Integer Attr = 0;
    String Name;
    Integer ExcludeAttr = 0;
    std::shared_ptr<vcl::detail::FindState> FindHandle;
};

/**
 * Starts a search for Path ("folder/pattern"; '*' and '?' match any characters and one
 * character, ignoring case; "*.*" matches every name). Plain files, read-only or not, are
 * always found; folders, hidden entries (names starting with '.') and system files only
 * when Attr asks for them. Folders list "." and ".." first, then the names in the file
 * system's order of names ignoring case. Answers 0, ERROR_FILE_NOT_FOUND or
 * ERROR_PATH_NOT_FOUND.
 */
Integer FindFirst(const String& Path, Integer Attr, TSearchRec& F);
/** The next entry: 0, or ERROR_NO_MORE_FILES. */
Integer FindNext(TSearchRec& F);
void FindClose(TSearchRec& F);

/** True when the name matches the pattern as FindFirst matches it, as stored masks expect. */
bool matchesFilePattern(std::string_view name, std::string_view pattern);
