#include "hookbridge/ProjectPatches.h"

#include "platform/FileCopy.h"
#include "platform/FileSystem.h"
#include "vcl/core/AnsiText.h"

namespace {

/** Folder + Name, spelled as a file that is there already when one matches ignoring case. */
std::string pathInFolder(const String& Folder, const char* Name) {
    const std::string folder = utf8FromAnsi(Folder);
    if (auto existing = platform::findPathCaseInsensitive(folder, Name)) {
        return *existing;
    }
    return folder + Name;
}

void copyTemplate(const String& ProgramFolder, const char* TemplateName,
                  const String& ProjectFolder, const char* FileName) {
    platform::copyFile(pathInFolder(ProgramFolder, TemplateName),
                       pathInFolder(ProjectFolder, FileName));
}

} // namespace

void CopyRuntimeFilesToProject(const String& ProjectFolder, const String& ProgramFolder) {
    copyTemplate(ProgramFolder, RuntimePlayerTemplateName, ProjectFolder, RuntimePlayerFileName);
    copyTemplate(ProgramFolder, RuntimeLibraryTemplateName, ProjectFolder, RuntimeLibraryFileName);
}
