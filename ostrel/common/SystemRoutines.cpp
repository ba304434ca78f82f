/*
 * Answers system questions as plain strings: error messages, expanded environment text and module
 * paths. The last two pass through one length limit that turns an overlong result into the empty
 * text instead of cutting it.
 */
#include "ostrel/common/SystemRoutines.h"

#include "platform/Environment.h"

#include <cerrno>
#include <cstring>

namespace ostrel {
namespace {

constexpr size_t LongestText = 4095;

std::string limited(std::string text) {
    return text.size() > LongestText ? std::string() : text;
}

} // namespace

void DisableWindowsGhosting() {}

void EnableDpiAwareness() {}

std::string GetSystemErrorText(int Code) {
    const int code = Code == -1 ? errno : Code;
    // The lookup gives null for a number the system does not know. The fallback then reads, for
    // 9999 on Linux, "Windows Error 9999 (E22)".
    if (const char* text = strerrordesc_np(code); text != nullptr) {
        return text;
    }
    return "Windows Error " + std::to_string(code) + " (E" + std::to_string(EINVAL) + ")";
}

std::string ExpandEnvironmentString(std::string_view Text) {
    std::string result;
    size_t from = 0;
    while (from < Text.size()) {
        const size_t open = Text.find('%', from);
        // A missing opening % is passed on as npos, so the one test below covers both a missing
        // and an unpaired %.
        const size_t close = open == std::string_view::npos ? open : Text.find('%', open + 1);
        if (close == std::string_view::npos) {
            break;
        }
        result.append(Text.substr(from, open - from));
        const std::string_view name = Text.substr(open + 1, close - open - 1);
        const auto value = name.empty() ? std::nullopt : platform::environmentVariable(name);
        if (value) {
            result.append(*value);
            from = close + 1;
        } else {
            // An unknown name stays, and its closing % may open the next one.
            result.append(Text.substr(open, close - open));
            // With A unset and B set to x, "%A%B%" first yields "%A" and goes on at the second %,
            // which now opens "%B%"; the result is "%Ax".
            from = close;
        }
    }
    result.append(Text.substr(std::min(from, Text.size())));
    return limited(std::move(result));
}

std::string GetModuleFileNameString(platform::ModuleHandle Module) {
    return limited(platform::moduleFileName(Module));
}

} // namespace ostrel
