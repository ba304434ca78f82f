/*
 * Reads and writes the editor's settings in the registry, and works out from them which project to
 * reopen and which version was known before. Folder names are stored in code page GBK and handled
 * here as UTF-8, so they pass through editorText or utf8Of on the way. A text for which
 * IsRegistryMarker holds counts as unset, like an empty one.
 */
#include "ostrel/EditorSettings.h"

#include "ostrel/CommandLineProject.h"
#include "ostrel/ModuleState.h"
#include "platform/CodePage.h"
#include "platform/SpecialFolders.h"

#include <charconv>
#include <string>

namespace ostrel {
namespace {

// The editor keeps its settings in its ANSI code page.
std::string editorText(const std::string& utf8) {
    return platform::encodeFromUtf8(utf8, platform::CodePage::Gbk);
}

std::string utf8Of(const std::string& editorBytes) {
    return platform::decodeToUtf8(editorBytes, platform::CodePage::Gbk);
}

bool hasValue(const std::string& text) {
    return !text.empty() && !IsRegistryMarker(text);
}

} // namespace

void WriteSettingDefaults(RegistryKey& Key) {
    if (!hasValue(Key.ReadText("ProjectBasePath"))) {
        Key.WriteText("ProjectBasePath", editorText(platform::documentsFolder() + "/Questloom/"));
    }
    if (!hasValue(Key.ReadText("ShowTitleFlag"))) {
        Key.WriteText("ShowTitleFlag", "1");
    }
    // Read again after the default is written, so the folder is created for a default and a stored
    // path alike.
    if (const std::string base = Key.ReadText("ProjectBasePath"); hasValue(base)) {
        Host().ForceDirectories(utf8Of(base).c_str());
    }
}

std::string ReopenedProjectFolder() {
    RegistryKey key;
    key.Open(platform::RegistryRoot::CurrentUser, EditorSettingsKey, false);
    const std::string base = key.ReadText("ProjectBasePath");
    const std::string name = key.ReadText("OpenedProjectFolder");
    if (!hasValue(base) || !hasValue(name)) {
        return {};
    }
    const std::string folder = utf8Of(base);
    // "/p" and "/p/" with the name "Game" both give "/p/Game".
    return folder + (folder.back() == '/' ? "" : "/") + utf8Of(name);
}

void WriteCommandLineProject(RegistryKey& Key, const CommandLineProject& Project) {
    Key.WriteText("ProjectBasePath", editorText(Project.BasePath));
    Key.WriteText("OpenedProjectFolder", editorText(Project.FolderName));
}

Version KnownVersion(const RegistryKey& Key, bool WorkFoldersExisted) {
    const std::string text = Key.ReadText("KnownVersion");
    Version known = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), known);
    // The whole text must be a number: "12x" counts as 0, and so does an empty text.
    if (error != std::errc() || end != text.data() + text.size()) {
        known = 0;
    }
    if (known != 0) {
        return known;
    }
    // Checked before the older product, whose program version is only asked for when no work
    // folders existed.
    if (WorkFoldersExisted) {
        return FirstKnownVersion;
    }
    RegistryKey older;
    older.Open(platform::RegistryRoot::CurrentUser, OlderProductKey, false);
    const std::string folder = older.ReadText("ApplicationPath");
    if (!hasValue(folder)) {
        return 0;
    }
    return GetFileVersion(utf8Of(folder) + "/Vornedit.exe");
}

std::optional<std::pair<Version, Version>> NewsRange(Version Known, Version Editor) {
    // A Known above Editor still gives a pair, but ChangeNotesText finds no note in it.
    if (Known == 0 || Known == Editor) {
        return std::nullopt;
    }
    return std::make_pair(Known, Editor);
}

} // namespace ostrel
