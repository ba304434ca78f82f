#pragma once

#include "vcl/core/Object.h"

class TStrings;

/**
 * Settings in sections of named values (an ini file, a registry key). Integers are read
 * from decimal, "$hex" or "0xhex" text (the default when the value is missing or not a
 * number); Booleans are written as "0" and "1" and read as any non-zero integer.
 */
class TCustomIniFile : public TObject {
    VCL_CLASS(TCustomIniFile, TObject)
public:
    explicit TCustomIniFile(const String& FileName) : fileName_(FileName) {}

    const String& FileName() const { return fileName_; }

    virtual String ReadString(const String& Section, const String& Ident,
                              const String& Default) = 0;
    virtual void WriteString(const String& Section, const String& Ident, const String& Value) = 0;
    virtual Integer ReadInteger(const String& Section, const String& Ident, Integer Default);
    virtual void WriteInteger(const String& Section, const String& Ident, Integer Value);
    virtual bool ReadBool(const String& Section, const String& Ident, bool Default);
    virtual void WriteBool(const String& Section, const String& Ident, bool Value);

    /** The names of the section's values, in order. */
    virtual void ReadSection(const String& Section, TStrings* Strings) = 0;
    virtual void ReadSections(TStrings* Strings) = 0;
    /** "Name=Value" for each value of the section. */
    virtual void ReadSectionValues(const String& Section, TStrings* Strings);
    virtual void EraseSection(const String& Section) = 0;
    virtual void DeleteKey(const String& Section, const String& Ident) = 0;
    virtual void UpdateFile() = 0;

    /** True when the section has at least one value. */
    bool SectionExists(const String& Section);
    virtual bool ValueExists(const String& Section, const String& Ident);

private:
    String fileName_;
};
