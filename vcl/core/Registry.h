#pragma once

#include "vcl/core/Object.h"

#include <string_view>

namespace platform {
class RegistryStore;
}

class TStrings;

using HKEY = Cardinal;
inline constexpr HKEY HKEY_CURRENT_USER = 0x80000001;
inline constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002;

enum TRegDataType { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary };

struct TRegDataInfo {
    TRegDataType RegData = rdUnknown;
    Integer DataSize = 0;
};

/**
 * The registry as the class library offers it, over the system's registry store: a root
 * key (HKEY_CURRENT_USER by default, or HKEY_LOCAL_MACHINE) and one open key. Key paths
 * are ANSI, backslash-separated, relative to the open key or, with a leading '\', to the
 * root; names compare ignoring case.
 *
 * Reading a missing value: ReadString answers "", ReadBinaryData 0, ReadInteger raises
 * ERegistryException "Failed to get data for '<name>'"; a value of another type raises
 * "Invalid data type for '<name>'"; a write that fails (no open key, the store cannot be
 * written) raises "Failed to set data for '<name>'".
 */
class TRegistry : public TObject {
    VCL_CLASS(TRegistry, TObject)
public:
    TRegistry();
    /** A registry over another store than the system's (the store must outlive it). */
    explicit TRegistry(platform::RegistryStore& Store);
    ~TRegistry() override;

    HKEY RootKey() const { return rootKey_; }
    /** Changes the root and closes the open key. */
    void SetRootKey(HKEY Value);
    /** The open key's path below the root (empty for the root itself). */
    const String& CurrentPath() const { return currentPath_; }
    bool hasCurrentKey() const { return open_; }

    /** Opens (CanCreate: creates if needed) the key; false when it does not exist or cannot
     *  be made. */
    bool OpenKey(const String& Key, bool CanCreate);
    bool OpenKeyReadOnly(const String& Key);
    void CloseKey();
    /** Creates the key; ERegistryException "Failed to create key <key>" when it cannot. */
    bool CreateKey(const String& Key);
    /** Deletes the key with its subkeys and values; false when it does not exist. */
    bool DeleteKey(const String& Key);
    bool KeyExists(const String& Key);

    bool ValueExists(const String& Name);
    bool DeleteValue(const String& Name);
    void GetKeyNames(TStrings* Strings);
    void GetValueNames(TStrings* Strings);
    bool HasSubKeys();
    /** Type and size of a value (a string's size counts its terminating zero byte). */
    bool GetDataInfo(const String& ValueName, TRegDataInfo& Value);
    /** The value's size in bytes, -1 when it does not exist. */
    Integer GetDataSize(const String& ValueName);
    TRegDataType GetDataType(const String& ValueName);

    String ReadString(const String& Name);
    void WriteString(const String& Name, const String& Value);
    Integer ReadInteger(const String& Name);
    void WriteInteger(const String& Name, Integer Value);
    bool ReadBool(const String& Name);
    void WriteBool(const String& Name, bool Value);
    /** Copies a binary value into Buffer; its size, 0 when it does not exist; a value that
     *  is not binary or larger than BufSize raises "Invalid data type". */
    Integer ReadBinaryData(const String& Name, void* Buffer, Integer BufSize);
    void WriteBinaryData(const String& Name, const void* Buffer, Integer BufSize);

private:
    /** The full path of Key (relative to the open key, or absolute with a leading '\'). */
    String resolve(const String& Key, bool* relative = nullptr) const;

    platform::RegistryStore* store_;
    HKEY rootKey_ = HKEY_CURRENT_USER;
    String currentPath_;
    bool open_ = false;
};
