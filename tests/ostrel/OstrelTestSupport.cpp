#include "OstrelTestSupport.h"

#include "hookbridge/EditorHost.h"
#include "ostrel/ModuleState.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>

const ostrel::EditorHost& TheTestHost() {
    return TheEditorHost();
}

void useTestHost() {
    ostrel::State().Host = &TheEditorHost();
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
