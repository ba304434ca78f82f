/*
 * Builds an LHA archive in a temporary file and renames it over the target on commit. Each file or
 * memory entry starts with a placeholder header, then its data goes out through Lh5Encoder; if
 * that saves nothing, the output is cut back and the source is read again and stored. The finished
 * header then overwrites the placeholder, which works only because its length stays the same.
 * Output keeps the position across buffered bytes, cuts and patches. A writer destroyed before
 * commit() has succeeded removes its temporary file.
 */
#include "outside/unlha32/ArchiveWriter.h"

#include "outside/unlha32/Crc16.h"
#include "outside/unlha32/Lh5Encoder.h"
#include "outside/unlha32/LhaError.h"
#include "outside/unlha32/UniqueFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lha {
namespace {

constexpr size_t kChunkSize = size_t(1) << 16;

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

} // namespace

/** The archive file, written through a buffer; the header of an entry is patched later. */
class ArchiveWriter::Output {
public:
    // Takes over the descriptor: close() or the destructor closes it. The path is held by
    // reference and must outlive this object.
    Output(int fd, const std::string& path) : fd_(fd), path_(path) {}
    ~Output() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }

    // Counts bytes still in the buffer, so offsets taken from here are final file offsets even
    // before a flush.
    uint64_t position() const { return flushed_ + buffer_.size(); }

    void write(const uint8_t* data, size_t size) {
        buffer_.insert(buffer_.end(), data, data + size);
        // The buffer is flushed once it reaches 1 MiB; it can briefly be larger, as the new bytes
        // are added first.
        if (buffer_.size() >= (size_t(1) << 20)) {
            flush();
        }
    }
    void write(const std::vector<uint8_t>& bytes) { write(bytes.data(), bytes.size()); }

    void writeAt(uint64_t offset, const std::vector<uint8_t>& bytes) {
        // The placeholder may still be in the buffer. Without this flush, a later one would write
        // it over the patched bytes.
        flush();
        writeFully(offset, bytes.data(), bytes.size());
    }

    void truncate(uint64_t size) {
        // Flushing first empties the buffer, so nothing from beyond the cut is written later. If
        // data starts at 60 and 500 bytes were packed, truncate(60) takes position() from 560 back
        // to 60.
        flush();
        if (ftruncate(fd_, static_cast<off_t>(size)) != 0) {
            fail();
        }
        flushed_ = size;
    }

    void flush() {
        // The offset advances and the buffer empties only after the whole write succeeded.
        writeFully(flushed_, buffer_.data(), buffer_.size());
        flushed_ += buffer_.size();
        buffer_.clear();
    }

    void close() {
        flush();
        // The contents are forced to disk before commit() renames the file, so the new name is not
        // given to data that is still only in memory.
        if (fsync(fd_) != 0) {
            fail();
        }
        const int fd = fd_;
        // Cleared before closing, so that the destructor does not close the descriptor again when
        // ::close reports an error.
        fd_ = -1;
        if (::close(fd) != 0) {
            fail();
        }
    }

private:
    void writeFully(uint64_t offset, const uint8_t* data, size_t size) {
        // pwrite may write only part of the data; the loop goes on from where it stopped.
        while (size > 0) {
            const ssize_t count = pwrite(fd_, data, size, static_cast<off_t>(offset));
            if (count < 0) {
                if (errno == EINTR) {
                    continue;
                }
                fail();
            }
            data += count;
            size -= static_cast<size_t>(count);
            offset += static_cast<uint64_t>(count);
        }
    }

    // Reads errno, so it has to be called directly after the failing system call.
    [[noreturn]] void fail() {
        throw ArchiveError(ErrorKind::UnwritableFile, "cannot write the archive " + quoted(path_) +
                                                          ": " + std::strerror(errno));
    }

    int fd_;
    const std::string& path_;
    uint64_t flushed_ = 0;
    std::vector<uint8_t> buffer_;
};

/** The bytes of one entry, which can be read a second time when they are stored. */
class EntrySource {
public:
    virtual ~EntrySource() = default;
    virtual uint64_t size() const = 0;
    // Returns 0 at the end of the data and may return fewer bytes than asked for before that.
    virtual size_t read(uint8_t* data, size_t size) = 0;
    virtual void rewind() = 0;
    /** For an error when the bytes read do not match the size recorded beforehand. */
    virtual std::string name() const = 0;
};

