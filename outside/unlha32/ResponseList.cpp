/*
 * Turns the items of the add command into pairs of base folder and cleaned relative name. Lines of
 * a response list go through addItem like direct arguments, so both obey the same rules and share
 * base_. Order therefore matters: a base folder set inside a list stays in force for the items
 * that follow the list.
 */
#include "outside/unlha32/ResponseList.h"

#include "outside/unlha32/LhaError.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace lha {
namespace {

bool isSeparator(char c) {
    return c == '/' || c == '\\';
}

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

void PackList::addItem(std::string_view item) {
    if (item.empty()) {
        return;
    }
    if (isSeparator(item.back())) {
        std::string base(item);
        // Stops at one character so that "/" remains the root folder; "data//" becomes "data".
        while (base.size() > 1 && isSeparator(base.back())) {
            base.pop_back();
        }
        base_ = base;
        return;
    }
    std::string name;
    bool badPart = false;
    size_t start = 0;
    // Runs one step past the end so that the last part is handled too. Empty and "." parts are
    // dropped: "img//./a.txt" becomes "img/a.txt".
    for (size_t i = 0; i <= item.size(); ++i) {
        if (i == item.size() || isSeparator(item[i])) {
            const std::string_view part = item.substr(start, i - start);
            if (part == "..") {
                badPart = true;
            }
            if (!part.empty() && part != ".") {
                name += name.empty() ? "" : "/";
                name += part;
            }
            start = i + 1;
        }
    }
    // The second test catches names with a drive letter, such as "C:a.txt".
    const bool absolute = isSeparator(item.front()) || (item.size() >= 2 && item[1] == ':');
    if (absolute || badPart || name.empty()) {
        throw ArchiveError(ErrorKind::BadCommand,
                           "the name \"" + std::string(item) +
                               "\" must be relative to its base folder and stay inside it");
    }
    names_.push_back({base_, std::move(name)});
}

void PackList::addResponseList(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw ArchiveError(ErrorKind::UnreadableFile, "cannot read the response list \"" + path +
                                                          "\": " + std::strerror(errno));
    }
    std::stringstream content;
    content << file.rdbuf();
    if (file.bad()) {
        throw ArchiveError(ErrorKind::UnreadableFile,
                           "cannot read the response list \"" + path + "\"");
    }
    std::string line;
    while (std::getline(content, line)) {
        // Trimming also removes the '\r' of CRLF line ends, which would otherwise hide the closing
        // quote. Blanks inside the quotes are kept, since trimming comes first.
        std::string_view item = trimmed(line);
        if (item.size() >= 2 && item.front() == '"' && item.back() == '"') {
            item = item.substr(1, item.size() - 2);
        }
        addItem(item);
    }
}

} // namespace lha
