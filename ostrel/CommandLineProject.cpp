/*
 * Finds the project that a command line names. ProcessCommandLine fetches the words,
 * CommandLineArgument joins them into one argument, and ProjectOfArgument checks that against the
 * disk and splits it into folders.
 */
#include "ostrel/CommandLineProject.h"

#include "ostrel/common/TextRoutines.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace ostrel {

std::string CommandLineArgument(const std::vector<std::string>& Words) {
    std::string argument;
    // Joining lets an unquoted path with a blank come through: "/a/My" and "Game.qlproj" give
    // "/a/My Game.qlproj".
    for (size_t i = 1; i < Words.size(); ++i) {
        if (i > 1) {
            argument += ' ';
        }
        argument += Words[i];
    }
    // Two characters are required, so a lone quote stays as it is.
    if (argument.size() >= 2 && argument.front() == '"' && argument.back() == '"') {
        argument = argument.substr(1, argument.size() - 2);
    }
    return argument;
}

std::optional<CommandLineProject> ProjectOfArgument(std::string_view Argument,
                                                    std::string_view CurrentFolder) {
    if (Argument.empty()) {
        return std::nullopt;
    }
    namespace fs = std::filesystem;
    fs::path file{std::string(Argument)};
    if (file.is_relative()) {
        file = fs::path(std::string(CurrentFolder)) / file;
    }
    // Resolves ".." in the text before the parent folders are taken from it.
    file = file.lexically_normal();
    std::error_code error;
    if (!fs::is_regular_file(file, error) ||
        !endsWithIgnoringCase(file.filename().string(), ".qlproj")) {
        return std::nullopt;
    }
    const fs::path folder = file.parent_path();
    if (folder == folder.root_path()) {
        return std::nullopt;
    }
    std::string base = folder.parent_path().string();
    // "/a/Game" has the parent "/a", which gets its slash; "/Game" has "/", which needs none.
    if (base.empty() || base.back() != '/') {
        base += '/';
    }
    return CommandLineProject{folder.string(), base, folder.filename().string()};
}

std::vector<std::string> ProcessCommandLine() {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> words;
    size_t from = 0;
    while (from < all.size()) {
        // Each word ends with a zero byte, so an empty argument is kept as an empty word.
        const size_t end = all.find('\0', from);
        words.push_back(
            all.substr(from, end == std::string::npos ? std::string::npos : end - from));
        if (end == std::string::npos) {
            break;
        }
        from = end + 1;
    }
    return words;
}

} // namespace ostrel
