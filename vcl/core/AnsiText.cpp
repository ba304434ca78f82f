/*
 * Converts text between UTF-8 and the process's ANSI code page and finds character boundaries in
 * double-byte text. Non-ASCII conversions and lead-byte tests read one shared setting at the
 * moment of the call, so changing it alters how existing Strings are read. Byte classification
 * walks forward from the start of the text through nextCharIndex.
 */
#include "vcl/core/AnsiText.h"

#include <atomic>

namespace {

std::atomic<platform::CodePage> processCodePage{platform::CodePage::Gbk};

} // namespace

platform::CodePage AnsiCodePage() {
    return processCodePage.load(std::memory_order_relaxed);
}

void SetAnsiCodePage(platform::CodePage codePage) {
    processCodePage.store(codePage, std::memory_order_relaxed);
}

String ansiFromUtf8(std::string_view utf8) {
    for (const char c : utf8) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return platform::encodeFromUtf8(utf8, AnsiCodePage());
        }
    }
    return String(utf8);
}

std::string utf8FromAnsi(std::string_view ansi) {
    for (const char c : ansi) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return platform::decodeToUtf8(ansi, AnsiCodePage());
        }
    }
    return std::string(ansi);
}

bool IsDBCSLeadByte(Byte value) {
    switch (AnsiCodePage()) {
    case platform::CodePage::Gbk:
    case platform::CodePage::Big5:
        return value >= 0x81 && value <= 0xFE;
    case platform::CodePage::ShiftJis:
        // Bytes 0xA0 to 0xDF lie between the two lead ranges and count as single bytes.
        return (value >= 0x81 && value <= 0x9F) || (value >= 0xE0 && value <= 0xFC);
    }
    return false;
}

size_t nextCharIndex(std::string_view text, size_t index) {
    if (index >= text.size()) {
        return text.size();
    }
    // A lead byte with nothing after it counts as one byte, which keeps the result within the
    // text.
    if (IsDBCSLeadByte(static_cast<Byte>(text[index])) && index + 1 < text.size()) {
        return index + 2;
    }
    return index + 1;
}

TMbcsByteType StrByteType(std::string_view Str, size_t Index) {
    if (Index >= Str.size()) {
        return mbSingleByte;
    }
    // The scan starts at 0 because a trail byte can fall in the lead range: in the GBK bytes 81 81
    // 41, index 1 is a trail byte.
    size_t i = 0;
    while (true) {
        const size_t next = nextCharIndex(Str, i);
        if (Index < next) {
            if (next - i == 1) {
                return mbSingleByte;
            }
            return Index == i ? mbLeadByte : mbTrailByte;
        }
        i = next;
    }
}

TMbcsByteType ByteType(const String& S, int Index) {
    if (Index < 1) {
        return mbSingleByte;
    }
    return StrByteType(S, static_cast<size_t>(Index - 1));
}
