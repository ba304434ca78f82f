#pragma once

#include "vcl/core/Stream.h"

#include <vector>

/**
 * A stream over a block of memory. The position may be set past the end; reading
 * there gives nothing, and writing there (TMemoryStream) fills the gap with zeros.
 */
class TCustomMemoryStream : public TStream {
    VCL_CLASS(TCustomMemoryStream, TStream)
public:
    Int64 Read(void* Buffer, Int64 Count) override;
    Int64 Seek(Int64 Offset, TSeekOrigin Origin) override;
    Int64 Size() override { return size_; }

    /** The bytes of the stream; valid until the stream grows or is cleared. */
    void* Memory() const { return memory_; }

    void SaveToStream(TStream* Stream);
    /** Writes the whole stream to the file (replaced atomically); EFCreateError on failure. */
    void SaveToFile(const String& FileName);

protected:
    /** Points the stream at memory it does not own (a read-only view until replaced). */
    void SetPointer(void* Ptr, Int64 Size);
    Int64 position_ = 0;

private:
    void* memory_ = nullptr;
    Int64 size_ = 0;
};

/** A memory stream that owns and grows its block. */
class TMemoryStream : public TCustomMemoryStream {
    VCL_CLASS(TMemoryStream, TCustomMemoryStream)
public:
    TMemoryStream() = default;

    Int64 Write(const void* Buffer, Int64 Count) override;
    void SetSize(Int64 NewSize) override;

    void Clear();
    void LoadFromStream(TStream* Stream);
    /** Reads the whole file; EFOpenError when it cannot be opened. */
    void LoadFromFile(const String& FileName);

private:
    void setCapacity(Int64 capacity);
    std::vector<Byte> block_;
};

/** A read-only stream over bytes the caller keeps alive (a resource, a clipboard block). */
class TBytesStream : public TCustomMemoryStream {
    VCL_CLASS(TBytesStream, TCustomMemoryStream)
public:
    TBytesStream(const void* Data, Int64 Size) { SetPointer(const_cast<void*>(Data), Size); }
    Int64 Write(const void*, Int64) override { return 0; }
};
