/*
 * Carries out registry operations on a platform store from three pieces of state: a root key, a
 * flag for whether a key is open, and that key's path below the root. No store handle is held for
 * the open key, so opening only checks or creates the path and records it, and closing only
 * forgets it. Key methods turn their argument into a full path through resolve, while value
 * methods work on the recorded path and need OpenKey to have succeeded first. Failures come back
 * either as false or an empty answer, or as ERegistryException, depending on the method.
 */
#include "vcl/core/Registry.h"

#include "platform/Registry.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/core/Format.h"
#include "vcl/core/Strings.h"

#include <cstring>
#include <optional>

VCL_PUBLISH(TRegistry, "Registry") {}

namespace {

// Maps the two supported root handles to the store's own roots. Other handles give nullopt, which
// callers treat as a failed operation, so SetRootKey can accept any value without checking it.
std::optional<platform::RegistryRoot> rootOf(HKEY key) {
    switch (key) {
    case HKEY_CURRENT_USER:
        return platform::RegistryRoot::CurrentUser;
    case HKEY_LOCAL_MACHINE:
        return platform::RegistryRoot::LocalMachine;
    default:
        return std::nullopt;
    }
}

// Key paths joined with a backslash; the store reads empty parts as nothing.
String joinKey(const String& base, const String& sub) {
    // An empty side drops out together with the separator, so the root joined with "App" gives
    // "App" and not "\App".
    if (base.empty()) {
        return sub;
    }
    if (sub.empty()) {
        return base;
    }
    return base + "\\" + sub;
}

// Being noreturn lets callers go on to use an optional right after the check that raises, as
// ReadInteger does with its value.
[[noreturn]] void raise(const char* message, const String& name) {
    throw ERegistryException(Format(message, {name}));
}

} // namespace

TRegistry::TRegistry() : store_(&platform::RegistryStore::shared()) {}

TRegistry::TRegistry(platform::RegistryStore& Store) : store_(&Store) {}

TRegistry::~TRegistry() {
    CloseKey();
}

// The open path is relative to the old root, so it is dropped when the root changes. Setting the
// same root again keeps the key open.
void TRegistry::SetRootKey(HKEY Value) {
    if (rootKey_ != Value) {
        rootKey_ = Value;
        CloseKey();
    }
}

// With "Software" open, "App" becomes "Software\App" and "\App" becomes "App". With no key open
// both give "App". An empty Key counts as relative and so names the open key itself, or the root
// when none is open.
String TRegistry::resolve(const String& Key, bool* relative) const {
    const bool isRelative = Key.empty() || Key[0] != '\\';
    if (relative) {
        *relative = isRelative;
    }
    const String sub = isRelative ? Key : Key.substr(1);
    return (open_ && isRelative) ? joinKey(currentPath_, sub) : sub;
}

// The new path is recorded only after the store has accepted it, so a failed call leaves the
// previously open key open. An empty path is the root, which opens without asking the store.
bool TRegistry::OpenKey(const String& Key, bool CanCreate) {
    const auto root = rootOf(rootKey_);
    if (!root) {
        return false;
    }
    const String path = resolve(Key);
    try {
        if (CanCreate && !path.empty()) {
            store_->createKey(*root, path);
        } else if (!path.empty() && !store_->keyExists(*root, path)) {
            return false;
        }
    } catch (const platform::RegistryError&) {
        return false;
    }
    currentPath_ = path;
    open_ = true;
    return true;
}

bool TRegistry::OpenKeyReadOnly(const String& Key) {
    return OpenKey(Key, false);
}

void TRegistry::CloseKey() {
    open_ = false;
    currentPath_.clear();
}

// Failure is reported by exception, so the result is true whenever the call returns. The open key
// stays as it was; call OpenKey to move to the new one.
bool TRegistry::CreateKey(const String& Key) {
    const auto root = rootOf(rootKey_);
    try {
        if (!root) {
            raise(SRegCreateFailed, Key);
        }
        store_->createKey(*root, resolve(Key));
    } catch (const platform::RegistryError&) {
        raise(SRegCreateFailed, Key);
    }
    return true;
}

// The empty path is refused so that "\", or "" with no key open, cannot delete the whole root.
// With a key open, "" resolves to that key and deletes it.
bool TRegistry::DeleteKey(const String& Key) {
    const auto root = rootOf(rootKey_);
    const String path = resolve(Key);
    if (!root || path.empty()) {
        return false;
    }
    try {
        return store_->deleteKey(*root, path);
    } catch (const platform::RegistryError&) {
        return false;
    }
}

bool TRegistry::KeyExists(const String& Key) {
    const auto root = rootOf(rootKey_);
    return root && store_->keyExists(*root, resolve(Key));
}

// The other type, size and existence queries are built on this method. Value is reset to rdUnknown
// and size 0 on failure, so the caller never sees data left from an earlier call.
bool TRegistry::GetDataInfo(const String& ValueName, TRegDataInfo& Value) {
    const auto root = rootOf(rootKey_);
    if (!open_ || !root) {
        Value = TRegDataInfo{};
        return false;
    }
    const auto value = store_->readValue(*root, currentPath_, ValueName);
    if (!value) {
        Value = TRegDataInfo{};
        return false;
    }
    switch (value->type) {
    case platform::RegistryValueType::String:
        // The stored bytes leave out the terminating zero, so "abc" is reported as 3 + 1 = 4
        // bytes.
        Value = {rdString, static_cast<Integer>(value->bytes.size()) + 1};
        break;
    case platform::RegistryValueType::Integer:
        Value = {rdInteger, 4};
        break;
    case platform::RegistryValueType::Binary:
        Value = {rdBinary, static_cast<Integer>(value->bytes.size())};
        break;
    }
    return true;
}

