#include "pavane/WindowTitle.h"

#include "pavane/ModuleState.h"
#include "platform/CodePage.h"

#include <cstdio>

namespace pavane {

std::string TitleText(const std::string& GameTitle) {
    // The editor writes the project's texts in its own code page.
    return platform::decodeToUtf8(GameTitle, platform::CodePage::Gbk);
}

std::string FpsTitle(const std::string& GameTitle, int32_t Fps) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", Fps);
    return TitleText(GameTitle) + " (FPS: " + digits + ")";
}

void ShowGameTitle() {
    ModuleState& state = State();
    Player().SetWindowText(GameWindow(), TitleText(state.GameTitle).c_str());
    state.ShownFps = -1;
}

} // namespace pavane
