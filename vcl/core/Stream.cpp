/*
 * Builds the stream conveniences on the three primitives Read, Write and Seek that a concrete
 * stream supplies. ReadBuffer and WriteBuffer turn a short transfer into an exception, and the
 * fixed-size integer methods and CopyFrom go through them.
 */
#include "vcl/core/Stream.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/core/Endian.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/RtlConsts.h"

#include <algorithm>
#include <vector>

VCL_PUBLISH(TStream, "Classes") {}

TStream::~TStream() = default;

// Measures by seeking to the end, then returns to the saved position so that the caller's next
// read or write is unaffected.
Int64 TStream::Size() {
    const Int64 position = Seek(0, soCurrent);
    const Int64 size = Seek(0, soEnd);
    Seek(position, soBeginning);
    return size;
}

// Ignores the request unless a derived stream overrides it.
void TStream::SetSize(Int64) {}

// A short read raises after the available bytes have been consumed, so the position may have
// moved. A Count of 0 does not call Read at all.
void TStream::ReadBuffer(void* Buffer, Int64 Count) {
    if (Count != 0 && Read(Buffer, Count) != Count) {
        throw EReadError(SReadError);
    }
}

void TStream::WriteBuffer(const void* Buffer, Int64 Count) {
    if (Count != 0 && Write(Buffer, Count) != Count) {
        throw EWriteError(SWriteError);
    }
}

Int64 TStream::CopyFrom(TStream* Source, Int64 Count) {
    if (Count == 0) {
        Source->SetPosition(0);
        Count = Source->Size();
    }
    const Int64 result = Count;
    // Copies in blocks of at most 61440 bytes: 100000 bytes go as 61440 and then 38560. Blocks
    // copied before an error stay written.
    constexpr Int64 maxBufferSize = 0xF000;
    std::vector<Byte> buffer(static_cast<size_t>(std::min(Count, maxBufferSize)));
    while (Count > 0) {
        const Int64 n = std::min(Count, maxBufferSize);
        Source->ReadBuffer(buffer.data(), n);
        WriteBuffer(buffer.data(), n);
        Count -= n;
    }
    // Count has been run down to zero by now, so the total was saved beforehand.
    return result;
}

uint8_t TStream::readU8() {
    uint8_t value;
    ReadBuffer(&value, 1);
    return value;
}

uint16_t TStream::readU16() {
    uint8_t bytes[2];
    ReadBuffer(bytes, 2);
    // Assembling the value from bytes keeps the stream format the same whatever the machine's byte
    // order.
    return getU16le(bytes);
}

uint32_t TStream::readU32() {
    uint8_t bytes[4];
    ReadBuffer(bytes, 4);
    return getU32le(bytes);
}

uint64_t TStream::readU64() {
    uint8_t bytes[8];
    ReadBuffer(bytes, 8);
    return getU64le(bytes);
}

void TStream::writeU8(uint8_t value) {
    WriteBuffer(&value, 1);
}

void TStream::writeU16(uint16_t value) {
    uint8_t bytes[2];
    putU16le(bytes, value);
    WriteBuffer(bytes, 2);
}

void TStream::writeU32(uint32_t value) {
    uint8_t bytes[4];
    putU32le(bytes, value);
    WriteBuffer(bytes, 4);
}

void TStream::writeU64(uint64_t value) {
    uint8_t bytes[8];
    putU64le(bytes, value);
    WriteBuffer(bytes, 8);
}

String TStream::readBytes(Int64 Count) {
    if (Count < 0) {
        throw EReadError(SReadError);
    }
    // Grows with what is really there, so a corrupt length cannot ask for gigabytes.
    String bytes;
    // A Count of 100000 is read as 65536 and then 34464 bytes, and a short read stops the growth
    // at the current chunk.
    constexpr Int64 chunk = 1 << 16;
    while (static_cast<Int64>(bytes.size()) < Count) {
        const Int64 n = std::min(chunk, Count - static_cast<Int64>(bytes.size()));
        const size_t old = bytes.size();
        bytes.resize(old + static_cast<size_t>(n));
        if (Read(bytes.data() + old, n) != n) {
            throw EReadError(SReadError);
        }
    }
    return bytes;
}
