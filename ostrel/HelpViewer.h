#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ostrel {

// Commands of the HTML help viewer that stands in for the old help entry (whose commands are
// platform's HelpContext, HelpQuit, ...).
enum : uint32_t {
    HtmlHelpDisplayTopic = 0,
    HtmlHelpDisplayToc = 1,
    HtmlHelpDisplayIndex = 2,
    HtmlHelpHelpContext = 15,
    HtmlHelpCloseAll = 18,
};

/** A request to the HTML help viewer. */
struct HtmlHelpRequest {
    std::string File;
    uint32_t Command = HtmlHelpDisplayTopic;
    uintptr_t Data = 0;

    bool operator==(const HtmlHelpRequest&) const = default;
};

/**
 * The viewer request for a request to the old help entry: the command mapped (context and
 * context pop-up to a context topic, quit to closing all, contents to the table of
 * contents, finder to a topic, key to the index, anything else to the first topic, with
 * their data kept or cleared), and a file name ending in ".hlp" (any case) ending in ".chm".
 */
HtmlHelpRequest MapWinHelpRequest(std::string_view File, uint32_t Command, uintptr_t Data);

/**
 * The page the desktop's browser shows for a viewer request: the help book of "X.chm" is the
 * HTML file "X.html" beside it; a context topic opens its anchor "context-N", the table of
 * contents "contents", the index "index". Empty for closing (a browser is not closed from
 * here) and for a book that does not exist.
 */
std::string HelpPageOf(const HtmlHelpRequest& Request);

/**
 * The old help entry: 0 without a viewer; otherwise the request mapped and its page opened
 * in the desktop's browser, answering 1 when the browser was started and 0 otherwise.
 */
int32_t ShowWinHelp(std::string_view File, uint32_t Command, uintptr_t Data);

} // namespace ostrel
