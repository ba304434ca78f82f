#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

/** A fresh folder under TMPDIR for one test, removed with everything in it afterwards. */
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }
    /** The path of `name` inside the folder. */
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

std::vector<std::uint8_t> readFileBytes(const std::string& path);
void writeFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

/**
 * Runs a real tool given as separate arguments (no shell) and answers what it wrote (standard
 * output and error together); raises std::runtime_error with the command and its output when
 * it cannot start or exits with a failure.
 */
std::string runTool(const std::vector<std::string>& arguments);

} // namespace testing_support
