// The manual the help command opens: the anchors the help calls jump to are there, and every
// link inside it leads to a section of its own.

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <regex>
#include <set>
#include <string>

namespace {

std::string manual() {
    std::ifstream in(QUESTLOOM_EDITOR_MANUAL, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> matches(const std::string& text, const std::regex& pattern) {
    std::set<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) {
        found.insert((*it)[1].str());
    }
    return found;
}

TEST(Manual, HasTheHelpAnchorsAndNoLinkLeadsNowhere) {
    const std::string text = manual();
    ASSERT_FALSE(text.empty()) << QUESTLOOM_EDITOR_MANUAL;
    EXPECT_NE(text.find("<meta charset=\"utf-8\">"), std::string::npos);
    const std::set<std::string> ids = matches(text, std::regex(R"re(\bid="([^"]+)")re"));
    // The table of contents and the index are where the help's contents and index calls go.
    EXPECT_TRUE(ids.count("contents"));
    EXPECT_TRUE(ids.count("index"));
    const std::set<std::string> links = matches(text, std::regex(R"re(href="#([^"]+)")re"));
    EXPECT_GE(links.size(), 8u);
    for (const std::string& link : links) {
        EXPECT_TRUE(ids.count(link)) << "#" << link << " leads nowhere";
    }
    // Every section is listed in the contents.
    const size_t contentsEnd = text.find("</nav>");
    ASSERT_NE(contentsEnd, std::string::npos);
    const std::set<std::string> listed =
        matches(text.substr(0, contentsEnd), std::regex(R"re(href="#([^"]+)")re"));
    for (const std::string& section : matches(text, std::regex(R"re(<h2 id="([^"]+)")re"))) {
        EXPECT_TRUE(listed.count(section)) << section << " is missing from the contents";
    }
}

} // namespace
