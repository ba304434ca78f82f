#pragma once

#include "vcl/core/SystemTypes.h"

#include <string_view>

// File name routines on ANSI paths. Folders are separated by '/', the file system's
// separator; a double-byte character is never split (see LastDelimiter).

inline constexpr char PathDelim = '/';

/** The folder part with its trailing separator ("a/b/" of "a/b/c.txt"). */
String ExtractFilePath(const String& FileName);
/** The folder part without a trailing separator, except for the root ("a/b"). */
String ExtractFileDir(const String& FileName);
String ExtractFileName(const String& FileName);
/** The extension with its dot (".txt"), or empty. */
String ExtractFileExt(const String& FileName);
/** FileName with its extension replaced (Extension includes the dot, or is empty). */
String ChangeFileExt(const String& FileName, const String& Extension);
/** S with a trailing separator (an empty S gives "/", the root). */
String IncludeTrailingPathDelimiter(const String& S);
String IncludeTrailingBackslash(const String& S);
String ExcludeTrailingPathDelimiter(const String& S);
bool IsPathDelimiter(const String& S, int Index);
/** The absolute path: relative to the current folder, with "." and ".." resolved. */
String ExpandFileName(const String& FileName);
/** File names compare ignoring case, so projects made on case-blind disks open. */
int AnsiCompareFileName(std::string_view S1, std::string_view S2);
bool SameFileName(std::string_view S1, std::string_view S2);
