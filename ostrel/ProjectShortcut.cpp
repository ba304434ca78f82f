/*
 * Keeps a small marker file, named after the game title, in a project folder. An update settles
 * the title, deletes the markers recognised by their content, then writes the new one and may list
 * it among the recent documents. Failures are traced and answered with an empty path, not thrown.
 */
#include "ostrel/ProjectShortcut.h"

#include "ostrel/RecentDocuments.h"
#include "ostrel/common/IniValues.h"
#include "ostrel/common/TextRoutines.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/Trace.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace ostrel {
namespace {

namespace fs = std::filesystem;

// A shortcut is one short line; anything longer is no file of ours.
constexpr std::uintmax_t LargestShortcut = 256;

std::string withDelimiter(const std::string& folder) {
    return folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

std::string projectSettingsFile(const std::string& folder) {
    const auto found = platform::findPathCaseInsensitive(folder, "Vorn_RT.ini");
    return found ? *found : folder + "Vorn_RT.ini";
}

void removeEditorShortcuts(const std::string& folder) {
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string path = it->path().string();
        if (IsEditorShortcut(path)) {
            fs::remove(path, error);
            // The loop stops on an error, so a failed delete is forgotten here to let the
            // remaining files be looked at.
            error.clear();
        }
    }
}

} // namespace

std::string ShortcutContent(Version EditorVersion) {
    return "Vornedit v" + FormatVersion(EditorVersion) + "\r\n";
}

bool IsEditorShortcut(const std::string& Path) {
    std::error_code error;
    // symlink_status does not follow links, so a link is never taken for a shortcut. The size is
    // tested before the content is read, and a failed size query gives the largest value, which is
    // refused too.
    if (!endsWithIgnoringCase(Path, ShortcutExtension) ||
        !fs::is_regular_file(fs::symlink_status(Path, error)) ||
        fs::file_size(Path, error) > LargestShortcut || error) {
        return false;
    }
    std::ifstream in(Path, std::ios::binary);
    const std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The first line break has to be the final CR LF. "Vornedit v1.0" and CR LF make 15 characters
    // with the first break at 13, which is 15 - 2; a second line would put it earlier.
    return content.starts_with("Vornedit v") && content.ends_with("\r\n") &&
           content.find_first_of("\r\n") == content.size() - 2;
}

std::string UpdateProjectShortcut(const std::string& Folder, std::string_view Title,
                                  bool AddToRecent, Version EditorVersion) {
    // No folder would make the names relative to whatever the current folder is.
    if (Folder.empty()) {
        return {};
    }
    const std::string folder = withDelimiter(Folder);
    std::string title(Title);
    if (title.empty()) {
        title = ReadIniString("Vorn_RT", "GameTitle", "Untitled", projectSettingsFile(folder));
    }
    // This comes before the new name is examined, so a changed title leaves no marker under the
    // old name. If the write below fails, the old ones are gone all the same.
    removeEditorShortcuts(folder);
    // The title is the editor's text; the file name is the file system's.
    const std::string name =
        SanitizeFileName(platform::decodeToUtf8(title, platform::CodePage::Gbk), false);
    const std::string path = folder + name + std::string(ShortcutExtension);
    std::error_code error;
    // Without following links, a dangling link also counts as existing and is kept. A marker of
    // the editor's that could not be deleted above may be overwritten.
    if (fs::exists(fs::symlink_status(path, error)) && !IsEditorShortcut(path)) {
        platform::trace("Ostrel: the project's own file " + path +
                        " is kept in place of a shortcut");
        return {};
    }
    try {
        platform::writeFileAtomically(path, ShortcutContent(EditorVersion));
    } catch (const platform::FileSystemError& failure) {
        platform::trace(std::string("Ostrel: ") + failure.what());
        return {};
    }
    if (AddToRecent) {
        AddToRecentDocuments(path);
    }
    return path;
}

} // namespace ostrel
