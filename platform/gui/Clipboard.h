#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/** The plain-text format number; every other number is a private format of raw bytes. */
constexpr int ClipboardTextFormat = 1;

/** Everything put on the clipboard at once: private formats by number, and text. */
struct ClipboardContents {
    std::map<int, std::string> formats; // format number -> exact bytes
    std::optional<std::string> text;    // UTF-8
};

// The system clipboard through the running Qt application (works on the offscreen
// platform too). Private format N travels as MIME type "application/x-questloom-N".
// Every function raises std::logic_error when no Qt GUI application exists.

std::string clipboardMimeType(int format);
/** Replaces the whole clipboard. */
void setClipboardContents(const ClipboardContents& contents);
/** Replaces the whole clipboard with one private format. */
void setClipboardData(int format, std::string_view bytes);
/** Replaces the whole clipboard with text (UTF-8). */
void setClipboardText(std::string_view utf8);
void clearClipboard();

bool clipboardHasFormat(int format);
/** The bytes of a format; ClipboardTextFormat answers the text as UTF-8. */
std::optional<std::string> clipboardData(int format);
std::optional<std::string> clipboardText();

} // namespace platform
