#pragma once

#include "vcl/core/Stream.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <vector>

// The integer and string codes of every project file: unsigned variable-length integers
// (7 bits a byte, most significant group first, bit 7 set on every byte but the last) and
// strings as a VarInt byte count followed by the bytes, never converted. Reading past the
// end of the stream raises EReadError "Stream read error".

/** Reads one VarInt; a value longer than 32 bits wraps, as the files' readers do. */
Cardinal ReadVarInt(TStream* Stream);
/** Reads a VarString into S. A count beyond the bytes left raises before anything is allocated. */
void ReadVarString(TStream* Stream, String& S);
/**
 * Writes Value in the fewest 7-bit groups (a negative Integer passed as its bit pattern
 * takes five bytes). With WithCount a byte holding the number of groups comes first, so a
 * kind-0 chunk writes its size and payload in one call.
 */
void WriteVarInt(TStream* Stream, Cardinal Value, Boolean WithCount = false);
void WriteVarString(TStream* Stream, const String& S);

/** The number of bytes WriteVarInt writes for Value (without the count byte). */
int varIntLength(Cardinal Value);
/** The bytes between the stream's position and its end; 0 when the position is past it. */
Int64 bytesLeft(TStream* Stream);
/**
 * Raises the stream read error unless at least Count bytes are left: every count or size
 * taken from a file is checked so before it sizes an allocation.
 */
void requireBytesLeft(TStream* Stream, Int64 Count);

/**
 * The same codes read straight from bytes in memory, for the decoders of whole records and
 * lists, which would otherwise make a stream call for every byte. Running past the end
 * raises the stream read error, as the stream routines do.
 */
class TByteReader {
public:
    TByteReader(const Byte* Data, size_t Size) : begin_(Data), at_(Data), end_(Data + Size) {}

    Cardinal ReadVarInt() {
        // One-byte values are by far the most common.
        if (at_ != end_ && (*at_ & 0x80) == 0) {
            return *at_++;
        }
        return readLongVarInt();
    }
    void ReadVarString(String& S);
    /** Raises unless Count bytes are left; a negative count raises too. */
    void RequireLeft(Int64 Count) const {
        if (Count < 0 || static_cast<uint64_t>(Count) > Left()) {
            throwReadError();
        }
    }
    /** The next Count bytes, passed over; raises unless they are there. */
    const Byte* Take(size_t Count);

    size_t Left() const { return static_cast<size_t>(end_ - at_); }
    bool AtEnd() const { return at_ == end_; }
    const Byte* At() const { return at_; }
    size_t Consumed() const { return static_cast<size_t>(at_ - begin_); }
    /** Moves to Offset bytes from the start, which must not lie past the end. */
    void SetConsumed(size_t Offset) { at_ = begin_ + Offset; }

private:
    Cardinal readLongVarInt();
    [[noreturn]] static void throwReadError();

    const Byte* begin_;
    const Byte* at_;
    const Byte* end_;
};

/**
 * A growing block of bytes that the record encoders write into without a check per byte:
 * they take room first and fill it after.
 */
class TByteBuffer {
public:
    TByteBuffer() = default;
    TByteBuffer(const TByteBuffer&) = delete;
    TByteBuffer& operator=(const TByteBuffer&) = delete;
    ~TByteBuffer() { std::free(data_); }

    Byte* data() { return data_; }
    const Byte* data() const { return data_; }
    size_t size() const { return size_; }
    size_t capacity() const { return capacity_; }
    /** Count more bytes at the end, not yet written: the caller fills them. */
    Byte* grow(size_t Count) {
        if (capacity_ - size_ < Count) {
            enlarge(Count);
        }
        Byte* at = data_ + size_;
        size_ += Count;
        return at;
    }
    /** Gives back the last Count bytes taken. */
    void shrinkBy(size_t Count) { size_ -= Count; }
    /** Count bytes (not yet written) put in at Offset, moving what follows. */
    void insertGap(size_t Offset, size_t Count);
    void reserve(size_t Capacity);
    void clear() { size_ = 0; }
    /** Empty, giving the block back. */
    void release();

private:
    void enlarge(size_t Count);

    Byte* data_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
};

/** Count bytes from Data to At; most blocks of a record are a few bytes, copied without a call. */
inline void copyBytes(Byte* At, const void* Data, size_t Count) {
    if (Count <= 8) {
        const auto* from = static_cast<const Byte*>(Data);
        for (size_t i = 0; i < Count; ++i) {
            At[i] = from[i];
        }
    } else {
        std::memcpy(At, Data, Count);
    }
}

