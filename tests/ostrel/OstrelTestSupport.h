#pragma once

#include "ostrel/ExtensionInterface.h"

#include <functional>
#include <string>
#include <vector>

namespace testing_support {
class ScratchFolder;
}

/** The editor's operations, as the hook bridge hands them to the library. */
const ostrel::EditorHost& TheTestHost();
/** Lets the library's units call the editor's operations, as after MerelInitialize. */
void useTestHost();

/** Points the application data, settings, runtime files and documents of this process at
 *  folders "data", "config", "runtime" and "documents" of the scratch folder. */
void useScratchFolders(const testing_support::ScratchFolder& Scratch);

/** The trace lines written while Action runs. */
std::vector<std::string> traceLinesOf(const std::function<void()>& Action);
