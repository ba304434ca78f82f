/*
 * Replaces, cleans and compares text byte by byte, without regard to the locale. SanitizeFileName
 * can run its text through absolutePath first, and endsWithIgnoringCase hands the tail of its text
 * to sameIgnoringCase.
 */
#include "ostrel/common/TextRoutines.h"

#include <filesystem>

namespace ostrel {
namespace {

bool replacedInFileNames(unsigned char c) {
    switch (c) {
    case '\\':
    case '/':
    case ':':
    case '?':
    case '*':
    case '<':
    case '>':
    case '|':
    case '"':
    case 127:
        return true;
    default:
        // Catches the space and the control characters. As the byte is unsigned, those from 128 up
        // stay, which keeps UTF-8 letters whole.
        return c < '!';
    }
}

std::string absolutePath(std::string_view text) {
    std::error_code error;
    const auto path = std::filesystem::absolute(std::filesystem::path(std::string(text)), error);
    if (error) {
        return std::string(text);
    }
    return path.lexically_normal().string();
}

} // namespace

std::string ReplaceAll(std::string_view Text, std::string_view Find, std::string_view Replacement) {
    // An empty Find would match at the same place forever.
    if (Find.empty()) {
        return std::string(Text);
    }
    std::string result;
    size_t from = 0;
    for (size_t at = Text.find(Find); at != std::string_view::npos; at = Text.find(Find, from)) {
        result.append(Text.substr(from, at - from));
        result.append(Replacement);
        from = at + Find.size();
    }
    result.append(Text.substr(from));
    return result;
}

std::string SanitizeFileName(std::string_view Text, bool FullPath) {
    // An empty text skips the path step and so stays empty. "/home/x/a?.txt" becomes
    // "_home_x_a_.txt" in the loop and "home_x_a_.txt" after trimming.
    std::string name = FullPath && !Text.empty() ? absolutePath(Text) : std::string(Text);
    for (char& c : name) {
        if (replacedInFileNames(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    // Underscores that were in the text already are trimmed too; a name of nothing else ends up
    // empty.
    const size_t first = name.find_first_not_of('_');
    if (first == std::string::npos) {
        return {};
    }
    return name.substr(first, name.find_last_not_of('_') - first + 1);
}

bool sameIgnoringCase(std::string_view A, std::string_view B) {
    if (A.size() != B.size()) {
        return false;
    }
    const auto lower = [](char c) {
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    };
    for (size_t i = 0; i < A.size(); ++i) {
        if (lower(A[i]) != lower(B[i])) {
            return false;
        }
    }
    return true;
}

bool endsWithIgnoringCase(std::string_view Text, std::string_view Ending) {
    // The size test must come first, since the subtraction would wrap around for a shorter Text.
    return Text.size() >= Ending.size() &&
           sameIgnoringCase(Text.substr(Text.size() - Ending.size()), Ending);
}

} // namespace ostrel
