/*
 * Copies the runtime templates into a project folder and adds the extra entries to the packer's
 * list. Both ends of a copy go through pathInFolder, so a file already there under another case is
 * reused instead of gaining a twin on a case-sensitive file system.
 */
#include "hookbridge/ProjectPatches.h"

#include "platform/FileCopy.h"
#include "platform/FileSystem.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/Strings.h"

namespace {

/** Folder + Name, spelled as a file that is there already when one matches ignoring case. */
std::string pathInFolder(const String& Folder, const char* Name) {
    const std::string folder = utf8FromAnsi(Folder);
    if (auto existing = platform::findPathCaseInsensitive(folder, Name)) {
        return *existing;
    }
    return folder + Name;
}

bool copyTemplate(const String& ProgramFolder, const char* TemplateName,
                  const String& ProjectFolder, const char* FileName) {
    return platform::copyFile(pathInFolder(ProgramFolder, TemplateName),
                              pathInFolder(ProjectFolder, FileName));
}

} // namespace

bool CopyRuntimeFilesToProject(const String& ProjectFolder, const String& ProgramFolder) {
    // Both copies run before the results are joined; a direct && would skip the library whenever
    // the player failed.
    const bool player = copyTemplate(ProgramFolder, RuntimePlayerTemplateName, ProjectFolder,
                                     RuntimePlayerFileName);
    const bool library = copyTemplate(ProgramFolder, RuntimeLibraryTemplateName, ProjectFolder,
                                      RuntimeLibraryFileName);
    return player && library;
}

void AddPackExtraEntries(TStrings* List) {
    List->Add("System2");
    List->Add(RuntimeLibraryFileName);
}
