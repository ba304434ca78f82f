/*
 * Maintains the desktop's XBEL list by editing its text directly, without an XML parser. Adding a
 * file turns its path into a URL, removes the element that already carries that URL, inserts a
 * fresh one before the closing tag and replaces the list file as a whole. The exact URL text is
 * what identifies an entry.
 */
#include "ostrel/RecentDocuments.h"

#include "ostrel/FileUrls.h"
#include "platform/FileSystem.h"
#include "platform/SpecialFolders.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace ostrel {
namespace {

constexpr std::string_view listEnd = "</xbel>";

std::string timeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    // The final Z in the format stands for UTC, so local time would be wrong here. The result
    // takes 20 characters and a terminator, which fit the buffer.
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// All three times are equal and the count is 1, because a file opened again gets a new element and
// nothing is carried over from the old one.
std::string bookmarkOf(const std::string& uri, const std::string& time) {
    return "  <bookmark href=\"" + uri + "\" added=\"" + time + "\" modified=\"" + time +
           "\" visited=\"" + time +
           "\">\n"
           "    <info>\n"
           "      <metadata owner=\"http://freedesktop.org\">\n"
           "        <mime:mime-type type=\"application/x-questloom-project\"/>\n"
           "        <bookmark:applications>\n"
           "          <bookmark:application name=\"Vornedit\" exec=\"&apos;vornedit %f&apos;\" "
           "modified=\"" +
           time +
           "\" count=\"1\"/>\n"
           "        </bookmark:applications>\n"
           "      </metadata>\n"
           "    </info>\n"
           "  </bookmark>\n";
}

constexpr std::string_view emptyList =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<xbel version=\"1.0\"\n"
    "      xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\"\n"
    "      xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\"\n"
    ">\n"
    "</xbel>\n";

/** Removes the bookmark element of the uri, if the list has one. */
void removeBookmark(std::string& list, const std::string& uri) {
    // The closing quote is part of the search, so a URL that merely begins with this one does not
    // match. The element is found only when href is its first attribute.
    const std::string start = "<bookmark href=\"" + uri + "\"";
    const size_t at = list.find(start);
    if (at == std::string::npos) {
        return;
    }
    const size_t end = list.find("</bookmark>", at);
    // An element without an end is left as it is, since there is no telling how much to erase.
    if (end == std::string::npos) {
        return;
    }
    // The cut starts after the preceding line break and takes the one that follows, so neither the
    // indentation nor an empty line stays behind.
    size_t from = list.rfind('\n', at);
    from = from == std::string::npos ? at : from + 1;
    size_t to = end + std::string_view("</bookmark>").size();
    if (to < list.size() && list[to] == '\n') {
        ++to;
    }
    list.erase(from, to - from);
}

} // namespace

std::string RecentDocumentsFile() {
    return platform::appDataFolder() + "/recently-used.xbel";
}

bool AddToRecentDocuments(const std::string& Path) {
    std::error_code error;
    // A relative path would mean nothing to other programs, and two spellings of one path would
    // give two entries.
    const std::string absolute = std::filesystem::absolute(Path, error).lexically_normal().string();
    if (error) {
        return false;
    }
    const std::string file = RecentDocumentsFile();
    std::string list;
    if (std::ifstream in(file, std::ios::binary); in) {
        list.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } else {
        list = emptyList;
    }
    const size_t end = list.rfind(listEnd);
    // Text lacking either tag is no such list. Returning before any write leaves the file as it
    // was.
    if (list.find("<xbel") == std::string::npos || end == std::string::npos) {
        return false;
    }
    const std::string uri = FileUrl(absolute);
    removeBookmark(list, uri);
    // The closing tag is searched for again because the removal may have moved it; the position
    // found earlier is no longer valid. The new element becomes the last one.
    list.insert(list.rfind(listEnd), bookmarkOf(uri, timeNow()));
    try {
        // The data folder may not exist yet, and the list cannot be written without it.
        platform::createFolders(std::filesystem::path(file).parent_path().string());
        platform::writeFileAtomically(file, list);
    } catch (const platform::FileSystemError&) {
        return false;
    }
    return true;
}

} // namespace ostrel
