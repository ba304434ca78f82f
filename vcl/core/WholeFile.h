#pragma once

#include "vcl/core/SystemTypes.h"

#include <cstddef>
#include <memory>
#include <string_view>

namespace platform {
class AtomicFile;
}

/**
 * Replaces the file named by the ANSI path with the bytes, atomically (a crash leaves
 * the old file). Raises EFCreateError "Cannot create file <name>" when the file cannot
 * be written: a missing folder, a folder of that name, or a read-only file.
 */
void writeWholeFile(const String& FileName, std::string_view bytes);

/**
 * writeWholeFile for bytes made piece by piece: the same checks and errors (EFCreateError
 * from the constructor and from every call), the new file in place of the old one only once
 * Commit succeeds; dropped before that, it leaves the old file as it was.
 */
class TWholeFileWriter {
public:
    explicit TWholeFileWriter(const String& FileName);
    ~TWholeFileWriter();
    TWholeFileWriter(const TWholeFileWriter&) = delete;
    TWholeFileWriter& operator=(const TWholeFileWriter&) = delete;

    void Write(const void* Data, size_t Size);
    void Write(std::string_view Bytes) { Write(Bytes.data(), Bytes.size()); }
    void Commit();

private:
    String fileName_;
    std::unique_ptr<platform::AtomicFile> file_;
};

/** The whole file named by the ANSI path; EFOpenError when it cannot be read. */
String readWholeFile(const String& FileName);
