#pragma once

#include <string>
#include <vector>

/**
 * While it lives, "xdg-open" on PATH is a script that writes its arguments, one a line, into
 * a log, so tests see what the desktop was asked to open.
 */
class FakeDesktop {
public:
    explicit FakeDesktop(const std::string& folder);
    ~FakeDesktop();
    FakeDesktop(const FakeDesktop&) = delete;
    FakeDesktop& operator=(const FakeDesktop&) = delete;

    const std::string& program() const { return program_; }
    /** The lines written so far, waiting a while for the first one. */
    std::vector<std::string> opened() const;

private:
    std::string program_;
    std::string log_;
    std::string oldPath_;
};
