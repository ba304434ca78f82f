#pragma once

#include "platform/Registry.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// The in-memory form of the registry store and its file format. RegistryStore is the
// interface callers use; this is its model, kept apart so it can be tested on its own.

/**
 * Compares two key or value names the way the store does: ASCII letters ignore case;
 * names are code-page (GBK) bytes, so the second byte of a double-byte character is
 * compared exactly even when it happens to be an ASCII letter.
 */
bool registryNamesEqual(std::string_view a, std::string_view b);

/**
 * Splits a key path at its backslashes, except a backslash that is the second byte of a
 * double-byte character. Empty parts (leading, trailing or doubled separators) are dropped.
 */
std::vector<std::string> splitRegistryKeyPath(std::string_view path);

/** A key: its name as first written, its values and its subkeys, both in creation order. */
struct RegistryNode {
    std::string name;
    std::vector<std::pair<std::string, RegistryValue>> values;
    std::vector<RegistryNode> subkeys;

    const RegistryNode* findSubkey(std::string_view subkeyName) const;
    RegistryNode* findSubkey(std::string_view subkeyName);
    const RegistryValue* findValue(std::string_view valueName) const;

    /** Sets the value; false when it already held exactly this. */
    bool setValue(std::string_view valueName, const RegistryValue& value);
    /** False when there was no such value. */
    bool removeValue(std::string_view valueName);
    /** False when there was no such subkey. */
    bool removeSubkey(std::string_view subkeyName);

    bool operator==(const RegistryNode&) const = default;
};

/** Both roots of the store. */
struct RegistryTree {
    RegistryNode currentUser;
    RegistryNode localMachine;

    RegistryNode& root(RegistryRoot which) {
        return which == RegistryRoot::CurrentUser ? currentUser : localMachine;
    }
    const RegistryNode& root(RegistryRoot which) const {
        return which == RegistryRoot::CurrentUser ? currentUser : localMachine;
    }

    /** The key at `path` (see splitRegistryKeyPath), or nullptr; the empty path is the root. */
    const RegistryNode* findKey(RegistryRoot which, const std::vector<std::string>& path) const;
    RegistryNode* findKey(RegistryRoot which, const std::vector<std::string>& path);
    /** The key at `path`, created with its missing parents; `created` tells whether it was. */
    RegistryNode& createKey(RegistryRoot which, const std::vector<std::string>& path,
                            bool& created);

    bool operator==(const RegistryTree&) const = default;
};

/**
 * The store's file: lines ending in '\n', names and bytes hex-encoded ("-" when empty).
 *
 *   questloom-registry 1
 *   key user                         the root of the current user
 *   value text <name> <bytes>
 *   value int32 <name> <decimal>
 *   value binary <name> <bytes>
 *   key user <name> <name> ...       a key by its whole path, after its parent
 *   key machine                      the machine-wide root, then its keys
 *   end <key lines> <value lines>
 *
 * Values belong to the key line above them. The closing line with its counts shows that
 * the file is whole.
 */
std::string serializeRegistry(const RegistryTree& tree);

/** The tree the text describes; no value when it is not a whole, well-formed file. */
std::optional<RegistryTree> parseRegistry(std::string_view text);

} // namespace platform
