/*
 * Converts between hex text and raw bytes for tests; malformed hex throws std::invalid_argument,
 * so a typo can't pass as data.
 */
#include "DataTestSupport.h"

#include <stdexcept>

namespace {

int nibble(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    throw std::invalid_argument(std::string("not a hex digit: ") + c);
}

} // namespace

std::string hexBytes(std::string_view hex) {
    std::string bytes;
    // Holds the first digit of a pair, with -1 for none because 0 is a valid digit. For "8F" it
    // keeps 8, then 8 * 16 + 15 gives 143.
    int high = -1;
    for (char c : hex) {
        if (c == ' ') {
            continue;
        }
        if (high < 0) {
            high = nibble(c);
        } else {
            bytes.push_back(static_cast<char>(high * 16 + nibble(c)));
            high = -1;
        }
    }
    if (high >= 0) {
        throw std::invalid_argument("odd number of hex digits");
    }
    return bytes;
}

std::string toHex(std::string_view bytes) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    // Unsigned, so bytes from 0x80 up don't turn into negative indexes.
    for (unsigned char b : bytes) {
        if (!text.empty()) {
            text.push_back(' ');
        }
        text.push_back(digits[b >> 4]);
        text.push_back(digits[b & 15]);
    }
    return text;
}
