/*
 * Puts a logging script ahead of the real xdg-open on PATH, for this process and the children it
 * starts, and puts the old PATH back at the end.
 */
#include "FakeDesktop.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

FakeDesktop::FakeDesktop(const std::string& folder)
    : program_(folder + "/bin/xdg-open"), log_(folder + "/opened.log") {
    std::filesystem::create_directories(folder + "/bin");
    // printf repeats its format for each argument, giving one line apiece.
    std::ofstream(program_) << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" << log_ << "'\n";
    std::filesystem::permissions(program_, std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    oldPath_ = path != nullptr ? path : "";
    setenv("PATH", (folder + "/bin:" + oldPath_).c_str(), 1);
}

FakeDesktop::~FakeDesktop() {
    setenv("PATH", oldPath_.c_str(), 1);
}

std::vector<std::string> FakeDesktop::opened() const {
    // Waits up to 500 x 10 ms, 5 seconds; if nothing was opened, the result is empty.
    for (int wait = 0; wait < 500 && !std::filesystem::exists(log_); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::vector<std::string> lines;
    std::ifstream in(log_);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}
