/*
 * Looks up one key in INI text in two ways that differ in their rules. ReadIniString loads a file,
 * stops at the end of the first matching section and strips quotes, while FindIniValue walks a
 * caller's buffer, goes on to later sections of the same name and leaves quotes in place. Both
 * remember whether the latest header matched and split a line at its first equals sign.
 */
#include "ostrel/common/IniValues.h"

#include "ostrel/common/TextBuffer.h"
#include "ostrel/common/TextRoutines.h"

#include <cstddef>

namespace ostrel {
namespace {

constexpr size_t IniBufferSize = 4096;

std::string_view trimmed(std::string_view text) {
    // Control characters count as blanks too. The unsigned cast keeps bytes from 0x80 up, such as
    // those of UTF-8 letters, from looking negative and being cut.
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') {
        text.remove_suffix(1);
    }
    return text;
}

std::string withoutTrailingBlanks(std::string_view text) {
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return std::string(text);
}

std::string_view unquoted(std::string_view value) {
    // The length test keeps a lone quote mark from being taken as both ends of a pair.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

} // namespace

std::string ReadIniString(std::string_view Section, std::string_view Key, std::string_view Default,
                          std::string_view File) {
    TextBuffer buffer;
    if (buffer.LoadFromFile(File) != 0) {
        return withoutTrailingBlanks(Default);
    }
    // Lines may end in LF alone here: the file is the user's.
    std::string_view text = buffer.Text;
    bool inSection = false;
    bool sectionSeen = false;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        // Trimming also removes the CR of a CR LF ending, so both kinds of line end read alike.
        std::string_view line = trimmed(text.substr(0, end));
        // A last line without LF leaves nothing over, which ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.front() == '[') {
            if (sectionSeen) {
                break; // only the first section of the name counts
            }
            const size_t close = line.find(']');
            // Text behind the bracket is ignored, so "[ Main ] x" names "Main"; without a closing
            // bracket the rest of the line is the name.
            const std::string_view name = trimmed(
                line.substr(1, close == std::string_view::npos ? line.size() - 1 : close - 1));
            inSection = sameIgnoringCase(name, Section);
            sectionSeen = inSection;
            continue;
        }
        const size_t equals = line.find('=');
        if (!inSection || equals == std::string_view::npos) {
            continue;
        }
        if (sameIgnoringCase(trimmed(line.substr(0, equals)), Key)) {
            // Later equals signs belong to the value: "a=b=c" gives "b=c".
            std::string value(unquoted(trimmed(line.substr(equals + 1))));
            if (value.size() > IniBufferSize - 1) {
                value.resize(IniBufferSize - 1);
            }
            return value;
        }
    }
    return withoutTrailingBlanks(Default);
}

std::string FindIniValue(std::string_view Section, std::string_view Key, std::string_view Default,
                         TextBuffer& Buffer) {
    Buffer.SetPosition(1);
    if (Buffer.Text.empty()) {
        return std::string(Default);
    }
    bool inSection = false;
    while (Buffer.AtEnd() == 0) {
        // The line must stay in a named string, because the views below point into it.
        const std::string raw = Buffer.ReadLine();
        const std::string_view line = trimmed(raw);
        if (!line.empty() && line.front() == ';') {
            continue;
        }
        if (!line.empty() && line.front() == '[') {
            const std::string_view name =
                line.size() >= 2 ? line.substr(1, line.size() - 2) : std::string_view();
            inSection = sameIgnoringCase(name, Section);
            continue;
        }
        const size_t equals = line.find('=');
        if (inSection && equals != std::string_view::npos &&
            sameIgnoringCase(trimmed(line.substr(0, equals)), Key)) {
            return std::string(trimmed(line.substr(equals + 1)));
        }
    }
    return std::string(Default);
}

} // namespace ostrel
