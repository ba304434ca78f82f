#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/** The two roots the system uses; both live in the same per-user store. */
enum class RegistryRoot { CurrentUser, LocalMachine };

enum class RegistryValueType { String, Integer, Binary };

/** A typed registry value. Strings and binary data are kept as the exact bytes written. */
struct RegistryValue {
    RegistryValueType type = RegistryValueType::String;
    std::string bytes;    // String and Binary
    uint32_t integer = 0; // Integer (a 32-bit value)

    static RegistryValue fromString(std::string text);
    static RegistryValue fromInteger(uint32_t value);
    static RegistryValue fromBinary(std::string data);

    bool operator==(const RegistryValue&) const = default;
};

/** Raised when the store cannot be written. */
class RegistryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct RegistryTree;

/**
 * The registry store: a tree of keys holding typed values, kept in one file.
 *
 * Key paths are backslash-separated ("Software\Quorvane\Vornedit") and, like value
 * names, compared case-insensitively (ASCII letters); the case first written is kept.
 * Names are GBK bytes: the second byte of a double-byte character is neither a
 * separator nor folded. The empty path is the root itself; the unnamed default value
 * of a key has the empty name.
 *
 * Every change re-reads the file and replaces it atomically while holding an exclusive
 * lock, so several processes writing at once never lose each other's values. Reads see
 * the last complete file. A file that does not parse reads as an empty store; the next
 * write moves it aside (same name with ".corrupt-<time>") instead of overwriting it.
 *
 * Names and string values are the code-page bytes the caller gives; they are stored
 * and answered exactly. One object may be used from several threads at once.
 */
class RegistryStore {
public:
    explicit RegistryStore(std::string filePath);
    ~RegistryStore();
    RegistryStore(const RegistryStore&) = delete;
    RegistryStore& operator=(const RegistryStore&) = delete;

    /**
     * The store shared by every program of the system: $XDG_CONFIG_HOME/Quorvane/registry,
     * with the folder as it is at the first call.
     */
    static RegistryStore& shared();
    static std::string sharedFilePath();

    const std::string& filePath() const { return filePath_; }

    bool keyExists(RegistryRoot root, std::string_view key) const;
    /** Creates the key and any missing parents. */
    void createKey(RegistryRoot root, std::string_view key);
    /**
     * Deletes the key with its values and subkeys; false when it does not exist.
     * A root cannot be deleted (RegistryError).
     */
    bool deleteKey(RegistryRoot root, std::string_view key);

    /** Names of the direct subkeys, in the order they were created. */
    std::vector<std::string> subkeyNames(RegistryRoot root, std::string_view key) const;
    /** Names of the values of the key, in the order they were created. */
    std::vector<std::string> valueNames(RegistryRoot root, std::string_view key) const;

    std::optional<RegistryValue> readValue(RegistryRoot root, std::string_view key,
                                           std::string_view name) const;
    /** Writes the value, creating the key when needed. */
    void writeValue(RegistryRoot root, std::string_view key, std::string_view name,
                    const RegistryValue& value);
    /** False when the value does not exist. */
    bool deleteValue(RegistryRoot root, std::string_view key, std::string_view name);

private:
    struct Cache;

    std::shared_ptr<const RegistryTree> snapshot() const;
    template <class Change>
    bool change(Change&& apply);

    std::string filePath_;
    std::unique_ptr<Cache> cache_;
};

} // namespace platform
