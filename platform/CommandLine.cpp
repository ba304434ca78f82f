/*
 * Turns a command line into words and back, and reads the words of the running process. Splitting
 * and quoting share one set of backslash rules, so a change to either needs its counterpart in the
 * other. The process's own words need neither, since the system already keeps them apart with zero
 * bytes.
 */
#include "platform/CommandLine.h"

#include <fstream>
#include <iterator>

namespace platform {

std::vector<std::string> splitCommandLine(std::string_view commandLine) {
    std::vector<std::string> arguments;
    size_t i = 0;
    const size_t n = commandLine.size();
    auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };

    while (true) {
        while (i < n && isBlank(commandLine[i])) {
            ++i;
        }
        if (i >= n) {
            break;
        }
        std::string argument;
        bool quoted = false;
        while (i < n && (quoted || !isBlank(commandLine[i]))) {
            const char c = commandLine[i];
            if (c == '\\') {
                size_t backslashes = 0;
                // The whole run is counted first, because its meaning depends on whether a quote
                // follows it.
                while (i < n && commandLine[i] == '\\') {
                    ++backslashes;
                    ++i;
                }
                if (i < n && commandLine[i] == '"') {
                    argument.append(backslashes / 2, '\\');
                    // Three backslashes and a quote give one backslash and a literal quote. With
                    // two, one backslash is added and the quote stays unread, so that the next
                    // pass takes it as a grouping quote.
                    if (backslashes % 2 == 1) {
                        argument += '"';
                        ++i;
                    }
                } else {
                    argument.append(backslashes, '\\');
                }
            } else if (c == '"') {
                // Inside quotes, a doubled quote stands for one literal quote.
                if (quoted && i + 1 < n && commandLine[i + 1] == '"') {
                    argument += '"';
                    i += 2;
                } else {
                    quoted = !quoted;
                    ++i;
                }
            } else {
                argument += c;
                ++i;
            }
        }
        // Added even when empty, so a pair of quotes standing alone yields an empty argument.
        arguments.push_back(std::move(argument));
    }
    return arguments;
}

std::string quoteCommandLineArgument(std::string_view argument) {
    // Backslashes alone need no quoting, as they are special just before a quote.
    const bool needsQuotes =
        argument.empty() || argument.find_first_of(" \t\n\r\"") != std::string_view::npos;
    if (!needsQuotes) {
        return std::string(argument);
    }
    std::string quoted = "\"";
    size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"') {
            // Doubles the waiting backslashes and adds one to make the quote literal: one
            // backslash and a quote become three backslashes and a quote.
            quoted.append(backslashes * 2 + 1, '\\');
        } else {
            quoted.append(backslashes, '\\');
        }
        backslashes = 0;
        quoted += c;
    }
    // Trailing backslashes will stand before the closing quote, so they are doubled to keep that
    // quote a grouping one.
    quoted.append(backslashes * 2, '\\');
    quoted += '"';
    return quoted;
}

std::vector<std::string> processArguments() {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> words;
    size_t from = 0;
    while (from < all.size()) {
        size_t end = all.find('\0', from);
        // Two zero bytes in a row give an empty word, so empty arguments keep their place.
        if (end == std::string::npos) {
            end = all.size();
        }
        words.push_back(all.substr(from, end - from));
        from = end + 1;
    }
    return words;
}

} // namespace platform
