/*
 * Splits, joins and resolves path text by 1-based delimiter positions, where 0 from LastDelimiter
 * means none was found. Only ExpandFileName asks the system for anything, namely the current
 * folder; it resolves "." and ".." in the text alone, without following symbolic links.
 */
#include "vcl/core/FileNames.h"

#include "vcl/core/AnsiText.h"
#include "vcl/core/StringRoutines.h"

#include <unistd.h>
#include <vector>

String ExtractFilePath(const String& FileName) {
    const int i = LastDelimiter("/", FileName);
    return Copy(FileName, 1, i);
}

String ExtractFileDir(const String& FileName) {
    int i = LastDelimiter("/", FileName);
    // Drops the separator unless it is the root's or follows another one: "a/b/c.txt" has i = 4
    // and gives "a/b", while "/c.txt" has i = 1 and keeps "/".
    if (i > 1 && FileName[static_cast<size_t>(i - 1)] == PathDelim &&
        !IsDelimiter("/", FileName, i - 1)) {
        --i;
    }
    return Copy(FileName, 1, i);
}

String ExtractFileName(const String& FileName) {
    const int i = LastDelimiter("/", FileName);
    return Copy(FileName, i + 1, 0x7FFFFFFF);
}

String ExtractFileExt(const String& FileName) {
    // Searching for "/" as well keeps a dot in a folder name from counting: "a.b/c" stops at the
    // separator and has no extension.
    const int i = LastDelimiter("./", FileName);
    if (i > 0 && FileName[static_cast<size_t>(i - 1)] == '.') {
        return Copy(FileName, i, 0x7FFFFFFF);
    }
    return String();
}

String ChangeFileExt(const String& FileName, const String& Extension) {
    int i = LastDelimiter("./", FileName);
    // Without an extension, i moves just past the end so that the whole name is kept: "a.b/c" with
    // ".txt" gives "a.b/c.txt".
    if (i == 0 || FileName[static_cast<size_t>(i - 1)] != '.') {
        i = static_cast<int>(FileName.size()) + 1;
    }
    return Copy(FileName, 1, i - 1) + Extension;
}

bool IsPathDelimiter(const String& S, int Index) {
    return IsDelimiter("/", S, Index);
}

String IncludeTrailingPathDelimiter(const String& S) {
    return IsPathDelimiter(S, static_cast<int>(S.size())) ? S : S + PathDelim;
}

String IncludeTrailingBackslash(const String& S) {
    return IncludeTrailingPathDelimiter(S);
}

String ExcludeTrailingPathDelimiter(const String& S) {
    return IsPathDelimiter(S, static_cast<int>(S.size())) ? S.substr(0, S.size() - 1) : S;
}

String ExpandFileName(const String& FileName) {
    String path = FileName;
    if (path.empty() || path[0] != PathDelim) {
        char buffer[4096];
        const String current = getcwd(buffer, sizeof buffer) ? ansiFromUtf8(buffer) : String("/");
        path = IncludeTrailingPathDelimiter(current) + path;
    }
    std::vector<String> parts;
    size_t i = 0;
    while (i < path.size()) {
        size_t end = path.find(PathDelim, i);
        if (end == String::npos) {
            end = path.size();
        }
        const String part = path.substr(i, end - i);
        if (part == "..") {
            // At the root there is nothing to go up from, so "/../a" gives "/a".
            if (!parts.empty()) {
                parts.pop_back();
            }
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        i = end + 1;
    }
    String result;
    for (const String& part : parts) {
        result += PathDelim;
        result += part;
    }
    // No parts left means the root. Otherwise a trailing separator is kept if FileName had one, as
    // the loop dropped it.
    if (result.empty() || (FileName.size() > 1 && FileName.back() == PathDelim)) {
        result += PathDelim;
    }
    return result;
}

int AnsiCompareFileName(std::string_view S1, std::string_view S2) {
    return AnsiCompareText(S1, S2);
}

bool SameFileName(std::string_view S1, std::string_view S2) {
    return AnsiCompareFileName(S1, S2) == 0;
}
