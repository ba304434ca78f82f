#pragma once

#include "platform/Registry.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace ostrel {

/** What ReadText answers for a key that is not open. */
inline constexpr const char* RegKeyNotExist = "REG_KEY_NOT_EXIST";
/** What ReadText answers for a missing value, a value that is not text or a failed read. */
inline constexpr const char* RegKeyInvalid = "REG_KEY_INVALID";

/** True for a ReadText answer that means "no value" (any text beginning with "REG_"). */
bool IsRegistryMarker(std::string_view Text);

/**
 * A key of the shared registry store that answers in text: reads give the value or one of
 * the markers above, never an error. Questions are answered -1 for yes and 0 for no.
 */
struct RegistryKey {
    bool OpenFlag = false;
    platform::RegistryRoot Root = platform::RegistryRoot::CurrentUser;
    std::string Path;

    /** Opens the key; when it does not exist and CreateIfMissing is set, creates it first.
     *  OpenFlag tells the result. */
    void Open(platform::RegistryRoot ARoot, std::string_view APath, bool CreateIfMissing);
    void Close();

    std::string ReadText(std::string_view Name) const;
    /** Stores text; -1 when written. */
    int32_t WriteText(std::string_view Name, std::string_view Text) const;
    /** The 32-bit value; without one, -1 when DefaultYes is set, else 0. */
    int32_t ReadDWord(std::string_view Name, bool DefaultYes) const;
    int32_t WriteDWord(std::string_view Name, uint32_t Value) const;
    int32_t DeleteValue(std::string_view Name) const;
    /** Deletes the open key with everything in it, and closes it. */
    int32_t DeleteKey();
    /** The key's unnamed value. */
    std::string ReadDefault() const { return ReadText({}); }
    int32_t WriteDefault(std::string_view Text) const { return WriteText({}, Text); }
};

} // namespace ostrel
