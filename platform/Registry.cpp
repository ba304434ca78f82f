/*
 * Keeps a tree of keys and values in one file that several processes may share. Reads go through
 * snapshot, which hands out an immutable parsed tree and parses again only when the file's
 * identity differs from the cached one. Writes go through change, which takes a lock file, reads
 * the current content from disk, lets a small function edit the tree and writes the file anew if
 * that function reports a change. Readers take no file lock and rely on writeFileAtomically to
 * show them whole files.
 */
#include "platform/Registry.h"

#include "platform/FileDescriptor.h"
#include "platform/FileSystem.h"
#include "platform/RegistryTree.h"
#include "platform/SpecialFolders.h"
#include "platform/Trace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

std::string errorText(int error) {
    return std::strerror(error);
}

// "/etc/registry" gives "/etc", "/registry" gives "/", and "registry" gives ".".
std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Which version of the file a parsed tree came from. The descriptor the tree was read
// through stays open, so the inode number cannot be given to a newer file meanwhile.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    // Size and time tell versions apart when a file is rewritten in place and keeps its device and
    // inode.
    off_t size = 0;
    timespec modified{};

    static FileIdentity of(const struct stat& info) {
        return {info.st_dev, info.st_ino, info.st_size, info.st_mtim};
    }
    bool operator==(const FileIdentity& other) const {
        return device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec;
    }
};

// Reads the whole file behind `fd`; false with errno set on failure.
bool readAll(int fd, std::string& out) {
    out.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t count = read(fd, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (count == 0) {
            return true;
        }
        out.append(buffer, static_cast<size_t>(count));
    }
}

std::shared_ptr<const RegistryTree> emptyTree() {
    static const auto empty = std::make_shared<const RegistryTree>();
    return empty;
}

// Exact to the second only, so two damaged files within one second get the same stamp; moveAside
// then adds a number.
std::string timeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Moves a file that does not parse out of the way under a name no other file has.
void moveAside(const std::string& path) {
    const std::string base = path + ".corrupt-" + timeStamp();
    // Tries the plain name first, then "-2", "-3" and on up to "-999"; only a name that is already
    // taken leads to the next try.
    for (int attempt = 1; attempt < 1000; ++attempt) {
        const std::string target = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        if (renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
            trace("registry: " + path + " does not parse; kept as " + target);
            return;
        }
        if (errno == EEXIST) {
            continue;
        }
        if (errno == EINVAL || errno == ENOSYS) {
            // A file system without no-replace renames: a hard link never replaces either.
            if (link(path.c_str(), target.c_str()) == 0) {
                unlink(path.c_str());
                trace("registry: " + path + " does not parse; kept as " + target);
                return;
            }
            if (errno == EEXIST) {
                continue;
            }
        }
        throw RegistryError("cannot keep the damaged registry file " + path +
                            " aside: " + errorText(errno));
    }
    throw RegistryError("cannot keep the damaged registry file " + path +
                        " aside: too many damaged copies");
}

} // namespace

// The last parsed tree with the identity of the file it came from. The mutex guards the three
// fields together, so a reader never pairs a tree with another version's identity; `tree` is null
// until something is remembered.
struct RegistryStore::Cache {
    std::mutex mutex;
    std::shared_ptr<const RegistryTree> tree;
    FileDescriptor file;
    FileIdentity identity;

    // Remembers `parsed` as the content of the file behind `fd`.
    void remember(FileDescriptor fd, const FileIdentity& id,
                  std::shared_ptr<const RegistryTree> parsed) {
        std::lock_guard lock(mutex);
        file = std::move(fd);
        identity = id;
        tree = std::move(parsed);
    }
};

RegistryValue RegistryValue::fromString(std::string text) {
    return {RegistryValueType::String, std::move(text), 0};
}

RegistryValue RegistryValue::fromInteger(uint32_t value) {
    return {RegistryValueType::Integer, {}, value};
}

RegistryValue RegistryValue::fromBinary(std::string data) {
    return {RegistryValueType::Binary, std::move(data), 0};
}

RegistryStore::RegistryStore(std::string filePath)
    : filePath_(std::move(filePath)), cache_(std::make_unique<Cache>()) {}

RegistryStore::~RegistryStore() = default;

RegistryStore& RegistryStore::shared() {
    static RegistryStore store(sharedFilePath());
    return store;
}

std::string RegistryStore::sharedFilePath() {
    return configFolder() + "/Quorvane/registry";
}

// A caller's tree stays as it is for as long as the pointer is held, since later writes make new
// trees. A file that is missing, unreadable or not a regular file gives the empty tree and leaves
// the cached tree alone.
std::shared_ptr<const RegistryTree> RegistryStore::snapshot() const {
    struct stat info;
    if (stat(filePath_.c_str(), &info) != 0) {
        return emptyTree();
    }
    {
        std::lock_guard lock(cache_->mutex);
        if (cache_->tree && cache_->identity == FileIdentity::of(info)) {
            return cache_->tree;
        }
    }
    FileDescriptor fd(open(filePath_.c_str(), O_RDONLY | O_CLOEXEC));
    std::string text;
    // fstat fills `info` again from the opened file, since the path may lead to another file by
    // now; the identity must belong to the content that is read.
    if (fd.get() < 0 || fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        !readAll(fd.get(), text)) {
        return emptyTree();
    }
    auto parsed = parseRegistry(text);
    if (!parsed) {
        trace("registry: " + filePath_ + " does not parse; read as empty");
    }
    // Damaged content is cached as an empty tree as well, so the same version is not parsed and
    // traced at each read.
    auto tree = parsed ? std::make_shared<const RegistryTree>(std::move(*parsed)) : emptyTree();
    cache_->remember(std::move(fd), FileIdentity::of(info), tree);
    return tree;
}

