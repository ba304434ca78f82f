#pragma once

#include "vcl/core/CustomIniFile.h"
#include "vcl/core/Registry.h"

#include <memory>

/**
 * Ini-file access to a registry key (HKEY_CURRENT_USER\<FileName>, created when missing):
 * sections are its subkeys and the empty section is the key itself. Integers are written
 * as 32-bit values and read from those or from strings; Booleans are written as "0" and
 * "1". Changes are in the store at once (UpdateFile has nothing to do).
 */
class TRegistryIniFile : public TCustomIniFile {
    VCL_CLASS(TRegistryIniFile, TCustomIniFile)
public:
    explicit TRegistryIniFile(const String& FileName);
    /** Over another store than the system's (the store must outlive it). */
    TRegistryIniFile(const String& FileName, platform::RegistryStore& Store);

    /** The registry positioned at the file's key. */
    TRegistry& RegIniFile() { return *registry_; }

    String ReadString(const String& Section, const String& Ident, const String& Default) override;
    void WriteString(const String& Section, const String& Ident, const String& Value) override;
    Integer ReadInteger(const String& Section, const String& Ident, Integer Default) override;
    void WriteInteger(const String& Section, const String& Ident, Integer Value) override;
    void ReadSection(const String& Section, TStrings* Strings) override;
    void ReadSections(TStrings* Strings) override;
    void EraseSection(const String& Section) override;
    void DeleteKey(const String& Section, const String& Ident) override;
    void UpdateFile() override {}

private:
    /** A registry opened at the section's key (created when Create); null when missing. */
    std::unique_ptr<TRegistry> section(const String& Section, bool Create);
    std::unique_ptr<TRegistry> newRegistry() const;

    platform::RegistryStore* store_ = nullptr;
    std::unique_ptr<TRegistry> registry_;
};
