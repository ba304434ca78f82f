#pragma once

#include "outside/unlha32/LhaHeader.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <sys/types.h>

namespace lha {

class EntrySource;

/**
 * Writes a new archive with level-2 headers. Entries go to a temporary file beside the
 * archive, which commit() puts in place of any file of that name; without commit() the
 * temporary file is removed again. Failures raise ArchiveError naming the file.
 */
class ArchiveWriter {
public:
    explicit ArchiveWriter(const std::string& archivePath);
    ~ArchiveWriter();
    ArchiveWriter(const ArchiveWriter&) = delete;
    ArchiveWriter& operator=(const ArchiveWriter&) = delete;

    /** A folder entry ("-lhd-"). `storedPath` uses '/' between its parts. */
    void addFolder(const std::string& storedPath, int64_t modified, uint16_t unixMode);
    /**
     * The file at `sourcePath`, packed with -lh5-, or stored with -lh0- when packing does
     * not make it smaller. Raises ArchiveError(UnreadableFile) when it cannot be read.
     */
    void addFile(const std::string& storedPath, const std::string& sourcePath);
    /** Bytes from memory, packed the same way. */
    void addData(const std::string& storedPath, std::span<const uint8_t> data, int64_t modified,
                 uint16_t unixMode = 0100644);
    /** An entry exactly as given, its header written as it stands; for building test cases. */
    void addRaw(const LhaHeader& header, std::span<const uint8_t> packedData);

    /** Ends the archive and puts it in place. */
    void commit();

    /** Device and inode of the file being written, so a packer can leave it out. */
    dev_t device() const { return device_; }
    ino_t inode() const { return inode_; }

private:
    class Output;
    void addPacked(LhaHeader header, EntrySource& source);

    std::string path_;
    std::string tempPath_;
    std::unique_ptr<Output> out_;
    dev_t device_ = 0;
    ino_t inode_ = 0;
};

} // namespace lha
