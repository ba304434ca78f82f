/*
 * Pins how a command line is split into arguments and how an argument is quoted for it. The table
 * covers the splitting alone; the second test joins quoted arguments and splits them again, so the
 * two functions must agree on the rules for quotes and backslashes.
 */
#include "platform/CommandLine.h"

#include <gtest/gtest.h>

namespace {

using Arguments = std::vector<std::string>;

struct SplitCase {
    const char* commandLine;
    Arguments expected;
};

TEST(CommandLine, SplitsByTheUsualQuotingRules) {
    // Backslashes count only before a quote: a\\b keeps both, while the two in "dir\\" become one
    // and the quote still closes the argument.
    const SplitCase cases[] = {
        {"", {}},
        {"   ", {}},
        {"a b\tc", {"a", "b", "c"}},
        {R"("C:\Game Folder\Vorn_RT.exe" TestPlay ShowTitle Window)",
         {R"(C:\Game Folder\Vorn_RT.exe)", "TestPlay", "ShowTitle", "Window"}},
        {R"(a -+ -r2 -d "/tmp/g d/x.lzh" @"/tmp/list.txt")",
         {"a", "-+", "-r2", "-d", "/tmp/g d/x.lzh", "@/tmp/list.txt"}},
        {R"("" x)", {"", "x"}},
        {R"(a\\b c\)", {R"(a\\b)", R"(c\)"}},
        {R"("dir\\" next)", {R"(dir\)", "next"}},
        {R"(say\"hi\")", {R"(say"hi")"}},
        {R"("a ""quoted"" word")", {R"(a "quoted" word)"}},
        {R"(open"ended)", {"openended"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.commandLine);
        EXPECT_EQ(platform::splitCommandLine(row.commandLine), row.expected);
    }
}

TEST(CommandLine, QuotedArgumentsSplitBackUnchanged) {
    const Arguments arguments = {"plain",        "",          "with blank",
                                 R"(trailing\)", R"(q"uote)", R"(dir with\ "both"\\)",
                                 "tab\there"};
    std::string line;
    for (const auto& argument : arguments) {
        // The blank parts this argument from the next. The one left at the end of the line must
        // not yield an extra empty argument.
        line += platform::quoteCommandLineArgument(argument) + " ";
    }
    EXPECT_EQ(platform::splitCommandLine(line), arguments);
}

} // namespace