Integer TRegistry::GetDataSize(const String& ValueName) {
    TRegDataInfo info;
    // A missing value gives -1 because 0 is a legitimate size for an empty binary value.
    return GetDataInfo(ValueName, info) ? info.DataSize : -1;
}

TRegDataType TRegistry::GetDataType(const String& ValueName) {
    TRegDataInfo info;
    return GetDataInfo(ValueName, info) ? info.RegData : rdUnknown;
}

bool TRegistry::ValueExists(const String& Name) {
    TRegDataInfo info;
    return GetDataInfo(Name, info);
}

bool TRegistry::DeleteValue(const String& Name) {
    const auto root = rootOf(rootKey_);
    if (!open_ || !root) {
        return false;
    }
    try {
        return store_->deleteValue(*root, currentPath_, Name);
    } catch (const platform::RegistryError&) {
        return false;
    }
}

// Strings is cleared even when no key is open, so the caller then gets an empty list and not stale
// names. EndUpdate has to run on both the normal and the exception path to balance BeginUpdate;
// the exception is then passed on.
void TRegistry::GetKeyNames(TStrings* Strings) {
    const auto root = rootOf(rootKey_);
    Strings->BeginUpdate();
    try {
        Strings->Clear();
        if (open_ && root) {
            for (const std::string& name : store_->subkeyNames(*root, currentPath_)) {
                Strings->Add(name);
            }
        }
    } catch (...) {
        Strings->EndUpdate();
        throw;
    }
    Strings->EndUpdate();
}

void TRegistry::GetValueNames(TStrings* Strings) {
    const auto root = rootOf(rootKey_);
    Strings->BeginUpdate();
    try {
        Strings->Clear();
        if (open_ && root) {
            for (const std::string& name : store_->valueNames(*root, currentPath_)) {
                Strings->Add(name);
            }
        }
    } catch (...) {
        Strings->EndUpdate();
        throw;
    }
    Strings->EndUpdate();
}

bool TRegistry::HasSubKeys() {
    const auto root = rootOf(rootKey_);
    return open_ && root && !store_->subkeyNames(*root, currentPath_).empty();
}

// Having no open key is answered like a missing value, with "". Only a value of another type
// raises.
String TRegistry::ReadString(const String& Name) {
    const auto root = rootOf(rootKey_);
    if (!open_ || !root) {
        return String();
    }
    const auto value = store_->readValue(*root, currentPath_, Name);
    if (!value) {
        return String();
    }
    if (value->type != platform::RegistryValueType::String) {
        raise(SInvalidRegType, Name);
    }
    // A string ends at its first zero byte, as the system reads it.
    return String(value->bytes.c_str());
}

// There is no default to fall back on, so a missing value, a closed key and an unsupported root
// raise the same error.
Integer TRegistry::ReadInteger(const String& Name) {
    const auto root = rootOf(rootKey_);
    const auto value = (open_ && root) ? store_->readValue(*root, currentPath_, Name)
                                       : std::optional<platform::RegistryValue>();
    if (!value) {
        raise(SRegGetDataFailed, Name);
    }
    if (value->type != platform::RegistryValueType::Integer) {
        raise(SInvalidRegType, Name);
    }
    return static_cast<Integer>(value->integer);
}

bool TRegistry::ReadBool(const String& Name) {
    return ReadInteger(Name) != 0;
}

// The size is checked before anything is copied, so Buffer is untouched when the call raises. A
// result of 0 can mean a missing value or an empty one; ValueExists tells them apart.
Integer TRegistry::ReadBinaryData(const String& Name, void* Buffer, Integer BufSize) {
    const auto root = rootOf(rootKey_);
    const auto value = (open_ && root) ? store_->readValue(*root, currentPath_, Name)
                                       : std::optional<platform::RegistryValue>();
    if (!value) {
        return 0;
    }
    if (value->type != platform::RegistryValueType::Binary ||
        static_cast<Integer>(value->bytes.size()) > BufSize) {
        raise(SInvalidRegType, Name);
    }
    std::memcpy(Buffer, value->bytes.data(), value->bytes.size());
    return static_cast<Integer>(value->bytes.size());
}

namespace {

// Common path of the typed writers: it requires an open key under a supported root, and turns the
// store's own error into ERegistryException so that callers handle one exception type.
void writeValue(platform::RegistryStore& store, HKEY rootKey, bool open, const String& path,
                const String& name, const platform::RegistryValue& value) {
    const auto root = rootOf(rootKey);
    if (!open || !root) {
        raise(SRegSetDataFailed, name);
    }
    try {
        store.writeValue(*root, path, name, value);
    } catch (const platform::RegistryError&) {
        raise(SRegSetDataFailed, name);
    }
}

} // namespace

void TRegistry::WriteString(const String& Name, const String& Value) {
    writeValue(*store_, rootKey_, open_, currentPath_, Name,
               platform::RegistryValue::fromString(Value));
}

void TRegistry::WriteInteger(const String& Name, Integer Value) {
    // Negative numbers travel as their unsigned 32-bit pattern: -1 is stored as 4294967295, and
    // the cast in ReadInteger turns it back into -1.
    writeValue(*store_, rootKey_, open_, currentPath_, Name,
               platform::RegistryValue::fromInteger(static_cast<uint32_t>(Value)));
}

void TRegistry::WriteBool(const String& Name, bool Value) {
    WriteInteger(Name, Value ? 1 : 0);
}

void TRegistry::WriteBinaryData(const String& Name, const void* Buffer, Integer BufSize) {
    writeValue(*store_, rootKey_, open_, currentPath_, Name,
               platform::RegistryValue::fromBinary(
                   std::string(static_cast<const char*>(Buffer), static_cast<size_t>(BufSize))));
}
