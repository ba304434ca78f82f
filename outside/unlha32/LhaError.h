#pragma once

#include <stdexcept>
#include <string>

namespace lha {

/** What went wrong; the values are the non-zero results of Unlha. */
enum class ErrorKind {
    BadCommand = 1,     // unknown command or switch, missing or extra arguments, bad list line
    MissingArchive = 2, // the archive to extract cannot be opened
    CorruptData = 3,    // a header or the packed data make no sense
    CrcMismatch = 4,    // the unpacked bytes differ from what the archive recorded
    UnknownMethod = 5,  // an entry packed with a method this library does not unpack
    UnwritableFile = 6, // the archive or an extracted file or folder cannot be written
    UnreadableFile = 7, // a file to be added cannot be read
    UnsafePath = 8,     // an entry would land outside the destination or write through a link
    NothingToAdd = 9,   // the names to add match no file
    OutOfMemory = 10,
    Internal = 11,
};

class ArchiveError : public std::runtime_error {
public:
    ArchiveError(ErrorKind kind, const std::string& message)
        : std::runtime_error(message), kind_(kind) {}

    ErrorKind kind() const { return kind_; }

private:
    ErrorKind kind_;
};

} // namespace lha
