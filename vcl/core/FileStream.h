#pragma once

#include "vcl/core/Stream.h"

// Open modes: one access mode, optionally or-ed with a share mode (kept for the callers;
// files are not locked against other processes here).
inline constexpr Word fmCreate = 0xFFFF;
inline constexpr Word fmOpenRead = 0x0000;
inline constexpr Word fmOpenWrite = 0x0001;
inline constexpr Word fmOpenReadWrite = 0x0002;
inline constexpr Word fmShareCompat = 0x0000;
inline constexpr Word fmShareExclusive = 0x0010;
inline constexpr Word fmShareDenyWrite = 0x0020;
inline constexpr Word fmShareDenyRead = 0x0030;
inline constexpr Word fmShareDenyNone = 0x0040;

/** A stream over an open file descriptor, which it closes. */
class THandleStream : public TStream {
    VCL_CLASS(THandleStream, TStream)
public:
    explicit THandleStream(int AHandle) : handle_(AHandle) {}
    ~THandleStream() override;

    Int64 Read(void* Buffer, Int64 Count) override;
    Int64 Write(const void* Buffer, Int64 Count) override;
    Int64 Seek(Int64 Offset, TSeekOrigin Origin) override;
    Int64 Size() override;
    /** Cuts or extends the file; the position moves to NewSize. */
    void SetSize(Int64 NewSize) override;

    int Handle() const { return handle_; }

protected:
    THandleStream() = default;
    int handle_ = -1;
};

/**
 * A file as a stream. FileName is an ANSI path. fmCreate creates or empties the file
 * and raises EFCreateError "Cannot create file <name>" when it cannot; the open modes
 * raise EFOpenError "Cannot open file <name>" for a missing file. A folder, or a
 * read-only file opened for writing, fails with the same errors.
 */
class TFileStream : public THandleStream {
    VCL_CLASS(TFileStream, THandleStream)
public:
    TFileStream(const String& FileName, Word Mode);

    const String& FileName() const { return fileName_; }

private:
    String fileName_;
};
