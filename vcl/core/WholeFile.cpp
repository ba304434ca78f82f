/*
 * Writes whole files through platform::AtomicFile, in the order construct, Write, Commit, turning
 * its FileSystemError into EFCreateError with the caller's ANSI name, and reads them through a
 * TFileStream.
 */
#include "vcl/core/WholeFile.h"

#include "platform/FileSystem.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/FileStream.h"
#include "vcl/core/Format.h"
#include "vcl/core/RtlConsts.h"

#include <sys/stat.h>

TWholeFileWriter::TWholeFileWriter(const String& FileName) : fileName_(FileName) {
    const std::string path = utf8FromAnsi(FileName);
    struct stat info;
    // A failed stat passes, since the file may not exist yet. Read-only means that no write bit is
    // set for owner, group or others: mode 0444 is refused, 0644 goes on.
    if (::stat(path.c_str(), &info) == 0 &&
        (S_ISDIR(info.st_mode) || (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)) {
        throw EFCreateError(Format(SFCreateError, {FileName}));
    }
    try {
        file_ = std::make_unique<platform::AtomicFile>(path);
    } catch (const platform::FileSystemError&) {
        throw EFCreateError(Format(SFCreateError, {FileName}));
    }
}

// Defaulted here because unique_ptr needs the complete AtomicFile to delete it, and the header
// only declares that class.
TWholeFileWriter::~TWholeFileWriter() = default;

void TWholeFileWriter::Write(const void* Data, size_t Size) {
    try {
        file_->write(Data, Size);
    } catch (const platform::FileSystemError&) {
        throw EFCreateError(Format(SFCreateError, {fileName_}));
    }
}

void TWholeFileWriter::Commit() {
    try {
        file_->commit();
    } catch (const platform::FileSystemError&) {
        throw EFCreateError(Format(SFCreateError, {fileName_}));
    }
}

void writeWholeFile(const String& FileName, std::string_view bytes) {
    TWholeFileWriter file(FileName);
    file.Write(bytes);
    file.Commit();
}

String readWholeFile(const String& FileName) {
    TFileStream stream(FileName, fmOpenRead | fmShareDenyWrite);
    return stream.readBytes(stream.Size());
}
