#pragma once

#include <string>

// The editor's first code: binds the extension library before anything of the editor runs.

/** The loader's texts; both end in blanks, as the boxes have always shown them. */
extern const char* const MissingLibraryText;
extern const char* const UnusableLibraryText;

/**
 * A box with no owner window showing Text, caption "Questloom" and the warning icon; then
 * the process ends with exit code 1.
 */
[[noreturn]] void ShowLoaderFailureAndExit(const std::string& Text);

/**
 * Loads Ostrel.dll from the program's folder, binds the slot table by name, hands the library
 * the editor's operations and its class-modification script through MerelInitialize (with the
 * table's start-up mode), and routes the help, text-output and temporary-folder entries and
 * the picture commands' text to the library. Returns only when all of that succeeded; a
 * library that is missing, lacks an export or refuses to start ends the process with its box.
 */
void LoadExtensionLibrary();

/** The program's end as the library must see it: it deletes its work folder before any unit
 *  of the editor is finalised. */
void ShutdownExtensionLibrary();
