#pragma once

#include "vcl/core/CustomIniFile.h"

#include <memory>

namespace vcl::detail {
class ProfileText;
}

/**
 * An ini file in the system's profile form: "[Section]" and "Name=Value" lines of ANSI
 * bytes, kept as written (no escaping); new lines end in CR LF. Section and value names
 * compare ignoring case; values are read without surrounding blanks and quotes. Lines
 * starting with ';' or '#' are comments; files made elsewhere (LF lines, blanks around
 * '=', a UTF-8 byte-order mark) read alike, and every line the program does not change is
 * written back byte for byte.
 *
 * Like the system's profile functions, every read sees the file as it is on disk (it is
 * read again when it changed) and every write goes through to the file at once, which is
 * replaced atomically. A file that cannot be written raises EFCreateError "Cannot create
 * file <name>"; a missing file reads as empty and is created by the first write.
 * A value is written up to its first line break, so it cannot add lines of its own.
 */
class TIniFile : public TCustomIniFile {
    VCL_CLASS(TIniFile, TCustomIniFile)
public:
    explicit TIniFile(const String& FileName);
    ~TIniFile() override;

    String ReadString(const String& Section, const String& Ident, const String& Default) override;
    void WriteString(const String& Section, const String& Ident, const String& Value) override;
    void ReadSection(const String& Section, TStrings* Strings) override;
    void ReadSections(TStrings* Strings) override;
    void EraseSection(const String& Section) override;
    void DeleteKey(const String& Section, const String& Ident) override;
    /** Writes are already on disk; this only makes the next read see the file again. */
    void UpdateFile() override;

private:
    struct Stamp;
    vcl::detail::ProfileText& current();
    void store(const vcl::detail::ProfileText& text);

    std::unique_ptr<vcl::detail::ProfileText> text_;
    std::unique_ptr<Stamp> stamp_;
    bool loaded_ = false;
};
