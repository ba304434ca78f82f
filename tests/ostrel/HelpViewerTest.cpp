/*
 * Follows an old help call to a page in the browser. MapWinHelpRequest turns file, command and
 * data into an HtmlHelpRequest, HelpPageOf turns such a request into the address of an HTML book
 * beside the .chm name, and ShowWinHelp covers the whole way up to the viewer program kept in
 * State(). An empty address or a result of 0 means that nothing is shown.
 */
#include "ostrel/HelpViewer.h"

#include "FakeDesktop.h"
#include "ScratchFolder.h"
#include "ostrel/ModuleState.h"
#include "platform/SystemEntries.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace ostrel;

TEST(HelpViewer, MapsTheOldHelpCommandsAndFileNames) {
    struct Case {
        const char* file;
        uint32_t command;
        uintptr_t data;
        HtmlHelpRequest request;
    };
    // The extension .hlp becomes .chm in either case of letters, but a.txt and a bare hlp without
    // a dot stay as they are. Data goes along for context, finder and key, and is replaced by 0
    // for quit and contents. The command given as a bare number falls back to showing a topic,
    // also with 0.
    const Case cases[] = {
        {"/opt/Vornedit.hlp",
         platform::HelpContext,
         10110,
         {"/opt/Vornedit.chm", HtmlHelpHelpContext, 10110}},
        {"/opt/Vornedit.HLP",
         platform::HelpContextPopup,
         177,
         {"/opt/Vornedit.chm", HtmlHelpHelpContext, 177}},
        {"a.hlp", platform::HelpQuit, 5, {"a.chm", HtmlHelpCloseAll, 0}},
        {"a.hlp", platform::HelpContents, 5, {"a.chm", HtmlHelpDisplayToc, 0}},
        {"a.hlp", platform::HelpFinder, 5, {"a.chm", HtmlHelpDisplayTopic, 5}},
        {"a.hlp", platform::HelpKey, 9, {"a.chm", HtmlHelpDisplayIndex, 9}},
        {"a.hlp", 0x0105, 9, {"a.chm", HtmlHelpDisplayTopic, 0}},
        {"a.txt", platform::HelpContext, 1, {"a.txt", HtmlHelpHelpContext, 1}},
        {"hlp", platform::HelpContext, 1, {"hlp", HtmlHelpHelpContext, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.command));
        EXPECT_EQ(MapWinHelpRequest(c.file, c.command, c.data), c.request);
    }
}

TEST(HelpViewer, OpensTheHtmlBookOfTheHelpFileAtItsTopic) {
    testing_support::ScratchFolder folder;
    std::ofstream(folder.file("Vornedit.html")) << "<html></html>";
    const std::string book = "file://" + folder.file("Vornedit.html");
    const std::string chm = folder.file("Vornedit.chm");
    // The .chm itself is never created: the book is found through the .html file of the same name.
    EXPECT_EQ(HelpPageOf({chm, HtmlHelpHelpContext, 10110}), book + "#context-10110");
    EXPECT_EQ(HelpPageOf({chm, HtmlHelpDisplayToc, 0}), book + "#contents");
    EXPECT_EQ(HelpPageOf({chm, HtmlHelpDisplayIndex, 0}), book + "#index");
    EXPECT_EQ(HelpPageOf({chm, HtmlHelpDisplayTopic, 0}), book);
    EXPECT_EQ(HelpPageOf({chm, HtmlHelpCloseAll, 0}), "");
    EXPECT_EQ(HelpPageOf({folder.file("Other.chm"), HtmlHelpDisplayTopic, 0}), "");

    // The blank and the # must be escaped in the address. A bare # would end the path and start
    // the fragment.
    std::ofstream(folder.file("My Help#1.html")) << "<html></html>";
    EXPECT_EQ(HelpPageOf({folder.file("My Help#1.chm"), HtmlHelpDisplayTopic, 0}),
              "file://" + folder.file("My%20Help%231.html"));
}

TEST(HelpViewer, ShowsHelpInTheDesktopsBrowserWhenThereIsOne) {
    testing_support::ScratchFolder folder;
    std::ofstream(folder.file("Vornedit.html")) << "<html></html>";
    // The viewer is state of the whole process. An empty one stands for a desktop without a
    // browser, and help then answers 0.
    State().HtmlHelpViewer.clear();
    EXPECT_EQ(ShowWinHelp(folder.file("Vornedit.hlp"), platform::HelpContext, 177), 0);

    FakeDesktop desktop(folder.path());
    State().HtmlHelpViewer = desktop.program();
    // The missing book must not reach the browser, which the single address in opened() confirms.
    EXPECT_EQ(ShowWinHelp(folder.file("Missing.hlp"), platform::HelpContext, 177), 0);
    EXPECT_EQ(ShowWinHelp(folder.file("Vornedit.hlp"), platform::HelpContext, 177), 1);
    EXPECT_EQ(desktop.opened(), (std::vector<std::string>{"file://" + folder.file("Vornedit.html") +
                                                          "#context-177"}));
    State().HtmlHelpViewer.clear();
}
