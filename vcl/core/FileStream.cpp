/*
 * Implements streams over POSIX file descriptors, which the stream object owns and closes. Read
 * and Write loop until the whole count is moved, so a smaller result tells the caller of an end of
 * file or an error; neither throws. TFileStream looks at the file with stat before opening it and
 * turns a failure into an exception that carries the file name.
 */
#include "vcl/core/FileStream.h"

#include "vcl/core/AnsiText.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/Format.h"
#include "vcl/core/RtlConsts.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

VCL_PUBLISH(THandleStream, "Classes") {}
VCL_PUBLISH(TFileStream, "Classes") {}

THandleStream::~THandleStream() {
    // A negative handle means that no descriptor was obtained, as when the TFileStream constructor
    // throws.
    if (handle_ >= 0) {
        ::close(handle_);
    }
}

Int64 THandleStream::Read(void* Buffer, Int64 Count) {
    Int64 done = 0;
    auto* bytes = static_cast<char*>(Buffer);
    while (done < Count) {
        const ssize_t n = ::read(handle_, bytes + done, static_cast<size_t>(Count - done));
        // A signal arrived before any byte was moved; this is no failure, so the call is repeated.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // Zero is the end of the file and a negative value an error; the bytes read before still
        // count.
        if (n <= 0) {
            break;
        }
        done += n;
    }
    return done;
}

Int64 THandleStream::Write(const void* Buffer, Int64 Count) {
    Int64 done = 0;
    const auto* bytes = static_cast<const char*>(Buffer);
    while (done < Count) {
        const ssize_t n = ::write(handle_, bytes + done, static_cast<size_t>(Count - done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        done += n;
    }
    return done;
}

Int64 THandleStream::Seek(Int64 Offset, TSeekOrigin Origin) {
    const int whence = Origin == soBeginning ? SEEK_SET : Origin == soCurrent ? SEEK_CUR : SEEK_END;
    // Gives the new position, or -1 when lseek fails.
    return ::lseek(handle_, Offset, whence);
}

Int64 THandleStream::Size() {
    struct stat info;
    if (::fstat(handle_, &info) != 0) {
        // Without file information, the size comes from the base class's method.
        return TStream::Size();
    }
    return info.st_size;
}

void THandleStream::SetSize(Int64 NewSize) {
    // ftruncate does not move the position, so this does; it has moved even if the truncation then
    // fails.
    Seek(NewSize, soBeginning);
    if (::ftruncate(handle_, NewSize) != 0) {
        throw EOSError(Format("System Error.  Code: %d.\r\n%s", {errno, std::strerror(errno)}));
    }
}

namespace {

bool isReadOnly(const struct stat& info) {
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

} // namespace

TFileStream::TFileStream(const String& FileName, Word Mode) : fileName_(FileName) {
    const std::string path = utf8FromAnsi(FileName);
    struct stat info;
    const bool exists = ::stat(path.c_str(), &info) == 0;
    // Compared as a whole before any masking, since the low two bits of fmCreate are 3, which is
    // none of the access modes.
    if (Mode == fmCreate) {
        // Checked here because a privileged process could open a read-only file for writing all
        // the same, and O_TRUNC would empty it.
        if (exists && (S_ISDIR(info.st_mode) || isReadOnly(info))) {
            throw EFCreateError(Format(SFCreateError, {FileName}));
        }
        handle_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (handle_ < 0) {
            throw EFCreateError(Format(SFCreateError, {FileName}));
        }
        return;
    }
    // Drops the share bits: fmOpenReadWrite with fmShareDenyNone is 0x42 and leaves 2.
    const int access = Mode & 3;
    int flags = O_CLOEXEC;
    if (access == fmOpenWrite) {
        flags |= O_WRONLY;
    } else if (access == fmOpenReadWrite) {
        flags |= O_RDWR;
    } else {
        flags |= O_RDONLY;
    }
    if (!exists || S_ISDIR(info.st_mode) || (access != fmOpenRead && isReadOnly(info))) {
        throw EFOpenError(Format(SFOpenError, {FileName}));
    }
    handle_ = ::open(path.c_str(), flags);
    if (handle_ < 0) {
        throw EFOpenError(Format(SFOpenError, {FileName}));
    }
}
