/*
 * Supports the foundation tests with file helpers that throw on failure, a reset of the editor's
 * settings and a guard for the current folder. It also registers a test environment during static
 * initialisation, so XDG_CONFIG_HOME points to a fresh folder before the first test runs and
 * clearEditorSettings works on that process's own store.
 */
#include "FoundationTestSupport.h"

#include "vcl/core/Registry.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <stdexcept>

namespace foundation_test {

namespace fs = std::filesystem;

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeText(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    // Catches a failed open as well, because writing to a stream that did not open fails.
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

void makeFolder(const std::string& path) {
    fs::create_directories(path);
}

void clearEditorSettings() {
    TRegistry registry;
    registry.DeleteKey("Software\\Quorvane\\Vornedit");
}

CurrentFolder::CurrentFolder(const std::string& folder) : previous_(fs::current_path()) {
    fs::current_path(folder);
}

CurrentFolder::~CurrentFolder() {
    // The overload with an error code does not throw, which a destructor must not do.
    std::error_code ignored;
    fs::current_path(previous_, ignored);
}

namespace {

// The registry store lives in the settings folder; each test process gets its own, so tests
// that run at the same time never see each other's settings.
class IsolatedSettingsFolder : public testing::Environment {
public:
    void SetUp() override {
        const char* temp = std::getenv("TMPDIR");
        std::string pattern = std::string(temp != nullptr && *temp != '\0' ? temp : "/tmp") +
                              "/questloom-foundation-config.XXXXXX";
        // mkdtemp replaces the six X's in place, so afterwards the string holds the real folder
        // name.
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make " + pattern);
        }
        folder_ = pattern;
        setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

private:
    std::string folder_;
};

// GoogleTest owns and deletes the environment. The variable exists so that the registration runs
// before main.
[[maybe_unused]] testing::Environment* const isolatedSettings =
    testing::AddGlobalTestEnvironment(new IsolatedSettingsFolder);

} // namespace

} // namespace foundation_test
