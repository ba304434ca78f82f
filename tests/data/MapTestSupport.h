#pragma once

#include "data/EditorMode.h"
#include "foundation/RuntimeData.h"
#include "platform/SystemEntries.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

/** A fresh folder, removed with everything in it at the end of the test. */
class ScopedFolder {
public:
    ScopedFolder() {
        std::string pattern = platform::tempPath() + "data-map-test.XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a test folder");
        }
        path_ = pattern + "/";
    }
    ~ScopedFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScopedFolder(const ScopedFolder&) = delete;
    ScopedFolder& operator=(const ScopedFolder&) = delete;

    /** The folder with a trailing '/'. */
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

/** A work folder of its own for one test: the temp-path entry answers it until the end. */
class ScopedWorkFolder {
public:
    ScopedWorkFolder() {
        previous_ = platform::setTempPathHandler([path = folder_.path()] { return path; });
    }
    ~ScopedWorkFolder() { platform::setTempPathHandler(std::move(previous_)); }
    ScopedWorkFolder(const ScopedWorkFolder&) = delete;
    ScopedWorkFolder& operator=(const ScopedWorkFolder&) = delete;

    const std::string& path() const { return folder_.path(); }
    /** Vorn_TEMP of the work folder, with a trailing '/'. */
    std::string tempMaps() const { return folder_.path() + "Vorn_TEMP/"; }

private:
    ScopedFolder folder_;
    platform::TempPathHandler previous_;
};

/** A project folder of its own for one test: ProjectFolder names it until the end. */
class ScopedProjectFolder {
public:
    ScopedProjectFolder() : previous_(ProjectFolder) { ProjectFolder = folder_.path(); }
    ~ScopedProjectFolder() { ProjectFolder = previous_; }
    ScopedProjectFolder(const ScopedProjectFolder&) = delete;
    ScopedProjectFolder& operator=(const ScopedProjectFolder&) = delete;

    const std::string& path() const { return folder_.path(); }

private:
    ScopedFolder folder_;
    String previous_;
};

/** Editor mode on (or off) for one test. */
class ScopedEditorMode {
public:
    explicit ScopedEditorMode(bool on = true) {
        SetEditorModeQuery(on ? +[] { return true; } : +[] { return false; });
    }
    ~ScopedEditorMode() { SetEditorModeQuery(nullptr); }
    ScopedEditorMode(const ScopedEditorMode&) = delete;
    ScopedEditorMode& operator=(const ScopedEditorMode&) = delete;
};

inline std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

inline bool fileExists(const std::string& path) {
    return std::filesystem::is_regular_file(path);
}
