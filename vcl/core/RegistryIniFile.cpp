/*
 * Maps ini-style sections and identifiers onto registry keys and values. Each read, write or erase
 * builds a fresh TRegistry, so moving the registry returned by RegIniFile to another key does not
 * affect these methods. Reads open the section without creating it and fall back to the default or
 * an empty list, while writes create the section first.
 */
#include "vcl/core/RegistryIniFile.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/core/Conversions.h"
#include "vcl/core/Strings.h"

VCL_PUBLISH(TRegistryIniFile, "Registry") {}

TRegistryIniFile::TRegistryIniFile(const String& FileName)
    : TCustomIniFile(FileName), registry_(std::make_unique<TRegistry>()) {
    registry_->OpenKey(FileName, true);
}

TRegistryIniFile::TRegistryIniFile(const String& FileName, platform::RegistryStore& Store)
    : TCustomIniFile(FileName), store_(&Store), registry_(std::make_unique<TRegistry>(Store)) {
    registry_->OpenKey(FileName, true);
}

// A null store_ stands for the system's store, which the default TRegistry constructor picks.
std::unique_ptr<TRegistry> TRegistryIniFile::newRegistry() const {
    return store_ ? std::make_unique<TRegistry>(*store_) : std::make_unique<TRegistry>();
}

// The new registry has no open key, so the path counts from the root: file "Software\App" with
// section "Main" opens "Software\App\Main". When Create is set and the key cannot be made,
// CreateKey raises ERegistryException.
std::unique_ptr<TRegistry> TRegistryIniFile::section(const String& Section, bool Create) {
    auto registry = newRegistry();
    const String path = Section.empty() ? FileName() : FileName() + "\\" + Section;
    if (Create) {
        registry->CreateKey(path);
    }
    if (!registry->OpenKey(path, false)) {
        return nullptr;
    }
    return registry;
}

String TRegistryIniFile::ReadString(const String& Section, const String& Ident,
                                    const String& Default) {
    const auto registry = section(Section, false);
    // The check is needed because TRegistry::ReadString answers "" for a missing value, which
    // would hide Default.
    if (!registry || !registry->ValueExists(Ident)) {
        return Default;
    }
    return registry->ReadString(Ident);
}

void TRegistryIniFile::WriteString(const String& Section, const String& Ident,
                                   const String& Value) {
    section(Section, true)->WriteString(Ident, Value);
}

Integer TRegistryIniFile::ReadInteger(const String& Section, const String& Ident, Integer Default) {
    const auto registry = section(Section, false);
    if (!registry || !registry->ValueExists(Ident)) {
        return Default;
    }
    // Text is converted, so a stored "12" reads as 12 and text that is no number gives Default. A
    // binary value reaches TRegistry::ReadInteger and raises.
    if (registry->GetDataType(Ident) == rdString) {
        return StrToIntDef(registry->ReadString(Ident), Default);
    }
    return registry->ReadInteger(Ident);
}

void TRegistryIniFile::WriteInteger(const String& Section, const String& Ident, Integer Value) {
    section(Section, true)->WriteInteger(Ident, Value);
}

void TRegistryIniFile::ReadSection(const String& Section, TStrings* Strings) {
    const auto registry = section(Section, false);
    if (registry) {
        registry->GetValueNames(Strings);
    } else {
        Strings->Clear();
    }
}

void TRegistryIniFile::ReadSections(TStrings* Strings) {
    const auto registry = section(String(), false);
    if (registry) {
        registry->GetKeyNames(Strings);
    } else {
        Strings->Clear();
    }
}

// An empty Section deletes the file's own key, and with it all the sections below.
void TRegistryIniFile::EraseSection(const String& Section) {
    newRegistry()->DeleteKey(Section.empty() ? FileName() : FileName() + "\\" + Section);
}

void TRegistryIniFile::DeleteKey(const String& Section, const String& Ident) {
    // Opening without Create keeps a delete in a missing section from creating that section.
    if (const auto registry = section(Section, false)) {
        registry->DeleteValue(Ident);
    }
}
