#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pavane {

/** A patch list that cannot be read; nothing of it was applied. */
class PatchListError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/** One entry: the bytes that go to an address. */
struct PatchEntry {
    uint32_t Address = 0;
    std::string Bytes;

    bool operator==(const PatchEntry&) const = default;
};

/**
 * The patch-list text: address, bytes, address, bytes, ... separated by commas; addresses in
 * hexadecimal, bytes as two hexadecimal digits each (an odd last digit is dropped). A last
 * address without a bytes field is ignored.
 */
std::vector<PatchEntry> ParsePatchList(std::string_view List);
/** The text of entries: upper-case digits, addresses without leading zeros. */
std::string FormatPatchList(const std::vector<PatchEntry>& Entries);

/**
 * A table of bytes at a nominal address (the player's code area). Bytes are read and written
 * one at a time as atomics, since another thread may read them meanwhile.
 */
class CodeAreaView {
public:
    CodeAreaView(uint8_t* Bytes, uint32_t Address, uint32_t Size)
        : bytes_(Bytes), address_(Address), size_(Size) {}

    uint32_t address() const { return address_; }
    uint32_t size() const { return size_; }
    /** Whether Count bytes from Address lie inside the table. */
    bool holds(uint32_t Address, size_t Count) const;
    uint8_t at(uint32_t Offset) const;
    void set(uint32_t Offset, uint8_t Value);
    /** A copy of the whole table. */
    std::string snapshot() const;

private:
    uint8_t* bytes_;
    uint32_t address_;
    uint32_t size_;
};

/**
 * Writes every entry of List into Area and answers the revert list: the entries' addresses
 * with the bytes they replaced, in the same order. An entry that reaches outside the table is
 * not written and not listed (PatchListError when the list cannot be read).
 */
std::string ApplyPatchList(std::string_view List, CodeAreaView Area);

/**
 * What changed between Snapshot (a copy of the table) and the table now, as a patch list:
 * one entry per run of differing bytes, with the bytes of now, or of the snapshot when
 * Reverse is set.
 */
std::string CapturePatchList(std::string_view Snapshot, const CodeAreaView& Area, bool Reverse);

} // namespace pavane
