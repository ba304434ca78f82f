/*
 * Connects the library's global state to an editor host that tests control. A scripted host copies
 * the shared one, swaps in its own dialog and Shift callbacks, and registers the copy until its
 * destructor puts the shared host back. The remaining helpers work through environment variables,
 * which the code under test must read after they are set.
 */
#include "OstrelTestSupport.h"

#include "ScratchFolder.h"
#include "hookbridge/EditorHost.h"
#include "ostrel/ModuleState.h"
#include "ostrel/common/WindowOperations.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

const ostrel::EditorHost& TheTestHost() {
    return TheEditorHost();
}

void useTestHost() {
    ostrel::State().Host = &TheEditorHost();
    ostrel::setWindowOperations(TheEditorHost().Windows);
}

namespace {

// The callbacks find their object through this single pointer, so a second ScriptedHost alive at
// once would take over the first one's dialogs.
ScriptedHost* currentScriptedHost = nullptr;

} // namespace

ScriptedHost::ScriptedHost() : host_(TheEditorHost()) {
    host_.ShowDialog = [](int32_t Dialog, ostrel::EditorObject, ostrel::DialogProcedure,
                          intptr_t Param) -> intptr_t {
        ScriptedHost& self = *currentScriptedHost;
        Shown shown{Dialog, 0, 0};
        // For these two dialogs Param is the address of two 64-bit versions, old then new; for
        // others the versions stay 0.
        if (Dialog == 1000 || Dialog == 1100) {
            const auto* versions = reinterpret_cast<const int64_t*>(Param);
            shown.oldVersion = versions[0];
            shown.newVersion = versions[1];
        }
        // Recorded before the answer is looked up, so an unexpected dialog is listed too.
        self.shown.push_back(shown);
        if (self.answers.empty()) {
            ADD_FAILURE() << "dialog " << Dialog << " was not expected";
            return 0;
        }
        const intptr_t answer = self.answers.front();
        self.answers.erase(self.answers.begin());
        return answer;
    };
    host_.ShiftDown = [] { return currentScriptedHost->shift; };
    currentScriptedHost = this;
    ostrel::State().Host = &host_;
    ostrel::setWindowOperations(host_.Windows);
}

ScriptedHost::~ScriptedHost() {
    currentScriptedHost = nullptr;
    useTestHost();
}

void useScratchFolders(const testing_support::ScratchFolder& Scratch) {
    setenv("XDG_DATA_HOME", Scratch.file("data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", Scratch.file("config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", Scratch.file("runtime").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", Scratch.file("documents").c_str(), 1);
    // The other three folders are merely named; a test that needs one creates it.
    std::filesystem::create_directories(Scratch.file("runtime"));
}

std::vector<std::string> traceLinesOf(const std::function<void()>& Action) {
    setenv("QUESTLOOM_TRACE", "1", 1);
    testing::internal::CaptureStderr();
    Action();
    const std::string output = testing::internal::GetCapturedStderr();
    unsetenv("QUESTLOOM_TRACE");
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}
