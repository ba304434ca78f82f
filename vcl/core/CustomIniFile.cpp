/*
 * Builds typed values and whole-section queries on the text primitives that a derived class
 * supplies. Integers and Booleans travel as text through ReadString and WriteString, and a Boolean
 * is read by way of ReadInteger. The section queries gather names with ReadSection into a
 * temporary list, so each call walks the section afresh.
 */
#include "vcl/core/CustomIniFile.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/core/Conversions.h"
#include "vcl/core/StringList.h"

VCL_PUBLISH(TCustomIniFile, "IniFiles") {}

Integer TCustomIniFile::ReadInteger(const String& Section, const String& Ident, Integer Default) {
    String text = ReadString(Section, Ident, String());
    // Text such as "0x1F" becomes "$1F"; with a sign in front it goes on unchanged.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text = "$" + text.substr(2);
    }
    return StrToIntDef(text, Default);
}

void TCustomIniFile::WriteInteger(const String& Section, const String& Ident, Integer Value) {
    WriteString(Section, Ident, IntToStr(Value));
}

bool TCustomIniFile::ReadBool(const String& Section, const String& Ident, bool Default) {
    return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(const String& Section, const String& Ident, bool Value) {
    WriteString(Section, Ident, Value ? "1" : "0");
}

void TCustomIniFile::ReadSectionValues(const String& Section, TStrings* Strings) {
    TStringList keys;
    // The names are collected before Strings is cleared, so a throw from ReadSection leaves
    // Strings as it was.
    ReadSection(Section, &keys);
    Strings->BeginUpdate();
    try {
        Strings->Clear();
        for (int i = 0; i < keys.Count(); ++i) {
            const String key = keys.Strings(i);
            Strings->Add(key + "=" + ReadString(Section, key, String()));
        }
    } catch (...) {
        // Keeps BeginUpdate paired when ReadString or Add throws.
        Strings->EndUpdate();
        throw;
    }
    Strings->EndUpdate();
}

bool TCustomIniFile::SectionExists(const String& Section) {
    TStringList keys;
    ReadSection(Section, &keys);
    return keys.Count() > 0;
}

bool TCustomIniFile::ValueExists(const String& Section, const String& Ident) {
    TStringList keys;
    ReadSection(Section, &keys);
    return keys.IndexOf(Ident) >= 0;
}
