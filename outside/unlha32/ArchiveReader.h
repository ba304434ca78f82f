#pragma once

#include "outside/unlha32/LhaHeader.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace lha {

struct ArchiveEntry {
    LhaHeader header;
    /** Where the entry's packed data starts in the archive file. */
    uint64_t dataOffset = 0;
};

/** Reads an archive file: all headers up front, then the data of any entry on demand. */
class ArchiveReader {
public:
    using Sink = std::function<void(const uint8_t* data, size_t size)>;

    /**
     * Opens the archive and reads every header. Raises ArchiveError: MissingArchive when
     * the file cannot be opened, CorruptData when a header is damaged or an entry's data
     * reaches past the end of the file.
     */
    explicit ArchiveReader(const std::string& path);
    ~ArchiveReader();
    ArchiveReader(const ArchiveReader&) = delete;
    ArchiveReader& operator=(const ArchiveReader&) = delete;

    const std::string& path() const { return path_; }
    const std::vector<ArchiveEntry>& entries() const { return entries_; }

    /** True for the methods unpack() knows: -lh0-, -lh4- to -lh7-, and -lhd- folders. */
    static bool isKnownMethod(const std::string& method);

    /**
     * Unpacks the entry into `sink` and checks its CRC. Raises ArchiveError: UnknownMethod,
     * CorruptData, CrcMismatch. The sink may have received bytes before an error.
     */
    void unpack(const ArchiveEntry& entry, const Sink& sink) const;
    std::vector<uint8_t> unpackToMemory(const ArchiveEntry& entry) const;

private:
    std::string path_;
    int fd_ = -1;
    uint64_t fileSize_ = 0;
    std::vector<ArchiveEntry> entries_;
};

} // namespace lha
