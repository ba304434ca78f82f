/*
 * Answers calls to the old help entry by opening an HTML page in the desktop's browser.
 * ShowWinHelp passes the call through MapWinHelpRequest, which restates it as a viewer request,
 * and HelpPageOf, which turns that request into a file URL. An empty URL means there is nothing to
 * open, and the answer is then 0.
 */
#include "ostrel/HelpViewer.h"

#include "ostrel/FileUrls.h"
#include "ostrel/ModuleState.h"
#include "ostrel/common/TextRoutines.h"
#include "platform/Process.h"
#include "platform/SystemEntries.h"
#include "platform/Trace.h"

#include <filesystem>

namespace ostrel {

HtmlHelpRequest MapWinHelpRequest(std::string_view File, uint32_t Command, uintptr_t Data) {
    HtmlHelpRequest request;
    request.File = std::string(File);
    if (endsWithIgnoringCase(request.File, ".hlp")) {
        request.File.replace(request.File.size() - 4, 4, ".chm");
    }
    switch (Command) {
    case platform::HelpContext:
    case platform::HelpContextPopup:
        request.Command = HtmlHelpHelpContext;
        request.Data = Data;
        break;
    case platform::HelpQuit:
        request.Command = HtmlHelpCloseAll;
        break;
    case platform::HelpContents:
        request.Command = HtmlHelpDisplayToc;
        break;
    case platform::HelpFinder:
        request.Command = HtmlHelpDisplayTopic;
        request.Data = Data;
        break;
    case platform::HelpKey:
        request.Command = HtmlHelpDisplayIndex;
        request.Data = Data;
        break;
    // Data keeps its default of 0 here, since an unknown command's data has no known meaning for a
    // topic.
    default:
        request.Command = HtmlHelpDisplayTopic;
        break;
    }
    return request;
}

std::string HelpPageOf(const HtmlHelpRequest& Request) {
    if (Request.Command == HtmlHelpCloseAll) {
        return {};
    }
    std::string book = Request.File;
    if (endsWithIgnoringCase(book, ".chm")) {
        book.replace(book.size() - 4, 4, ".html");
    }
    std::error_code error;
    // With the error code passed in, a path that cannot be examined counts as no book instead of
    // throwing.
    if (book.empty() || !std::filesystem::is_regular_file(book, error)) {
        return {};
    }
    const std::string page = FileUrl(std::filesystem::absolute(book, error).string());
    switch (Request.Command) {
    case HtmlHelpHelpContext:
        return page + "#context-" + std::to_string(Request.Data);
    case HtmlHelpDisplayToc:
        return page + "#contents";
    case HtmlHelpDisplayIndex:
        return page + "#index";
    default:
        return page;
    }
}

int32_t ShowWinHelp(std::string_view File, uint32_t Command, uintptr_t Data) {
    if (State().HtmlHelpViewer.empty()) {
        return 0;
    }
    const HtmlHelpRequest request = MapWinHelpRequest(File, Command, Data);
    const std::string page = HelpPageOf(request);
    if (page.empty()) {
        platform::trace("Ostrel: no help page for " + request.File);
        return 0;
    }
    return platform::openWithDesktop(page) ? 1 : 0;
}

} // namespace ostrel
