#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace lha {

/**
 * Compresses a stream in the -lh5- format: LZSS over an 8 KB window (hash chains with
 * one step of lazy matching), coded in blocks with static Huffman tables.
 */
class Lh5Encoder {
public:
    using Sink = std::function<void(const uint8_t* data, size_t size)>;

    /** `sink` receives the packed bytes as whole blocks are done. */
    explicit Lh5Encoder(Sink sink);
    ~Lh5Encoder();
    Lh5Encoder(const Lh5Encoder&) = delete;
    Lh5Encoder& operator=(const Lh5Encoder&) = delete;

    void write(const uint8_t* data, size_t size);
    /** Codes what is left and pads the last byte with zero bits. */
    void finish();
    /** Packed bytes handed to the sink so far. */
    uint64_t packedSize() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

/** The whole of `data` packed in the -lh5- format. */
std::vector<uint8_t> lh5Compress(std::span<const uint8_t> data);

} // namespace lha
