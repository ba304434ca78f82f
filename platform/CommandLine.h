#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

/**
 * Splits a command line into arguments by the usual Windows rules: blanks separate,
 * double quotes group (and are removed), 2n backslashes before a quote give n
 * backslashes and a grouping quote, 2n+1 give n backslashes and a literal quote, other
 * backslashes stand as they are. Never involves a shell.
 */
std::vector<std::string> splitCommandLine(std::string_view commandLine);

/** The words of this process's command line, the program first. */
std::vector<std::string> processArguments();

/** Quotes an argument so that splitCommandLine gives it back unchanged. */
std::string quoteCommandLineArgument(std::string_view argument);

} // namespace platform
