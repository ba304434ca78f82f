/*
 * Reads and writes integers of variable length, and strings preceded by their byte count, both on
 * streams and on blocks of memory. An integer is cut into groups of seven bits, highest group
 * first, and a set top bit says that another byte follows. The writers share varIntLength and
 * putVarInt, so both produce the same bytes. Reads that run out of data throw EReadError.
 */
#include "data/StreamUtils.h"

#include "vcl/core/Exceptions.h"
#include "vcl/core/MemoryStream.h"
#include "vcl/core/RtlConsts.h"

#include <bit>
#include <cstring>
#include <typeinfo>

Cardinal ReadVarInt(TStream* Stream) {
    // No limit on the number of bytes: the value keeps its low 32 bits.
    Cardinal value = 0;
    Byte b;
    do {
        if (Stream->Read(&b, 1) != 1) {
            throw EReadError(SReadError);
        }
        // The bytes 0x82 0x2C give 2, then 2 * 128 + 44 = 300.
        value = (value << 7) | (b & 0x7F);
    } while ((b & 0x80) != 0);
    return value;
}

void ReadVarString(TStream* Stream, String& S) {
    const Cardinal length = ReadVarInt(Stream);
    // The length comes from the data, so it is checked before a string of up to 4 GB is asked for.
    requireBytesLeft(Stream, length);
    S = Stream->readBytes(length);
}

// 127 has 7 bits and takes one byte, 128 has 8 and takes two, and a full 32-bit value takes (32 +
// 6) / 7 = 5.
int varIntLength(Cardinal Value) {
    // Seven bits a group; 0 takes one group too.
    return std::max(1, (static_cast<int>(std::bit_width(Value)) + 6) / 7);
}

int putVarInt(Byte* Out, Cardinal Value) {
    const int count = varIntLength(Value);
    for (int group = count - 1; group >= 1; --group) {
        *Out++ = static_cast<Byte>(((Value >> (7 * group)) & 0x7F) | 0x80);
    }
    *Out = static_cast<Byte>(Value & 0x7F);
    return count;
}

void WriteVarInt(TStream* Stream, Cardinal Value, Boolean WithCount) {
    // One count byte plus at most five bytes of value.
    Byte bytes[6];
    int n = 0;
    if (WithCount) {
        bytes[n++] = static_cast<Byte>(varIntLength(Value));
    }
    n += putVarInt(bytes + n, Value);
    Stream->WriteBuffer(bytes, n);
}

void WriteVarString(TStream* Stream, const String& S) {
    WriteVarInt(Stream, static_cast<Cardinal>(S.size()));
    Stream->writeBytes(S);
}

Int64 bytesLeft(TStream* Stream) {
    // A position beyond the end counts as nothing left, not as a negative amount.
    const Int64 left = Stream->Size() - Stream->Position();
    return left > 0 ? left : 0;
}

void requireBytesLeft(TStream* Stream, Int64 Count) {
    if (Count < 0 || Count > bytesLeft(Stream)) {
        throw EReadError(SReadError);
    }
}

// ---- TByteReader ----

Cardinal TByteReader::readLongVarInt() {
    Cardinal value = 0;
    Byte b;
    do {
        if (at_ == end_) {
            throw EReadError(SReadError);
        }
        b = *at_++;
        value = (value << 7) | (b & 0x7F);
    } while ((b & 0x80) != 0);
    return value;
}

void TByteReader::ReadVarString(String& S) {
    const Cardinal length = ReadVarInt();
    // Take throws before S is touched, so a failed read leaves the string as it was.
    const Byte* bytes = Take(length);
    S.assign(reinterpret_cast<const char*>(bytes), length);
}

void TByteReader::throwReadError() {
    throw EReadError(SReadError);
}

// The pointer leads into the reader's own block and is good only as long as that block is.
// Comparing with Left() first means at_ never passes the end.
const Byte* TByteReader::Take(size_t Count) {
    if (Count > Left()) {
        throw EReadError(SReadError);
    }
    const Byte* bytes = at_;
    at_ += Count;
    return bytes;
}

// ---- TByteBuffer ----

void TByteBuffer::enlarge(size_t Count) {
    // Doubling keeps repeated small appends cheap: an empty buffer asked for 10 bytes gets 256, a
    // full one of 256 then gets 512.
    reserve(std::max(size_ + Count, std::max<size_t>(2 * capacity_, 256)));
}

void TByteBuffer::reserve(size_t Capacity) {
    if (Capacity <= capacity_) {
        return;
    }
    // The result is checked before data_ changes, since a failed realloc leaves the old block
    // valid. A successful one may move it, so earlier pointers into the buffer go stale.
    auto* block = static_cast<Byte*>(std::realloc(data_, Capacity));
    if (block == nullptr) {
        throw EStreamError(SMemoryStreamError);
    }
    data_ = block;
    capacity_ = Capacity;
}

void TByteBuffer::insertGap(size_t Offset, size_t Count) {
    const size_t tail = size_ - Offset;
    grow(Count);
    // The ranges may overlap, hence memmove: with 10 bytes, offset 4 and a gap of 2, six bytes
    // move from 4 to 6. The gap keeps its old contents until the caller fills it.
    std::memmove(data_ + Offset + Count, data_ + Offset, tail);
}

void TByteBuffer::release() {
    std::free(data_);
    data_ = nullptr;
    size_ = 0;
    capacity_ = 0;
}

// ---- TByteWriter ----

void TByteWriter::writeLongVarInt(Cardinal Value, Boolean WithCount) {
    // Room for the longest form is taken first and the unused part given back: 300 with its count
    // uses 3 bytes and returns 3.
    Byte* at = out_.grow(6);
    int n = 0;
    if (WithCount) {
        at[n++] = static_cast<Byte>(varIntLength(Value));
    }
    n += putVarInt(at + n, Value);
    out_.shrinkBy(static_cast<size_t>(6 - n));
}

// ---- readInMemory ----

detail::StreamBytes detail::memoryBytesOf(TStream* Stream) {
    // Static, so that the address lent for an empty range outlives the call.
    static const Byte none = 0;
    StreamBytes bytes;
    bytes.Start = Stream->Position();
    // The streams the decoders hand each other are known without a search of the classes.
    TCustomMemoryStream* memory = nullptr;
    // typeid matches these exact classes only; classes derived from them go through the
    // dynamic_cast.
    if (typeid(*Stream) == typeid(TBytesStream) || typeid(*Stream) == typeid(TMemoryStream)) {
        memory = static_cast<TCustomMemoryStream*>(Stream);
    } else {
        memory = dynamic_cast<TCustomMemoryStream*>(Stream);
    }
    if (memory != nullptr) {
        const Int64 size = memory->Size();
        // A stream positioned outside its block lends no bytes, and keeps its position.
        bytes.Data = &none;
        if (bytes.Start >= 0 && bytes.Start < size) {
            // The bytes are lent, not copied, and the stream's position is not advanced.
            bytes.Data = static_cast<const Byte*>(memory->Memory()) + bytes.Start;
            bytes.Size = static_cast<size_t>(size - bytes.Start);
        }
    }
    return bytes;
}
