#pragma once

#include <string>
#include <string_view>

namespace platform {

/**
 * A name held system-wide until released or until the holding process ends.
 *
 * Implemented as a lock file under runtimeFolder() held with flock; the lock is not
 * inherited by started programs. A second NamedMutex of a name that is already held,
 * by this or another process, does not own it.
 */
class NamedMutex {
public:
    explicit NamedMutex(std::string name);
    ~NamedMutex();
    NamedMutex(const NamedMutex&) = delete;
    NamedMutex& operator=(const NamedMutex&) = delete;

    const std::string& name() const { return name_; }
    /** True when this object holds the name. */
    bool owned() const { return fd_ >= 0; }
    void release();

    /** True when some process (this one included) holds the name. */
    static bool isHeld(std::string_view name);
    /** The lock file that stands for the name. */
    static std::string lockFilePath(std::string_view name);

private:
    std::string name_;
    int fd_ = -1;
};

} // namespace platform
