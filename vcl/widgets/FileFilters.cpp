/*
 * Parses the filter texts of a file dialog and applies their patterns to file names.
 * parseFileFilter cuts a filter at '|' and passes each pattern part to splitFilePatterns, which
 * also serves patterns typed by the user; both rely on splitAt.
 */
#include "vcl/widgets/FileFilters.h"

#include "vcl/core/AnsiText.h"
#include "vcl/core/FindFiles.h"
#include "vcl/core/StringRoutines.h"

namespace {

// The result has at least one part, and empty parts are kept: "a;;b" gives "a", "" and "b". Only a
// single-byte character can be a separator.
std::vector<String> splitAt(const String& text, char separator) {
    std::vector<String> parts(1);
    for (size_t i = 0; i < text.size();) {
        const size_t next = nextCharIndex(text, i);
        if (next == i + 1 && text[i] == separator) {
            parts.emplace_back();
        } else {
            parts.back().append(text, i, next - i);
        }
        i = next;
    }
    return parts;
}

} // namespace

std::vector<TFileFilterEntry> parseFileFilter(const String& Filter) {
    std::vector<TFileFilterEntry> entries;
    if (Filter.empty()) {
        return entries;
    }
    const std::vector<String> parts = splitAt(Filter, '|');
    // Testing i + 1 keeps the pair within bounds and drops a text left without patterns.
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        entries.push_back({parts[i], splitFilePatterns(parts[i + 1])});
    }
    return entries;
}

std::vector<String> splitFilePatterns(const String& Patterns) {
    std::vector<String> patterns;
    for (const String& pattern : splitAt(Patterns, ';')) {
        String p = Trim(pattern);
        if (!p.empty()) {
            patterns.push_back(std::move(p));
        }
    }
    return patterns;
}

bool fileMatchesPatterns(const String& Name, const std::vector<String>& Patterns) {
    const std::string name = utf8FromAnsi(Name);
    for (const String& pattern : Patterns) {
        if (matchesFilePattern(name, utf8FromAnsi(pattern))) {
            return true;
        }
    }
    return false;
}

bool hasWildcards(const String& Text) {
    return Text.find_first_of("*?") != String::npos;
}

String defaultExtensionFor(const TFileFilterEntry* Entry, const String& DefaultExt) {
    if (DefaultExt.empty()) {
        return String();
    }
    if (Entry != nullptr && !Entry->Patterns.empty()) {
        const String& first = Entry->Patterns.front();
        // Requires a plain "*.ext": "*.*", "*.htm?" and "*.tar.gz" all fall through to DefaultExt.
        if (first.size() > 2 && first.compare(0, 2, "*.") == 0 &&
            first.find_first_of("*?.", 2) == String::npos) {
            return first.substr(2);
        }
    }
    return DefaultExt.front() == '.' ? DefaultExt.substr(1) : DefaultExt;
}
