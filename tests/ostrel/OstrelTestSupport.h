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

/**
 * While it lives, the library works with the test host, except that its dialogs are answered
 * from a script (and recorded) and Shift is held when the test says so.
 */
class ScriptedHost {
public:
    /** A dialog the library asked for: its number and, for 1000 and 1100, its versions. */
    struct Shown {
        int32_t dialog = 0;
        int64_t oldVersion = 0;
        int64_t newVersion = 0;

        bool operator==(const Shown&) const = default;
    };

    ScriptedHost();
    ~ScriptedHost();
    ScriptedHost(const ScriptedHost&) = delete;
    ScriptedHost& operator=(const ScriptedHost&) = delete;

    /** Answers of the dialogs to come, in order; a dialog beyond them fails the test. */
    std::vector<intptr_t> answers;
    std::vector<Shown> shown;
    bool shift = false;

private:
    ostrel::EditorHost host_;
};

/** Points the application data, settings, runtime files and documents of this process at
 *  folders "data", "config", "runtime" and "documents" of the scratch folder. */
void useScratchFolders(const testing_support::ScratchFolder& Scratch);

/** The trace lines written while Action runs. */
std::vector<std::string> traceLinesOf(const std::function<void()>& Action);
