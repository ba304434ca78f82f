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

void useScratchFolders(const testing_support::ScratchFolder& Scratch) {
    setenv("XDG_DATA_HOME", Scratch.file("data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", Scratch.file("config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", Scratch.file("runtime").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", Scratch.file("documents").c_str(), 1);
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
