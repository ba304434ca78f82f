#pragma once

#include "data/StreamUtils.h"
#include "vcl/core/Stream.h"

#include <memory>
#include <vector>

/**
 * A stream that gathers what is written into a block of bytes. The record and list encoders
 * append their codes to Bytes directly instead of making a stream call for each, and put the
 * size of a nested record in front of it once it is written. Written at any other position,
 * it behaves as a memory stream.
 */
class TByteSinkStream : public TStream {
    VCL_CLASS(TByteSinkStream, TStream)
public:
    TByteSinkStream() = default;

    Int64 Read(void* Buffer, Int64 Count) override;
    Int64 Write(const void* Buffer, Int64 Count) override;
    Int64 Seek(Int64 Offset, TSeekOrigin Origin) override;
    Int64 Size() override { return static_cast<Int64>(bytes_.size()); }
    void SetSize(Int64 NewSize) override;

    /** The bytes written. Appending to them directly needs the position at the end. */
    TByteBuffer& Bytes() { return bytes_; }
    const void* Memory() const { return bytes_.data(); }
    bool AtEnd() const { return position_ < 0; }
    /** Empties the block; a block grown very large gives its memory back. */
    void Reset();
    /** Empties the block and gives its memory back. */
    void Clear();

private:
    TByteBuffer bytes_;
    /** -1 while the position follows the end, as it does for every encoder. */
    Int64 position_ = -1;
};

/**
 * Lends the encoders a sink for writing into Stream: Stream itself when it is a sink whose
 * position is at its end (a nested record writes into its owner's sink), else a fresh sink
 * whose bytes go to Stream in one write once Encode is done. Encode gets the sink.
 */
template <class EncodeFunction>
void encodeThroughSink(TStream* Stream, EncodeFunction&& Encode);

/**
 * Appends to the sink the bytes WritePayload appends, preceded by their count as a VarInt:
 * the payload is written first and moved up by the count's extra bytes once its length is
 * known.
 */
template <class WriteFunction>
void writeCountedPayload(TByteSinkStream& Sink, WriteFunction&& WritePayload);

// ---- implementation of the templates ----

namespace detail {
/** The sink lent last and not yet given back, or null. */
extern thread_local constinit TByteSinkStream* innermostSink;
inline TByteSinkStream* activeSink() {
    return innermostSink;
}
/**
 * Lends a sink for the life of the scope: Own when given (a sink the caller made), else one
 * from a small pool, one per nesting level.
 */
class SinkScope {
public:
    explicit SinkScope(TByteSinkStream* Own = nullptr);
    ~SinkScope();
    SinkScope(const SinkScope&) = delete;
    SinkScope& operator=(const SinkScope&) = delete;
    TByteSinkStream& sink() { return *sink_; }

private:
    TByteSinkStream* sink_;
    TByteSinkStream* outer_;
    bool pooled_;
};
void finishCountedPayload(TByteBuffer& Bytes, size_t Start);
} // namespace detail

template <class EncodeFunction>
void encodeThroughSink(TStream* Stream, EncodeFunction&& Encode) {
    TByteSinkStream* active = detail::activeSink();
    if (Stream == active && active->AtEnd()) {
        Encode(*active);
        return;
    }
    if (auto* own = dynamic_cast<TByteSinkStream*>(Stream); own != nullptr && own->AtEnd()) {
        detail::SinkScope scope(own);
        Encode(*own);
        return;
    }
    detail::SinkScope scope;
    Encode(scope.sink());
    const TByteBuffer& bytes = scope.sink().Bytes();
    Stream->WriteBuffer(bytes.data(), static_cast<Int64>(bytes.size()));
}

template <class WriteFunction>
void writeCountedPayload(TByteSinkStream& Sink, WriteFunction&& WritePayload) {
    TByteBuffer& bytes = Sink.Bytes();
    const size_t start = bytes.size();
    *bytes.grow(1) = 0;
    WritePayload();
    // Most payloads are short: their count takes the one byte kept for it.
    const size_t length = bytes.size() - start - 1;
    if (length < 0x80) {
        bytes.data()[start] = static_cast<Byte>(length);
    } else {
        detail::finishCountedPayload(bytes, start);
    }
}