namespace {

class MemorySource : public EntrySource {
public:
    explicit MemorySource(std::span<const uint8_t> data) : data_(data) {}
    uint64_t size() const override { return data_.size(); }
    size_t read(uint8_t* data, size_t size) override {
        // offset_ never passes the end, so the subtraction cannot wrap; at the end count is 0 and
        // the copy is skipped.
        const size_t count = std::min(size, data_.size() - offset_);
        if (count > 0) {
            std::memcpy(data, data_.data() + offset_, count);
        }
        offset_ += count;
        return count;
    }
    void rewind() override { offset_ = 0; }
    std::string name() const override { return "data in memory"; }

private:
    std::span<const uint8_t> data_;
    size_t offset_ = 0;
};

class FileSource : public EntrySource {
public:
    explicit FileSource(const std::string& path) : path_(path) {
        fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0) {
            fail();
        }
        std::string problem;
        if (fstat(fd_, &info_) != 0) {
            problem = std::strerror(errno);
        } else if (!S_ISREG(info_.st_mode)) {
            // Only a regular file has a size that can be relied on beforehand and can be rewound
            // for the second pass.
            problem = "not a regular file";
        } else if (uint64_t(info_.st_size) > 0xFFFFFFFFu) {
            problem = "larger than an LHA archive can hold (4 GB)";
        }
        // The reason was put into words before close(), which may change errno. The destructor
        // does not run when a constructor throws, so the descriptor is closed here.
        if (!problem.empty()) {
            close(fd_);
            throw ArchiveError(ErrorKind::UnreadableFile,
                               "cannot read " + quoted(path_) + ": " + problem);
        }
    }
    ~FileSource() override {
        if (fd_ >= 0) {
            close(fd_);
        }
    }

    const struct stat& info() const { return info_; }
    // The size found when the file was opened, not the current one; addPacked() compares the bytes
    // read with it to notice a change.
    uint64_t size() const override { return static_cast<uint64_t>(info_.st_size); }
    size_t read(uint8_t* data, size_t size) override {
        while (true) {
            const ssize_t count = ::read(fd_, data, size);
            if (count >= 0) {
                return static_cast<size_t>(count);
            }
            if (errno != EINTR) {
                fail();
            }
        }
    }
    void rewind() override {
        if (lseek(fd_, 0, SEEK_SET) != 0) {
            fail();
        }
    }
    std::string name() const override { return quoted(path_); }

private:
    [[noreturn]] void fail() {
        throw ArchiveError(ErrorKind::UnreadableFile,
                           "cannot read " + quoted(path_) + ": " + std::strerror(errno));
    }

    std::string path_;
    int fd_ = -1;
    struct stat info_ {};
};

} // namespace

ArchiveWriter::ArchiveWriter(const std::string& archivePath) : path_(archivePath) {
    const auto slash = path_.rfind('/');
    // The temporary file goes into the target's own folder, because rename() does not work across
    // file systems. "a/b.lzh" gives "a/.b.lzh.tmp-" as the prefix, "b.lzh" gives "./.b.lzh.tmp-",
    // and "/b.lzh" has an empty folder and gives "/.b.lzh.tmp-".
    const std::string folder = slash == std::string::npos ? "." : path_.substr(0, slash);
    const std::string name = slash == std::string::npos ? path_ : path_.substr(slash + 1);
    const int fd = createUniqueFile(AT_FDCWD, folder + "/." + name + ".tmp-", 0666, tempPath_);
    if (fd < 0) {
        tempPath_.clear();
        throw ArchiveError(ErrorKind::UnwritableFile, "cannot create the archive " + quoted(path_) +
                                                          ": " + std::strerror(errno));
    }
    struct stat info;
    // If this fails, device and inode stay 0 and writing goes on.
    if (fstat(fd, &info) == 0) {
        device_ = info.st_dev;
        inode_ = info.st_ino;
    }
    out_ = std::make_unique<Output>(fd, path_);
}

ArchiveWriter::~ArchiveWriter() {
    // Closes the file before it is unlinked; bytes still in the buffer are dropped, as Output
    // flushes only on request.
    out_.reset();
    // Empty after a successful commit(), when the file already bears its final name.
    if (!tempPath_.empty()) {
        unlink(tempPath_.c_str());
    }
}

void ArchiveWriter::addFolder(const std::string& storedPath, int64_t modified, uint16_t unixMode) {
    LhaHeader header;
    header.method = "-lhd-";
    header.path = storedPath;
    header.modified = modified;
    header.unixMode = unixMode;
    out_->write(encodeHeader(header));
}

void ArchiveWriter::addFile(const std::string& storedPath, const std::string& sourcePath) {
    FileSource source(sourcePath);
    LhaHeader header;
    header.path = storedPath;
    header.modified = source.info().st_mtime;
    // Keeps the file type and the permission bits and drops set-user-ID, set-group-ID and sticky:
    // 0104755 becomes 0100755.
    header.unixMode = static_cast<uint16_t>(source.info().st_mode & (S_IFMT | 0777));
    addPacked(std::move(header), source);
}

