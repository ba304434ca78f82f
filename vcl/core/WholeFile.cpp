#include "vcl/core/WholeFile.h"

#include "platform/FileSystem.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/FileStream.h"
#include "vcl/core/Format.h"
#include "vcl/core/RtlConsts.h"

#include <sys/stat.h>

void writeWholeFile(const String& FileName, std::string_view bytes) {
    const std::string path = utf8FromAnsi(FileName);
    struct stat info;
    if (::stat(path.c_str(), &info) == 0 &&
        (S_ISDIR(info.st_mode) || (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)) {
        throw EFCreateError(Format(SFCreateError, {FileName}));
    }
    try {
        platform::writeFileAtomically(path, bytes);
    } catch (const platform::FileSystemError&) {
        throw EFCreateError(Format(SFCreateError, {FileName}));
    }
}

String readWholeFile(const String& FileName) {
    TFileStream stream(FileName, fmOpenRead | fmShareDenyWrite);
    return stream.readBytes(stream.Size());
}
