/*
 * Gives a running editor a private folder named after a random instance id, and uses a named mutex
 * built from that id as the sign that the folder is in use. SetUpWorkFolder first clears out
 * folders whose mutex nobody holds, then draws ids until it owns one, and keeps id, mutex and path
 * in the shared ModuleState. CopyWorkFolder and DeleteWorkFolder work from that stored path, so it
 * must be set up before they are of use.
 */
#include "ostrel/WorkFolder.h"

#include "ostrel/ModuleState.h"
#include "platform/NamedMutex.h"
#include "platform/SpecialFolders.h"
#include "platform/Trace.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace ostrel {
namespace {

// Draws beyond this many taken names mean something else is wrong (no lock can be taken).
constexpr int MostDraws = 64;

// The error_code overload keeps a missing or unreadable path from throwing; it simply counts as no
// folder.
bool isFolder(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

[[noreturn]] void stopWithoutWorkFolder(const std::string& folder, const std::string& reason) {
    const std::string text = "The work folder \"" + folder + "\" could not be created (" + reason +
                             "). Questloom cannot start without it.";
    platform::trace("Ostrel: " + text);
    Host().MessageBox(nullptr, text.c_str(), "Questloom", MbIconError);
    std::exit(1);
}

} // namespace

std::string WorkFolderRoot() {
    return platform::appDataFolder() + "/Quorvane/Questloom/WorkingDirectory/";
}

std::string InstanceMutexName(const std::string& InstanceID) {
    return "Vornedit_" + InstanceID;
}

std::string DrawInstanceID(std::mt19937& Random) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // 16777215 is FFFFFF, so the result never needs more than six digits; a draw of 0.5 gives
    // 8388608, printed as "800000".
    const auto value = static_cast<unsigned>(std::lround(unit(Random) * 16777215.0));
    char digits[8];
    std::snprintf(digits, sizeof digits, "%06X", value);
    return digits;
}

void RemoveDeadWorkFolders() {
    std::error_code error;
    const std::string root = WorkFolderRoot();
    // A root that does not exist yet sets error and gives an end iterator, so the loop body is
    // skipped.
    for (const auto& entry : std::filesystem::directory_iterator(root, error)) {
        std::error_code kind;
        // is_directory follows links, so links need their own test to be left alone.
        if (!entry.is_directory(kind) || entry.is_symlink(kind)) {
            continue;
        }
        const std::string name = entry.path().filename().string();
        // The folder's name is the instance id. The probe is declared inside the loop so that it
        // outlasts the delete below.
        platform::NamedMutex probe(InstanceMutexName(name));
        if (!probe.owned()) {
            continue; // its editor still runs
        }
        Host().DeleteFolderTree((root + name).c_str());
    }
}

bool SetUpWorkFolder(std::mt19937& Random) {
    ModuleState& state = State();
    const std::string root = WorkFolderRoot();
    // Must be asked before ForceDirectories below, which would create the root along with the work
    // folder.
    const bool rootExisted = isFolder(root);
    RemoveDeadWorkFolders();
    for (int draw = 0; draw < MostDraws && !state.InstanceMutex; ++draw) {
        const std::string id = DrawInstanceID(Random);
        auto mutex = std::make_unique<platform::NamedMutex>(InstanceMutexName(id));
        if (mutex->owned()) {
            state.InstanceID = id;
            state.InstanceMutex = std::move(mutex);
        } else {
            platform::trace("Ostrel: instance " + id + " is taken, drawing again");
        }
    }
    if (!state.InstanceMutex) {
        stopWithoutWorkFolder(root,
                              "no instance name could be taken in " + platform::runtimeFolder());
    }
    state.WorkFolder = root + state.InstanceID;
    Host().ForceDirectories(state.WorkFolder.c_str());
    // The host's routine is judged by its outcome; the second attempt also yields the reason for
    // the message.
    if (!isFolder(state.WorkFolder)) {
        std::error_code error;
        std::filesystem::create_directories(state.WorkFolder, error);
        if (!isFolder(state.WorkFolder)) {
            stopWithoutWorkFolder(state.WorkFolder,
                                  error ? error.message() : std::string("not a folder"));
        }
    }
    return rootExisted;
}

uint32_t CopyWorkFolder(uint32_t BufferLength, char* Buffer) {
    const std::string& folder = State().WorkFolder;
    if (BufferLength > 0 && Buffer != nullptr) {
        // One byte is kept for the zero: a length of 10 copies at most 9 bytes of the path.
        const size_t count = std::min<size_t>(folder.size(), BufferLength - 1);
        std::memcpy(Buffer, folder.data(), count);
        Buffer[count] = '\0';
    }
    // Does not depend on what was copied, so a caller can ask with length 0 first and then
    // allocate.
    return static_cast<uint32_t>(folder.size() + 1);
}

void DeleteWorkFolder() {
    ModuleState& state = State();
    if (state.WorkFolder.empty()) {
        return;
    }
    Host().DeleteFolderTree(state.WorkFolder.c_str());
    // The empty path is what makes a second call return early; the instance mutex stays held.
    state.WorkFolder.clear();
}

} // namespace ostrel
