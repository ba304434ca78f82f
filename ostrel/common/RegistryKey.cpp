/*
 * Looks a key up in the shared registry store by root and path on each call, so no handle is held
 * between calls. Open sets OpenFlag, which reads, writes and deletions test before they touch the
 * store; Close and DeleteKey clear it. Store errors while opening, writing or deleting are caught
 * here and become a closed key or the answer 0.
 */
#include "ostrel/common/RegistryKey.h"

namespace ostrel {
namespace {

platform::RegistryStore& store() {
    return platform::RegistryStore::shared();
}

constexpr int32_t Yes = -1;
constexpr int32_t No = 0;

} // namespace

bool IsRegistryMarker(std::string_view Text) {
    return Text.substr(0, 4) == "REG_";
}

void RegistryKey::Open(platform::RegistryRoot ARoot, std::string_view APath, bool CreateIfMissing) {
    Root = ARoot;
    Path = std::string(APath);
    try {
        // The flag comes from a second lookup after the creation, so it tells what the store holds
        // now and not what was asked for.
        if (!store().keyExists(Root, Path) && CreateIfMissing) {
            store().createKey(Root, Path);
        }
        OpenFlag = store().keyExists(Root, Path);
    } catch (const platform::RegistryError&) {
        OpenFlag = false;
    }
}

void RegistryKey::Close() {
    OpenFlag = false;
}

std::string RegistryKey::ReadText(std::string_view Name) const {
    if (!OpenFlag) {
        return RegKeyNotExist;
    }
    const auto value = store().readValue(Root, Path, Name);
    if (!value || value->type != platform::RegistryValueType::String) {
        return RegKeyInvalid;
    }
    // Going through c_str() ends the text at the first zero byte, so a stored terminator does not
    // become part of the answer.
    return std::string(value->bytes.c_str());
}

int32_t RegistryKey::WriteText(std::string_view Name, std::string_view Text) const {
    if (!OpenFlag) {
        return No;
    }
    try {
        store().writeValue(Root, Path, Name,
                           platform::RegistryValue::fromString(std::string(Text)));
        return Yes;
    } catch (const platform::RegistryError&) {
        return No;
    }
}

int32_t RegistryKey::ReadDWord(std::string_view Name, bool DefaultYes) const {
    if (OpenFlag) {
        const auto value = store().readValue(Root, Path, Name);
        if (value && value->type == platform::RegistryValueType::Integer) {
            // The bits are reread as signed: a stored 4294967295 comes back as -1, the same answer
            // as a missing value with DefaultYes.
            return static_cast<int32_t>(value->integer);
        }
    }
    return DefaultYes ? Yes : No;
}

int32_t RegistryKey::WriteDWord(std::string_view Name, uint32_t Value) const {
    if (!OpenFlag) {
        return No;
    }
    try {
        store().writeValue(Root, Path, Name, platform::RegistryValue::fromInteger(Value));
        return Yes;
    } catch (const platform::RegistryError&) {
        return No;
    }
}

int32_t RegistryKey::DeleteValue(std::string_view Name) const {
    if (!OpenFlag) {
        return No;
    }
    try {
        return store().deleteValue(Root, Path, Name) ? Yes : No;
    } catch (const platform::RegistryError&) {
        return No;
    }
}

int32_t RegistryKey::DeleteKey() {
    // An empty path would name the root itself, so it is refused.
    if (!OpenFlag || Path.empty()) {
        return No;
    }
    try {
        const bool deleted = store().deleteKey(Root, Path);
        // The key counts as closed even when the store answers that nothing was deleted; after an
        // error it stays open.
        OpenFlag = false;
        return deleted ? Yes : No;
    } catch (const platform::RegistryError&) {
        return No;
    }
}

} // namespace ostrel
