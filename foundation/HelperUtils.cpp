/*
 * Provides the path, character and number helpers that need no user interface, and cuts a file
 * into numbered pieces. Paths pass between the class library's ANSI strings and the platform's
 * UTF-8 through ansiFromUtf8 and utf8FromAnsi. The folder routines and SplitFile rely on
 * AddPathDelimiter, so a file name can be appended to their folders directly.
 */
#include "foundation/HelperUtils.h"

#include "foundation/FoundationConsts.h"
#include "platform/FileSystem.h"
#include "platform/SpecialFolders.h"
#include "platform/SystemEntries.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/FileNames.h"
#include "vcl/core/FileStream.h"
#include "vcl/core/Format.h"
#include "vcl/core/WholeFile.h"

#include <algorithm>
#include <memory>

void GetExeFolder(String& Path) {
    Path = AddPathDelimiter(ansiFromUtf8(platform::programFolder()));
}

String AddPathDelimiter(const String& Path) {
    return IncludeTrailingPathDelimiter(Path);
}

void GetTempFolder(String& Path) {
    const std::string folder = platform::tempPath();
    // Without a zero byte find gives npos, and substr then takes the whole text.
    Path = AddPathDelimiter(ansiFromUtf8(folder.substr(0, folder.find('\0'))));
}

Integer ClampInt(Integer Value, Integer Min, Integer Max) {
    // Min is tested first and so wins when the bounds are crossed: ClampInt(5, 10, 3) gives 10.
    if (Value < Min) {
        return Min;
    }
    if (Value > Max) {
        return Max;
    }
    return Value;
}

bool IsAsciiLetter(char Ch) {
    return (Ch >= 'A' && Ch <= 'Z') || (Ch >= 'a' && Ch <= 'z');
}

bool IsAsciiDigit(char Ch) {
    return Ch >= '0' && Ch <= '9';
}

String resolvePathCase(const String& Path) {
    const std::string path = utf8FromAnsi(Path);
    if (path.empty()) {
        return Path;
    }
    // An absolute path is searched from "/", a relative one from the empty base.
    const auto found = platform::findPathCaseInsensitive(path[0] == '/' ? "/" : "", path);
    if (!found || found->empty()) {
        return Path;
    }
    String resolved = ansiFromUtf8(*found);
    if (path.back() == '/' && (resolved.empty() || resolved.back() != '/')) {
        resolved += '/';
    }
    return resolved;
}

Integer SplitFile(const String& FileName, const String& DestFolder, Integer FirstSize,
                  Integer NextSize) {
    // Both sizes are checked before the source is opened, so a bad size leaves no piece behind.
    for (const Integer size : {FirstSize, NextSize}) {
        if (size < 1) {
            throw EInvalidOperation(Format(SInvalidPieceSize, {size}));
        }
    }
    TFileStream source(FileName, fmOpenRead | fmShareDenyWrite);
    const String baseName = AddPathDelimiter(DestFolder) + ExtractFileName(FileName);
    std::string buffer(static_cast<size_t>(std::max(FirstSize, NextSize)), '\0');
    const Int64 total = source.Size();
    Integer pieces = 0;
    while (source.Position() < total) {
        const Int64 left = total - source.Position();
        // A file of 250 bytes with FirstSize 100 and NextSize 60 gives pieces of 100, 60, 60 and
        // 30 bytes.
        const Int64 size = std::min<Int64>(pieces == 0 ? FirstSize : NextSize, left);
        ++pieces;
        source.ReadBuffer(buffer.data(), size);
        // The number replaces the file's own extension: data.zip gives data.001, then data.002.
        writeWholeFile(ChangeFileExt(baseName, Format(".%.3d", {pieces})),
                       std::string_view(buffer.data(), static_cast<size_t>(size)));
    }
    return pieces;
}
