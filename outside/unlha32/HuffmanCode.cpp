/*
 * Builds length-limited canonical Huffman codes for packing and decodes them for unpacking. On the
 * packing side buildCodeLengths turns frequencies into lengths and buildCodes turns those into
 * codes. HuffmanTable needs just the lengths, because canonical codes follow from them: assign
 * fills a table for the short codes and a sorted symbol list that decodeLong searches for the
 * rest.
 */
#include "outside/unlha32/HuffmanCode.h"

#include <queue>

#include <algorithm>

namespace lha {

void buildCodeLengths(std::span<const uint32_t> frequencies, std::span<uint8_t> lengths) {
    std::fill(lengths.begin(), lengths.end(), 0);
    std::vector<uint16_t> used;
    for (size_t symbol = 0; symbol < frequencies.size(); ++symbol) {
        if (frequencies[symbol] != 0) {
            used.push_back(static_cast<uint16_t>(symbol));
        }
    }
    if (used.size() < 2) {
        return;
    }

    // Plain Huffman tree; leaves are 0..used-1, inner nodes follow.
    struct Node {
        uint64_t weight;
        int left;
        int right;
    };
    std::vector<Node> nodes;
    nodes.reserve(used.size() * 2);
    using Item = std::pair<uint64_t, int>; // weight, node; ties go to the older node
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> queue;
    for (const uint16_t symbol : used) {
        queue.emplace(frequencies[symbol], static_cast<int>(nodes.size()));
        nodes.push_back({frequencies[symbol], -1, -1});
    }
    while (queue.size() > 1) {
        const Item a = queue.top();
        queue.pop();
        const Item b = queue.top();
        queue.pop();
        queue.emplace(a.first + b.first, static_cast<int>(nodes.size()));
        nodes.push_back({a.first + b.first, a.second, b.second});
    }

    // Leaves per depth, the deep ones counted at the limit for now.
    std::array<uint32_t, kMaxCodeBits + 1> countOfLength{};
    std::vector<std::pair<int, int>> stack{{queue.top().second, 0}};
    while (!stack.empty()) {
        const auto [node, depth] = stack.back();
        stack.pop_back();
        // A walk with its own stack, as a lopsided tree can be nearly as deep as it has symbols.
        if (nodes[node].left < 0) {
            ++countOfLength[std::min(depth, kMaxCodeBits)];
        } else {
            stack.emplace_back(nodes[node].left, depth + 1);
            stack.emplace_back(nodes[node].right, depth + 1);
        }
    }
    // Cutting the deep leaves short made the code over-full: push shorter leaves down one
    // level at a time until the lengths again fill the code space exactly.
    uint64_t space = 0;
    // Measured in units of one 16-bit code: a code of length n takes 2^(16 - n) of the 65536
    // units.
    for (int length = 1; length <= kMaxCodeBits; ++length) {
        space += uint64_t(countOfLength[length]) << (kMaxCodeBits - length);
    }
    // Each round drops one 16-bit code and splits a shorter one into two codes one bit longer, so
    // the number of codes stays and the space shrinks by one. Example: depths 1 to 16 and twice 17
    // are cut to three codes of 16 and one each of 1 to 15, 65537 units; one round turns the 15
    // into two 16s, giving 65536.
    while (space > (uint64_t(1) << kMaxCodeBits)) {
        --countOfLength[kMaxCodeBits];
        for (int length = kMaxCodeBits - 1; length > 0; --length) {
            if (countOfLength[length] != 0) {
                --countOfLength[length];
                countOfLength[length + 1] += 2;
                break;
            }
        }
        --space;
    }

    // Longest codes to the rarest symbols.
    std::stable_sort(used.begin(), used.end(),
                     [&](uint16_t a, uint16_t b) { return frequencies[a] < frequencies[b]; });
    // Only the counts matter, not which leaf had which depth. Frequencies 5, 2, 1 get lengths 1,
    // 2, 2.
    size_t next = 0;
    for (int length = kMaxCodeBits; length > 0; --length) {
        for (uint32_t i = 0; i < countOfLength[length]; ++i) {
            lengths[used[next++]] = static_cast<uint8_t>(length);
        }
    }
}

// Lengths must not exceed kMaxCodeBits, and codes must be as long as lengths. Lengths 1, 2, 2 give
// start[1] = 0 and start[2] = 2, hence the codes 0, 10 and 11.
void buildCodes(std::span<const uint8_t> lengths, std::span<uint16_t> codes) {
    std::array<uint32_t, kMaxCodeBits + 2> start{};
    std::array<uint32_t, kMaxCodeBits + 1> countOfLength{};
    for (const uint8_t length : lengths) {
        ++countOfLength[length];
    }
    countOfLength[0] = 0;
    for (int length = 1; length <= kMaxCodeBits; ++length) {
        start[length + 1] = (start[length] + countOfLength[length]) << 1;
    }
    for (size_t symbol = 0; symbol < lengths.size(); ++symbol) {
        codes[symbol] = lengths[symbol] == 0 ? 0 : static_cast<uint16_t>(start[lengths[symbol]]++);
    }
}

// After false the table is partly overwritten and needs a successful assign or assignSingle before
// decoding.
bool HuffmanTable::assign(std::span<const uint8_t> lengths) {
    countOfLength_.fill(0);
    for (const uint8_t length : lengths) {
        if (length > kMaxCodeBits) {
            return false;
        }
        ++countOfLength_[length];
    }
    countOfLength_[0] = 0;
    int64_t left = 1;
    for (int length = 1; length <= kMaxCodeBits; ++length) {
        // left counts the codes of this length still free. Three codes of length 1 give 2 - 3 =
        // -1, too many.
        left = (left << 1) - countOfLength_[length];
        if (left < 0) {
            return false;
        }
    }

    std::array<uint32_t, kMaxCodeBits + 2> firstIndex{};
    for (int length = 1; length <= kMaxCodeBits; ++length) {
        firstIndex[length + 1] = firstIndex[length] + countOfLength_[length];
    }
    // Symbols sorted by length, then by value, which is the order of their codes.
    symbolsByCode_.assign(firstIndex[kMaxCodeBits + 1], 0);
    std::array<uint32_t, kMaxCodeBits + 2> nextIndex = firstIndex;
    for (size_t symbol = 0; symbol < lengths.size(); ++symbol) {
        if (lengths[symbol] != 0) {
            symbolsByCode_[nextIndex[lengths[symbol]]++] = static_cast<uint16_t>(symbol);
        }
    }

    // Slots that keep kLongCode belong to codes over 11 bits or to gaps; decodeLong tells them
    // apart.
    lookup_.fill(kLongCode);
    uint32_t code = 0;
    for (int length = 1; length <= kLookupBits; ++length) {
        for (uint32_t i = firstIndex[length]; i < firstIndex[length + 1]; ++i, ++code) {
            const uint32_t entry = uint32_t(symbolsByCode_[i]) << 8 | uint32_t(length);
            // A short code owns each slot that starts with it: code 10 fills the 512 slots from
            // 1024. An entry has at most 24 bits, so it cannot equal kLongCode.
            const uint32_t first = code << (kLookupBits - length);
            std::fill_n(lookup_.begin() + first, size_t(1) << (kLookupBits - length), entry);
        }
        code <<= 1;
    }
    return true;
}

void HuffmanTable::assignSingle(uint16_t symbol) {
    // Length 0 in each slot means that decode consumes nothing and does not reach decodeLong.
    lookup_.fill(uint32_t(symbol) << 8);
    countOfLength_.fill(0);
    symbolsByCode_.assign(1, symbol);
}

int HuffmanTable::decodeLong(uint32_t nextBits, int& length) const {
    // Canonical decoding one bit at a time: `code` is the code read so far, `first` the
    // first code of its length, `index` the position of that code among the symbols.
    uint32_t code = 0;
    uint32_t first = 0;
    uint32_t index = 0;
    for (int bits = 1; bits <= kMaxCodeBits; ++bits) {
        code |= (nextBits >> (16 - bits)) & 1;
        const uint32_t count = countOfLength_[bits];
        // code is never below first here, so the unsigned difference is the rank within this
        // length.
        if (code - first < count) {
            length = bits;
            return symbolsByCode_[index + code - first];
        }
        index += count;
        first = (first + count) << 1;
        code <<= 1;
    }
    // The bits fall into a gap; length is left unchanged.
    return -1;
}

} // namespace lha
