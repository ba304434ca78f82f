/*
 * Sets or removes one key in an INI file while leaving the other lines as they were.
 * WriteIniString reads the file into lines that keep their own endings, finds the section and then
 * the key, edits that list and writes the joined result back in one atomic step. A Value of
 * nullopt means removal; if the section or key is absent, the call succeeds without writing.
 */
#include "ostrel/ProfileWriter.h"

#include "ostrel/common/TextRoutines.h"
#include "platform/FileSystem.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace ostrel {
namespace {

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') {
        text.remove_suffix(1);
    }
    return text;
}

/** The lines of the text, each with its own ending. */
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t from = 0;
    while (from < text.size()) {
        const size_t end = text.find('\n', from);
        const size_t next = end == std::string::npos ? text.size() : end + 1;
        lines.push_back(text.substr(from, next - from));
        from = next;
    }
    return lines;
}

/** The name of a section header line; none for another line. */
std::optional<std::string_view> sectionName(std::string_view line) {
    line = trimmed(line);
    if (line.empty() || line.front() != '[') {
        return std::nullopt;
    }
    const size_t close = line.find(']');
    // Text after the bracket is ignored, and a header with no closing bracket is named by the rest
    // of its line: "[ Main ] x" and "[Main" both give "Main".
    return trimmed(line.substr(1, close == std::string_view::npos ? line.size() - 1 : close - 1));
}

bool isKeyLine(std::string_view line, std::string_view key) {
    line = trimmed(line);
    const size_t equals = line.find('=');
    // A commented-out entry such as ";Key=1" does not count, while "key = 1" matches "Key".
    return equals != std::string_view::npos && !line.starts_with(';') &&
           sameIgnoringCase(trimmed(line.substr(0, equals)), key);
}

} // namespace

bool WriteIniString(std::string_view Section, std::string_view Key,
                    std::optional<std::string_view> Value, const std::string& File) {
    std::string text;
    if (std::ifstream in(File, std::ios::binary); in) {
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) {
            return false;
        }
    }
    std::vector<std::string> lines = linesOf(text);
    const std::string entry = Value ? std::string(Key) + "=" + std::string(*Value) : std::string();

    // lines.size() stands for "not found". With duplicate sections the first one is used.
    size_t section = lines.size();
    for (size_t i = 0; i < lines.size(); ++i) {
        if (const auto name = sectionName(lines[i]); name && sameIgnoringCase(*name, Section)) {
            section = i;
            break;
        }
    }
    if (section == lines.size()) {
        if (!Value) {
            return true;
        }
        if (!lines.empty() && !lines.back().ends_with('\n')) {
            lines.back() += "\r\n";
        }
        lines.push_back("[" + std::string(Section) + "]\r\n");
        lines.push_back(entry + "\r\n");
    } else {
        size_t end = section + 1;
        while (end < lines.size() && !sectionName(lines[end])) {
            ++end;
        }
        size_t key = section + 1;
        while (key < end && !isKeyLine(lines[key], Key)) {
            ++key;
        }
        if (key < end) {
            const std::string& line = lines[key];
            const std::string ending = line.ends_with("\r\n") ? "\r\n"
                                       : line.ends_with('\n') ? "\n"
                                                              : "";
            if (Value) {
                // Reusing the old line's ending keeps a bare "\n" from turning into "\r\n".
                lines[key] = entry + (ending.empty() && key + 1 < lines.size() ? "\r\n" : ending);
            } else {
                lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(key));
            }
        } else {
            if (!Value) {
                return true;
            }
            // Steps back over blank lines so that the new entry joins the others. For "[A]",
            // "x=1", "", "[B]", end is 3 and last becomes 2, which puts the entry before the blank
            // line. The bound keeps it below the header.
            size_t last = end;
            while (last > section + 1 && trimmed(lines[last - 1]).empty()) {
                --last;
            }
            // The file's last line may lack an ending; without one the entry would be glued onto
            // it.
            if (!lines[last - 1].ends_with('\n')) {
                lines[last - 1] += "\r\n";
            }
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(last), entry + "\r\n");
        }
    }
    std::string result;
    for (const std::string& line : lines) {
        result += line;
    }
    try {
        platform::writeFileAtomically(File, result);
    } catch (const platform::FileSystemError&) {
        return false;
    }
    return true;
}

} // namespace ostrel
