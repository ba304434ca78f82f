#pragma once

// Constants of the static-Huffman LZSS formats -lh4- to -lh7-, shared by the encoder
// and the decoder.
namespace lha::format {

constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 256;
/** Literal bytes 0..255, then match lengths kMinMatch..kMaxMatch. */
constexpr int kCodeSymbols = 256 + kMaxMatch - kMinMatch + 1; // 510
constexpr int kCodeCountBits = 9;
/** Symbols of the table that codes the code lengths: three zero-run forms, lengths 1..16. */
constexpr int kLengthSymbols = 19;
constexpr int kLengthCountBits = 5;
/** After this many lengths of the length table, two bits skip up to three zero lengths. */
constexpr int kLengthSkipAfter = 3;

/** Position symbols and the bits of their count for a dictionary of 2^dictionaryBits. */
constexpr int positionSymbols(int dictionaryBits) {
    return dictionaryBits <= 13 ? 14 : dictionaryBits == 16 ? 17 : 16;
}
constexpr int positionCountBits(int dictionaryBits) {
    return dictionaryBits <= 13 ? 4 : 5;
}

} // namespace lha::format
