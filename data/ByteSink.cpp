/*
 * Implements a growing byte stream and the lending of such streams to nested encoders. While the
 * position is the marker -1, writes append and the position follows the end; any other position
 * behaves as in a memory stream. Scopes lend either the caller's sink or a pooled one, and must
 * end in the reverse order of their start, because the pool is handed out as a stack.
 */
#include "data/ByteSink.h"

#include "data/StreamUtils.h"
#include "vcl/core/ClassBuilder.h"

#include <algorithm>
#include <cstring>

VCL_PUBLISH(TByteSinkStream, "ByteSink") {}

Int64 TByteSinkStream::Read(void* Buffer, Int64 Count) {
    const Int64 position = AtEnd() ? Size() : position_;
    const Int64 n = std::min(Count, Size() - position);
    if (n <= 0) {
        return 0;
    }
    std::memcpy(Buffer, bytes_.data() + position, static_cast<size_t>(n));
    position_ = position + n;
    return n;
}

Int64 TByteSinkStream::Write(const void* Buffer, Int64 Count) {
    if (Count <= 0) {
        return 0;
    }
    if (AtEnd()) {
        std::memcpy(bytes_.grow(static_cast<size_t>(Count)), Buffer, static_cast<size_t>(Count));
        return Count;
    }
    const Int64 end = position_ + Count;
    if (end > Size()) {
        // A position past the end leaves a gap that must not hold stray bytes: with 4 bytes held,
        // writing 3 at position 10 grows the block to 13 and bytes 4 to 9 stay zero.
        std::memset(bytes_.grow(static_cast<size_t>(end - Size())), 0,
                    static_cast<size_t>(end - Size()));
    }
    std::memcpy(bytes_.data() + position_, Buffer, static_cast<size_t>(Count));
    position_ = end;
    return Count;
}

Int64 TByteSinkStream::Seek(Int64 Offset, TSeekOrigin Origin) {
    const Int64 current = AtEnd() ? Size() : position_;
    Int64 target = current;
    switch (Origin) {
    case soBeginning:
        target = Offset;
        break;
    case soCurrent:
        target = current + Offset;
        break;
    case soEnd:
        target = Size() + Offset;
        break;
    }
    if (target < 0) {
        return -1;
    }
    // Landing exactly on the end restores the marker, so direct appending is allowed again; a
    // target beyond the end is kept as it is.
    position_ = target == Size() ? -1 : target;
    return target;
}

void TByteSinkStream::SetSize(Int64 NewSize) {
    const Int64 position = AtEnd() ? Size() : position_;
    const size_t size = static_cast<size_t>(std::max<Int64>(NewSize, 0));
    if (size > bytes_.size()) {
        const size_t more = size - bytes_.size();
        std::memset(bytes_.grow(more), 0, more);
    } else {
        bytes_.shrinkBy(bytes_.size() - size);
    }
    position_ = position >= Size() ? -1 : position;
}

void TByteSinkStream::Clear() {
    bytes_.release();
    position_ = -1;
}

void TByteSinkStream::Reset() {
    // Small blocks are kept for the next record; a database's worth is let go.
    constexpr size_t keptCapacity = size_t{1} << 20;
    if (bytes_.capacity() > keptCapacity) {
        bytes_.release();
    }
    bytes_.clear();
    position_ = -1;
}

namespace {

/** The pool, and the sinks lent, innermost last. */
thread_local std::vector<std::unique_ptr<TByteSinkStream>> pooledSinks;
// Pool and depth are per thread, so lending needs no lock.
thread_local size_t pooledSinksLent = 0;

} // namespace

thread_local constinit TByteSinkStream* detail::innermostSink = nullptr;

detail::SinkScope::SinkScope(TByteSinkStream* Own)
    : sink_(Own), outer_(detail::innermostSink), pooled_(Own == nullptr) {
    if (pooled_) {
        if (pooledSinksLent == pooledSinks.size()) {
            pooledSinks.push_back(std::make_unique<TByteSinkStream>());
        }
        // The pool holds pointers, so sinks already lent stay where they are when it grows.
        sink_ = pooledSinks[pooledSinksLent++].get();
        sink_->Reset();
    }
    innermostSink = sink_;
}

detail::SinkScope::~SinkScope() {
    innermostSink = outer_;
    if (pooled_) {
        sink_->Reset();
        --pooledSinksLent;
    }
}

void detail::finishCountedPayload(TByteBuffer& Bytes, size_t Start) {
    const size_t length = Bytes.size() - Start - 1;
    const int extra = varIntLength(static_cast<Cardinal>(length)) - 1;
    if (extra > 0) {
        // A payload of 200 bytes needs a two-byte count, so it moves up by one byte behind the
        // byte reserved at Start.
        Bytes.insertGap(Start + 1, static_cast<size_t>(extra));
    }
    putVarInt(Bytes.data() + Start, static_cast<Cardinal>(length));
}