// Applies `apply` (a function of RegistryTree& answering whether it changed anything) to
// the file's current content and writes the result, all under the store's lock.
template <class Change>
bool RegistryStore::change(Change&& apply) {
    const std::string folder = folderOf(filePath_);
    if (!createFolders(folder)) {
        throw RegistryError("cannot create the folder " + folder + " of the registry");
    }
    // The lock has a file of its own because the registry file can be renamed or replaced while
    // the lock is held, and a lock on it would go with the old file. Each call opens the lock file
    // anew, so flock keeps threads of one process apart as well.
    const std::string lockPath = filePath_ + ".lock";
    FileDescriptor lock(open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (lock.get() < 0) {
        throw RegistryError("cannot open the registry lock " + lockPath + ": " + errorText(errno));
    }
    while (flock(lock.get(), LOCK_EX) != 0) {
        if (errno != EINTR) {
            throw RegistryError("cannot lock the registry " + lockPath + ": " + errorText(errno));
        }
    }

    RegistryTree tree;
    FileDescriptor current(open(filePath_.c_str(), O_RDONLY | O_CLOEXEC));
    if (current.get() >= 0) {
        std::string text;
        if (!readAll(current.get(), text)) {
            throw RegistryError("cannot read the registry " + filePath_ + ": " + errorText(errno));
        }
        if (auto parsed = parseRegistry(text)) {
            tree = std::move(*parsed);
        } else {
            current.reset();
            // The change then starts from an empty tree. If the damaged file cannot be moved, the
            // exception stops the change before anything is written over it.
            moveAside(filePath_);
        }
    } else if (errno != ENOENT) {
        // Only a missing file counts as an empty registry; after any other error, going on would
        // replace content that was never read.
        throw RegistryError("cannot read the registry " + filePath_ + ": " + errorText(errno));
    }

    if (!apply(tree)) {
        return false;
    }
    try {
        writeFileAtomically(filePath_, serializeRegistry(tree));
    } catch (const FileSystemError& error) {
        throw RegistryError(error.what());
    }
    // Still under the lock, so the file is the one just written.
    FileDescriptor written(open(filePath_.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info;
    if (written.get() >= 0 && fstat(written.get(), &info) == 0) {
        // Lets the next snapshot in this process skip the parse. If the reopening fails, the cache
        // stays as it was and the next snapshot compares it with the file as usual.
        cache_->remember(std::move(written), FileIdentity::of(info),
                         std::make_shared<const RegistryTree>(std::move(tree)));
    }
    return true;
}

bool RegistryStore::keyExists(RegistryRoot root, std::string_view key) const {
    return snapshot()->findKey(root, splitRegistryKeyPath(key)) != nullptr;
}

void RegistryStore::createKey(RegistryRoot root, std::string_view key) {
    const auto path = splitRegistryKeyPath(key);
    change([&](RegistryTree& tree) {
        bool created = false;
        tree.createKey(root, path, created);
        return created;
    });
}

bool RegistryStore::deleteKey(RegistryRoot root, std::string_view key) {
    auto path = splitRegistryKeyPath(key);
    if (path.empty()) {
        throw RegistryError("a root key cannot be deleted");
    }
    // For a key of the parts A, B, C the parent path is A, B and the leaf is C. A key of one part
    // leaves an empty path, which stands for the root.
    const std::string leaf = std::move(path.back());
    path.pop_back();
    return change([&](RegistryTree& tree) {
        RegistryNode* parent = tree.findKey(root, path);
        return parent != nullptr && parent->removeSubkey(leaf);
    });
}

std::vector<std::string> RegistryStore::subkeyNames(RegistryRoot root, std::string_view key) const {
    // Held in a variable so that `node`, which points into the tree, stays valid during the loop;
    // the names are copied out.
    const auto tree = snapshot();
    std::vector<std::string> names;
    if (const RegistryNode* node = tree->findKey(root, splitRegistryKeyPath(key))) {
        for (const RegistryNode& subkey : node->subkeys) {
            names.push_back(subkey.name);
        }
    }
    return names;
}

std::vector<std::string> RegistryStore::valueNames(RegistryRoot root, std::string_view key) const {
    const auto tree = snapshot();
    std::vector<std::string> names;
    if (const RegistryNode* node = tree->findKey(root, splitRegistryKeyPath(key))) {
        for (const auto& entry : node->values) {
            names.push_back(entry.first);
        }
    }
    return names;
}

std::optional<RegistryValue> RegistryStore::readValue(RegistryRoot root, std::string_view key,
                                                      std::string_view name) const {
    const auto tree = snapshot();
    const RegistryNode* node = tree->findKey(root, splitRegistryKeyPath(key));
    // A missing key and a missing value give the same empty answer.
    if (node == nullptr) {
        return std::nullopt;
    }
    const RegistryValue* value = node->findValue(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    return *value;
}

void RegistryStore::writeValue(RegistryRoot root, std::string_view key, std::string_view name,
                               const RegistryValue& value) {
    const auto path = splitRegistryKeyPath(key);
    change([&](RegistryTree& tree) {
        bool created = false;
        RegistryNode& node = tree.createKey(root, path, created);
        // setValue stands first because `||` skips its right side once the left is true: the other
        // way round, a new key would be created without its value.
        return node.setValue(name, value) || created;
    });
}

bool RegistryStore::deleteValue(RegistryRoot root, std::string_view key, std::string_view name) {
    const auto path = splitRegistryKeyPath(key);
    return change([&](RegistryTree& tree) {
        // findKey is used and not createKey, so a missing key answers false and is not made on the
        // way.
        RegistryNode* node = tree.findKey(root, path);
        return node != nullptr && node->removeValue(name);
    });
}

} // namespace platform