void ArchiveWriter::addData(const std::string& storedPath, std::span<const uint8_t> data,
                            int64_t modified, uint16_t unixMode) {
    MemorySource source(data);
    LhaHeader header;
    header.path = storedPath;
    header.modified = modified;
    header.unixMode = unixMode;
    addPacked(std::move(header), source);
}

// Nothing is compared here: sizes and CRC in the header need not match packedData, which allows
// damaged archives to be made.
void ArchiveWriter::addRaw(const LhaHeader& header, std::span<const uint8_t> packedData) {
    out_->write(encodeHeader(header));
    out_->write(packedData.data(), packedData.size());
}

void ArchiveWriter::addPacked(LhaHeader header, EntrySource& source) {
    const uint64_t size = source.size();
    header.originalSize = static_cast<uint32_t>(size);
    header.method = "-lh5-";
    header.packedSize = 0;
    header.crc = 0;
    const uint64_t headerOffset = out_->position();
    // The final header must have exactly this length, since the data follows right behind it.
    // Method, packed size and CRC are still placeholders.
    const size_t headerSize = encodeHeader(header).size();
    out_->write(encodeHeader(header));
    const uint64_t dataOffset = out_->position();

    const auto changed = [&] {
        return ArchiveError(ErrorKind::UnreadableFile,
                            source.name() + " changed while it was being added");
    };
    std::vector<uint8_t> chunk(kChunkSize);
    uint16_t crc = 0;
    uint64_t total = 0;
    // Stays true for an empty source, which skips packing and becomes a stored entry with size 0
    // and CRC 0.
    bool store = true;
    if (size > 0) {
        // Pack until it is clear that packing does not pay.
        Lh5Encoder encoder([&](const uint8_t* data, size_t count) { out_->write(data, count); });
        bool gaveUp = false;
        while (const size_t count = source.read(chunk.data(), chunk.size())) {
            crc = crc16(chunk.data(), count, crc);
            total += count;
            // More bytes than recorded mean that the source grew; this stops before the surplus is
            // packed.
            if (total > size) {
                throw changed();
            }
            encoder.write(chunk.data(), count);
            // Stops early once the output is as large as the input, so data that does not shrink
            // is not packed to its end.
            if (encoder.packedSize() >= size) {
                gaveUp = true;
                break;
            }
        }
        if (!gaveUp) {
            if (total != size) {
                throw changed();
            }
            encoder.finish();
            // finish() can still add output, so the size is compared again. For 100 bytes, a
            // packed size of 99 is kept and 100 is stored instead.
            store = encoder.packedSize() >= size;
        }
        if (!store) {
            header.packedSize = static_cast<uint32_t>(out_->position() - dataOffset);
        }
    }
    if (store) {
        // Removes whatever the packing attempt wrote, so the stored bytes start directly behind
        // the header.
        out_->truncate(dataOffset);
        source.rewind();
        // The first pass may have stopped midway and its sums cover only part of the data, so both
        // start again with the second read.
        crc = 0;
        total = 0;
        while (const size_t count = source.read(chunk.data(), chunk.size())) {
            crc = crc16(chunk.data(), count, crc);
            total += count;
            if (total > size) {
                throw changed();
            }
            out_->write(chunk.data(), count);
        }
        // A source that shrank is caught here; otherwise the header would promise more bytes than
        // follow.
        if (total != size) {
            throw changed();
        }
        header.method = "-lh0-";
        header.packedSize = static_cast<uint32_t>(size);
    }
    header.crc = crc;
    const std::vector<uint8_t> finalHeader = encodeHeader(header);
    // A longer header would overwrite the start of the data and a shorter one would leave a gap,
    // so the patch is refused.
    if (finalHeader.size() != headerSize) {
        throw ArchiveError(ErrorKind::Internal,
                           "the header of " + quoted(header.path) + " changed size");
    }
    out_->writeAt(headerOffset, finalHeader);
}

void ArchiveWriter::commit() {
    // A single zero byte where the next header would start marks the end of the archive.
    const uint8_t end = 0;
    out_->write(&end, 1);
    // Must come before the rename, so that the target is replaced only by a completely written
    // file. The descriptor is gone afterwards, and no more entries can be added.
    out_->close();
    if (rename(tempPath_.c_str(), path_.c_str()) != 0) {
        throw ArchiveError(ErrorKind::UnwritableFile, "cannot create the archive " + quoted(path_) +
                                                          ": " + std::strerror(errno));
    }
    // Cleared only on success; after a failed rename the destructor still finds the name and
    // removes the temporary file.
    tempPath_.clear();
}

} // namespace lha
