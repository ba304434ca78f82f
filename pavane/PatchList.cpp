/*
 * Reads, writes, applies and captures patches as hexadecimal text. ParsePatchList turns the text
 * into entries and FormatPatchList turns entries back into text, so the list ApplyPatchList
 * returns has the same form as the one it takes. CodeAreaView pairs the byte table with its
 * nominal address; its at and set take offsets and check no range, so callers must ask holds first
 * or stay below size().
 */
#include "pavane/PatchList.h"

#include "platform/Trace.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>

namespace pavane {
namespace {

int hexDigit(char C) {
    if (C >= '0' && C <= '9') {
        return C - '0';
    }
    if (C >= 'A' && C <= 'F') {
        return C - 'A' + 10;
    }
    if (C >= 'a' && C <= 'f') {
        return C - 'a' + 10;
    }
    return -1;
}

uint32_t hexAddress(std::string_view Field) {
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(Field.data(), Field.data() + Field.size(), value, 16);
    // The whole field must be hexadecimal: "1G" stops at the G and is refused, as is a value
    // beyond 32 bits.
    if (Field.empty() || error != std::errc() || end != Field.data() + Field.size()) {
        throw PatchListError("patch list: \"" + std::string(Field) + "\" is no address");
    }
    return value;
}

std::string hexBytes(std::string_view Field) {
    std::string bytes;
    // Takes pairs only, so "90A" yields the single byte 90 and the last A is not even looked at.
    for (size_t i = 0; i + 1 < Field.size(); i += 2) {
        const int high = hexDigit(Field[i]);
        const int low = hexDigit(Field[i + 1]);
        if (high < 0 || low < 0) {
            throw PatchListError("patch list: \"" + std::string(Field) + "\" are no bytes");
        }
        bytes += char(high * 16 + low);
    }
    return bytes;
}

constexpr char upperDigits[] = "0123456789ABCDEF";

} // namespace

std::vector<PatchEntry> ParsePatchList(std::string_view List) {
    std::vector<PatchEntry> entries;
    size_t at = 0;
    while (at < List.size()) {
        const size_t comma = List.find(',', at);
        // A last field without a comma ends the list before it is read as an address.
        if (comma == std::string_view::npos) {
            break;
        }
        PatchEntry entry;
        entry.Address = hexAddress(List.substr(at, comma - at));
        at = comma + 1;
        size_t end = List.find(',', at);
        if (end == std::string_view::npos) {
            end = List.size();
        }
        entry.Bytes = hexBytes(List.substr(at, end - at));
        at = end + 1;
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::string FormatPatchList(const std::vector<PatchEntry>& Entries) {
    std::string list;
    for (const PatchEntry& entry : Entries) {
        if (!list.empty()) {
            list += ',';
        }
        // Eight digits are enough for 32 bits; to_chars writes no terminator, so end marks the
        // length.
        char address[9];
        const auto [end, error] =
            std::to_chars(address, address + sizeof address, entry.Address, 16);
        for (char* c = address; c != end; ++c) {
            list += char(std::toupper(static_cast<unsigned char>(*c)));
        }
        list += ',';
        for (const char byte : entry.Bytes) {
            // Goes through uint8_t, since a negative char would give a negative index.
            list += upperDigits[uint8_t(byte) >> 4];
            list += upperDigits[uint8_t(byte) & 0x0F];
        }
    }
    return list;
}

bool CodeAreaView::holds(uint32_t Address, size_t Count) const {
    // Compares by subtraction, because Address + Count could wrap around. With 16 bytes at 1000
    // hex, two bytes at 100E fit (14 <= 14) and three do not (14 > 13).
    return Address >= address_ && Count <= size_ && Address - address_ <= size_ - Count;
}

uint8_t CodeAreaView::at(uint32_t Offset) const {
    // Relaxed order keeps each byte whole but promises nothing across bytes: a reader may see a
    // patch half written.
    return std::atomic_ref<uint8_t>(bytes_[Offset]).load(std::memory_order_relaxed);
}

void CodeAreaView::set(uint32_t Offset, uint8_t Value) {
    std::atomic_ref<uint8_t>(bytes_[Offset]).store(Value, std::memory_order_relaxed);
}

std::string CodeAreaView::snapshot() const {
    std::string copy(size_, '\0');
    for (uint32_t i = 0; i < size_; ++i) {
        copy[i] = char(at(i));
    }
    return copy;
}

std::string ApplyPatchList(std::string_view List, CodeAreaView Area) {
    std::vector<PatchEntry> replaced;
    // The list is parsed in full before the first write, so a malformed one throws with the area
    // untouched.
    for (const PatchEntry& entry : ParsePatchList(List)) {
        if (!Area.holds(entry.Address, entry.Bytes.size())) {
            // Only the player's code area may change: anything else is another build's code.
            platform::trace("Pavane: patch at " + FormatPatchList({{entry.Address, {}}}) +
                            " lies outside the player's code area and is left out");
            continue;
        }
        PatchEntry old{entry.Address, {}};
        const uint32_t offset = entry.Address - Area.address();
        for (size_t i = 0; i < entry.Bytes.size(); ++i) {
            old.Bytes += char(Area.at(offset + uint32_t(i)));
            Area.set(offset + uint32_t(i), uint8_t(entry.Bytes[i]));
        }
        replaced.push_back(std::move(old));
    }
    return FormatPatchList(replaced);
}

std::string CapturePatchList(std::string_view Snapshot, const CodeAreaView& Area, bool Reverse) {
    std::vector<PatchEntry> runs;
    const uint32_t count = std::min<uint32_t>(Area.size(), uint32_t(Snapshot.size()));
    bool inRun = false;
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t now = Area.at(i);
        const uint8_t before = uint8_t(Snapshot[i]);
        if (now == before) {
            inRun = false;
            continue;
        }
        if (!inRun) {
            runs.push_back({Area.address() + i, {}});
            inRun = true;
        }
        // For a snapshot of 10 20 30 40 at address 1000 and 10 21 31 40 now, the result is
        // 1001,2131, or 1001,2030 with Reverse.
        runs.back().Bytes += char(Reverse ? before : now);
    }
    return FormatPatchList(runs);
}

} // namespace pavane
