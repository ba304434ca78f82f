/*
 * Turns a path into a file URL by escaping it byte by byte.
 */
#include "ostrel/FileUrls.h"

namespace ostrel {

std::string FileUrl(const std::string& Path) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char c : Path) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                           (byte >= '0' && byte <= '9') || c == '/' || c == '-' || c == '_' ||
                           c == '.' || c == '~';
        if (plain) {
            url += c;
        } else {
            url += '%';
            // The high four bits come first: a space (0x20) becomes %20, and a two-byte UTF-8
            // character becomes two escapes.
            url += digits[byte >> 4];
            url += digits[byte & 0x0F];
        }
    }
    return url;
}

} // namespace ostrel
