/*
 * Runs an archiver command given as text. runUnlhaCommand splits the line and picks add or extract
 * by its first argument; each then reads switches, archive name and remaining arguments in that
 * order, moving the shared index `next` forward. Failures travel as exceptions up to
 * runUnlhaCommand, which alone turns them into a code and an "Error: " message.
 */
#include "outside/unlha32/UnlhaCommand.h"

#include "outside/unlha32/Extractor.h"
#include "outside/unlha32/LhaError.h"
#include "outside/unlha32/Packer.h"
#include "outside/unlha32/ResponseList.h"
#include "platform/CommandLine.h"

#include <new>

namespace lha {
namespace {

// Marked noreturn so that callers can end in it without returning a value.
[[noreturn]] void badCommand(const std::string& text) {
    throw ArchiveError(ErrorKind::BadCommand, text);
}

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string counted(size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

/** Takes the switches at `next` onwards, up to the first argument that is none. */
PackOptions readSwitches(const std::vector<std::string>& arguments, size_t& next, bool adding) {
    PackOptions options;
    // Leaves `next` at the first argument that is no switch. A lone "-" counts as such an
    // argument, and anything after the archive name is no longer read as a switch.
    for (; next < arguments.size() && arguments[next].size() > 1 && arguments[next][0] == '-';
         ++next) {
        const std::string& s = arguments[next];
        if (s == "-+") {
            continue;
        }
        // Repeated switches override each other, the last one winning: "-r0 -r" recurses. For
        // extract, `adding` is false and "-+" is the only switch accepted.
        if (adding && (s == "-r" || s == "-r1" || s == "-r2" || s == "-r0")) {
            options.recurse = s != "-r0";
        } else if (adding && (s == "-d" || s == "-d1" || s == "-d0")) {
            options.folderEntries = s != "-d0";
        } else {
            badCommand("unknown switch " + quoted(s));
        }
    }
    return options;
}

CommandResult add(const std::vector<std::string>& arguments) {
    size_t next = 1;
    const PackOptions options = readSwitches(arguments, next, true);
    if (next >= arguments.size()) {
        badCommand("the add command needs an archive name");
    }
    const std::string archive = arguments[next++];
    PackList list;
    for (; next < arguments.size(); ++next) {
        const std::string& item = arguments[next];
        // A lone "@" has no list name behind it and is taken as an ordinary item.
        if (item.size() > 1 && item[0] == '@') {
            list.addResponseList(item.substr(1));
        } else {
            list.addItem(item);
        }
    }
    // Also reached when the items were base folders only: "src/" sets where names come from but
    // adds none.
    if (list.names().empty()) {
        throw ArchiveError(ErrorKind::NothingToAdd,
                           "nothing to add to " + quoted(archive) + ": no names given");
    }
    const PackReport report = packArchive(archive, list.names(), options);
    std::string message;
    // Warnings do not make the command fail; they precede the summary, one per line, and the code
    // stays 0.
    for (const std::string& warning : report.warnings) {
        message += "Warning: " + warning + "\n";
    }
    message += "Added " + counted(report.files, "file", "files") + " and " +
               counted(report.folders, "folder", "folders") + " to " + quoted(archive) + ".";
    return {0, message};
}

CommandResult extract(const std::vector<std::string>& arguments) {
    size_t next = 1;
    // The options mean nothing here; the call moves `next` past the switches and rejects unknown
    // ones.
    readSwitches(arguments, next, false);
    if (next >= arguments.size()) {
        badCommand("the extract command needs an archive name");
    }
    const std::string archive = arguments[next++];
    const std::string destination = next < arguments.size() ? arguments[next++] : ".";
    // A surplus argument is refused before extraction starts, so that a folder name with unquoted
    // blanks does not extract to the wrong place.
    if (next < arguments.size()) {
        badCommand("the extract command takes an archive and one folder, not " +
                   quoted(arguments[next]));
    }
    const ExtractReport report = extractArchive(archive, destination);
    return {0, "Extracted " + counted(report.files, "file", "files") + " and " +
                   counted(report.folders, "folder", "folders") + " from " + quoted(archive) +
                   " into " + quoted(destination) + "."};
}

} // namespace

// Splitting the line happens inside the try block too, so its exceptions also become results.
CommandResult runUnlhaCommand(std::string_view commandLine) {
    try {
        const std::vector<std::string> arguments = platform::splitCommandLine(commandLine);
        if (arguments.empty()) {
            badCommand("no command given");
        }
        const std::string& command = arguments.front();
        if (command == "a" || command == "A") {
            return add(arguments);
        }
        if (command == "x" || command == "X") {
            return extract(arguments);
        }
        badCommand("unknown command " + quoted(command) + " (a: add, x: extract)");
    } catch (const ArchiveError& error) {
        return {static_cast<int>(error.kind()), std::string("Error: ") + error.what()};
    } catch (const std::bad_alloc&) {
        return {static_cast<int>(ErrorKind::OutOfMemory), "Error: out of memory"};
    } catch (const std::exception& error) {
        return {static_cast<int>(ErrorKind::Internal), std::string("Error: ") + error.what()};
    } catch (...) {
        return {static_cast<int>(ErrorKind::Internal), "Error: unexpected failure"};
    }
}

} // namespace lha