/** Appends the codes to a byte buffer. */
class TByteWriter {
public:
    explicit TByteWriter(TByteBuffer& Out) : out_(Out) {}

    void WriteVarInt(Cardinal Value, Boolean WithCount = false) {
        if (Value < 0x80) {
            if (WithCount) {
                Byte* at = out_.grow(2);
                at[0] = 1;
                at[1] = static_cast<Byte>(Value);
            } else {
                *out_.grow(1) = static_cast<Byte>(Value);
            }
            return;
        }
        writeLongVarInt(Value, WithCount);
    }
    void WriteVarString(const String& S) {
        WriteVarInt(static_cast<Cardinal>(S.size()));
        WriteBytes(S.data(), S.size());
    }
    void WriteBytes(const void* Data, size_t Count) { copyBytes(out_.grow(Count), Data, Count); }
    TByteBuffer& Bytes() { return out_; }

private:
    void writeLongVarInt(Cardinal Value, Boolean WithCount);

    TByteBuffer& out_;
};

/**
 * Reads one VarInt at At when it is there whole and in the form WriteVarInt gives its value
 * (the fewest groups, at most 32 bits); false, with At anywhere, otherwise. Byte blocks made
 * only of such codes read and write back unchanged.
 */
inline bool readCanonicalVarInt(const Byte*& At, const Byte* End, Cardinal& Value) {
    if (At == End) {
        return false;
    }
    const Byte first = *At++;
    if (first < 0x80) {
        Value = first;
        return true;
    }
    // A leading group of zeros is not the fewest groups; a fifth group holds 4 bits only.
    if (first == 0x80) {
        return false;
    }
    Cardinal value = first & 0x7F;
    for (int groups = 2;; ++groups) {
        if (At == End || groups > 5) {
            return false;
        }
        const Byte b = *At++;
        value = (value << 7) | (b & 0x7F);
        if (b < 0x80) {
            Value = value;
            return groups < 5 || first <= 0x8F;
        }
    }
}

inline bool skipCanonicalVarInt(const Byte*& At, const Byte* End) {
    Cardinal value;
    return readCanonicalVarInt(At, End, value);
}

/** Puts the VarInt of Value at Out (room for 5 bytes); answers the bytes written. */
int putVarInt(Byte* Out, Cardinal Value);

/** putVarInt for encoders writing through a pointer of their own: answers the byte after it. */
inline Byte* putVarIntAt(Byte* Out, Cardinal Value) {
    if (Value < 0x80) {
        *Out = static_cast<Byte>(Value);
        return Out + 1;
    }
    if (Value < 0x4000) {
        Out[0] = static_cast<Byte>((Value >> 7) | 0x80);
        Out[1] = static_cast<Byte>(Value & 0x7F);
        return Out + 2;
    }
    return Out + putVarInt(Out, Value);
}

/** putVarIntAt with the count of its bytes first, as WriteVarInt With Count writes it. */
inline Byte* putCountedVarIntAt(Byte* Out, Cardinal Value) {
    Byte* const end = putVarIntAt(Out + 1, Value);
    *Out = static_cast<Byte>(end - Out - 1);
    return end;
}

/** The most bytes a VarInt takes. */
constexpr size_t maxVarIntBytes = 5;

/**
 * Lends Read a reader over the bytes from the stream's position to its end, then moves the
 * stream's position past the bytes it took, also when Read raises. A memory stream lends its
 * own block; any other stream's remaining bytes are read into memory first.
 */
template <class ReadFunction>
void readInMemory(TStream* Stream, ReadFunction&& Read);

// ---- implementation of the template ----

namespace detail {
/** The remaining bytes of a memory stream, or null with the position for another stream. */
struct StreamBytes {
    const Byte* Data = nullptr;
    size_t Size = 0;
    Int64 Start = 0;
};
StreamBytes memoryBytesOf(TStream* Stream);
} // namespace detail

template <class ReadFunction>
void readInMemory(TStream* Stream, ReadFunction&& Read) {
    detail::StreamBytes bytes = detail::memoryBytesOf(Stream);
    String copy;
    if (bytes.Data == nullptr) {
        copy = Stream->readBytes(bytesLeft(Stream));
        bytes.Data = reinterpret_cast<const Byte*>(copy.data());
        bytes.Size = copy.size();
    }
    TByteReader reader(bytes.Data, bytes.Size);
    try {
        Read(reader);
    } catch (...) {
        Stream->SetPosition(bytes.Start + static_cast<Int64>(reader.Consumed()));
        throw;
    }
    Stream->SetPosition(bytes.Start + static_cast<Int64>(reader.Consumed()));
}
