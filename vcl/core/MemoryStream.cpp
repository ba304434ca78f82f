/*
 * Streams over a block of memory: reading and seeking need just a pointer, a size and a position,
 * whoever owns the bytes. TMemoryStream keeps its bytes in a vector, and SetSize and Clear pass
 * the base class the new pointer and size whenever that vector changes. Writing past the end and
 * loading both grow the block through SetSize before they copy.
 */
#include "vcl/core/MemoryStream.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/FileStream.h"
#include "vcl/core/RtlConsts.h"
#include "vcl/core/WholeFile.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

VCL_PUBLISH(TCustomMemoryStream, "Classes") {}
VCL_PUBLISH(TMemoryStream, "Classes") {}
VCL_PUBLISH(TBytesStream, "Classes") {}

Int64 TCustomMemoryStream::Read(void* Buffer, Int64 Count) {
    if (position_ < 0 || Count <= 0) {
        return 0;
    }
    // With size 10 and position 8, a Count of 5 yields 2; at position 12 the difference is -2 and
    // nothing is read.
    const Int64 n = std::min(Count, size_ - position_);
    if (n <= 0) {
        return 0;
    }
    std::memcpy(Buffer, static_cast<Byte*>(memory_) + position_, static_cast<size_t>(n));
    position_ += n;
    return n;
}

// The position is not range-checked; Read and Write return 0 while it is negative.
Int64 TCustomMemoryStream::Seek(Int64 Offset, TSeekOrigin Origin) {
    switch (Origin) {
    case soBeginning:
        position_ = Offset;
        break;
    case soCurrent:
        position_ += Offset;
        break;
    case soEnd:
        position_ = size_ + Offset;
        break;
    }
    return position_;
}

void TCustomMemoryStream::SetPointer(void* Ptr, Int64 Size) {
    memory_ = Ptr;
    size_ = Size;
}

void TCustomMemoryStream::SaveToStream(TStream* Stream) {
    Stream->WriteBuffer(memory_, size_);
}

void TCustomMemoryStream::SaveToFile(const String& FileName) {
    writeWholeFile(FileName,
                   std::string_view(static_cast<const char*>(memory_), static_cast<size_t>(size_)));
}

Int64 TMemoryStream::Write(const void* Buffer, Int64 Count) {
    if (position_ < 0 || Count <= 0) {
        return 0;
    }
    // With size 4 and position 10, writing 2 bytes sets the size to 12: resize zeroes bytes 4 to
    // 9, then the copy fills 10 and 11.
    const Int64 end = position_ + Count;
    if (end > Size()) {
        SetSize(end);
    }
    std::memcpy(block_.data() + position_, Buffer, static_cast<size_t>(Count));
    position_ = end;
    return Count;
}

void TMemoryStream::setCapacity(Int64 capacity) {
    // Grows in steps of 8 KB, so many small writes stay cheap.
    constexpr Int64 delta = 0x2000;
    // The mask needs delta to be a power of two: 1 gives 8192, 8193 gives 16384.
    const Int64 rounded = (capacity + delta - 1) & ~(delta - 1);
    try {
        if (rounded > static_cast<Int64>(block_.capacity())) {
            block_.reserve(static_cast<size_t>(std::max(rounded, Int64(block_.capacity()) * 2)));
        }
    } catch (const std::bad_alloc&) {
        throw EStreamError(SMemoryStreamError);
    } catch (const std::length_error&) {
        throw EStreamError(SMemoryStreamError);
    }
}

void TMemoryStream::SetSize(Int64 NewSize) {
    if (NewSize < 0) {
        NewSize = 0;
    }
    setCapacity(NewSize);
    block_.resize(static_cast<size_t>(NewSize), 0);
    // Reserving or resizing may have moved the block, so the base class needs its address again.
    SetPointer(block_.data(), NewSize);
    if (position_ > NewSize) {
        position_ = NewSize;
    }
}

void TMemoryStream::Clear() {
    block_.clear();
    block_.shrink_to_fit();
    SetPointer(nullptr, 0);
    position_ = 0;
}

void TMemoryStream::LoadFromStream(TStream* Stream) {
    // The source is copied from its start, whatever its position was.
    Stream->SetPosition(0);
    const Int64 count = Stream->Size();
    SetSize(count);
    if (count != 0) {
        Stream->ReadBuffer(block_.data(), count);
    }
    position_ = 0;
}

void TMemoryStream::LoadFromFile(const String& FileName) {
    TFileStream stream(FileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(&stream);
}
