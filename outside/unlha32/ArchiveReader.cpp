/*
 * Walks an LHA archive from its first byte, recording each entry's header and data offset, and
 * later unpacks entries from those offsets. The constructor jumps from header to header without
 * reading the packed data between them. unpack() feeds that data, stored or through LhDecoder, to
 * the caller's sink while a wrapper updates the CRC and counts the bytes. The descriptor opened in
 * the constructor serves every later read and stays open until the destructor.
 */
#include "outside/unlha32/ArchiveReader.h"

#include "outside/unlha32/Crc16.h"
#include "outside/unlha32/LhDecoder.h"
#include "outside/unlha32/LhaError.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lha {
namespace {

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

/** Reads `size` bytes at `offset`; fewer only at the end of the file. */
size_t readAt(int fd, uint64_t offset, uint8_t* data, size_t size, const std::string& path) {
    size_t done = 0;
    while (done < size) {
        // pread takes the position as an argument and leaves the file position alone, so header
        // reads and unpacking need not seek. It may return less than asked for, hence the loop.
        const ssize_t count =
            pread(fd, data + done, size - done, static_cast<off_t>(offset + done));
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw ArchiveError(ErrorKind::CorruptData, "cannot read the archive " + quoted(path) +
                                                           ": " + std::strerror(errno));
        }
        if (count == 0) {
            break;
        }
        done += static_cast<size_t>(count);
    }
    return done;
}

/** The header bytes at one offset of the archive file, read as far as asked. */
class FileHeaderSource : public HeaderSource {
public:
    FileHeaderSource(int fd, uint64_t offset, const std::string& path)
        : fd_(fd), offset_(offset), path_(path) {}

    std::string_view bytes(size_t count) override {
        // Reads at least 512 bytes at first, so most small requests are served from the buffer.
        // Asked for 30 and then 600 bytes, it reads 512 and then the 88 that follow.
        if (count > buffer_.size() && !ended_) {
            const size_t had = buffer_.size();
            const size_t want = std::max<size_t>(count, 512);
            buffer_.resize(want);
            const size_t got =
                readAt(fd_, offset_ + had, reinterpret_cast<uint8_t*>(buffer_.data() + had),
                       want - had, path_);
            buffer_.resize(had + got);
            // A short read means the end of the file; later requests then return what there is
            // without another read.
            ended_ = had + got < want;
        }
        // The view points into buffer_, so a later call that enlarges the buffer can invalidate
        // it. It is shorter than count when the file ends first.
        return std::string_view(buffer_).substr(0, std::min(count, buffer_.size()));
    }

private:
    int fd_;
    uint64_t offset_;
    const std::string& path_;
    std::string buffer_;
    bool ended_ = false;
};

} // namespace

ArchiveReader::ArchiveReader(const std::string& path) : path_(path) {
    fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        throw ArchiveError(ErrorKind::MissingArchive,
                           "cannot open the archive " + quoted(path) + ": " + std::strerror(errno));
    }
    struct stat info;
    // The destructor does not run for a constructor that throws, so each failure from here on
    // closes the descriptor itself.
    if (fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd_);
        fd_ = -1;
        throw ArchiveError(ErrorKind::MissingArchive,
                           "cannot open the archive " + quoted(path) + ": not a file");
    }
    fileSize_ = static_cast<uint64_t>(info.st_size);

    try {
        uint64_t offset = 0;
        while (offset < fileSize_) {
            FileHeaderSource source(fd_, offset, path_);
            size_t headerSize = 0;
            std::optional<LhaHeader> header = readHeader(source, headerSize);
            // No header ends the walk without an error, and whatever follows in the file is
            // ignored.
            if (!header) {
                break;
            }
            const uint64_t dataOffset = offset + headerSize;
            // Data may end exactly at the end of the file: with 1000 bytes and data at 900, a
            // packed size of 100 passes and 101 is refused.
            if (dataOffset + header->packedSize > fileSize_) {
                throw ArchiveError(ErrorKind::CorruptData,
                                   "the archive ends inside the data of " + quoted(header->path));
            }
            entries_.push_back({std::move(*header), dataOffset});
            // The header has just been moved into entries_, so its size is read back from there.
            offset = dataOffset + entries_.back().header.packedSize;
        }
    } catch (const ArchiveError& error) {
        close(fd_);
        fd_ = -1;
        if (error.kind() == ErrorKind::CorruptData) {
            throw ArchiveError(error.kind(), std::string(error.what()) + " in " + quoted(path));
        }
        throw;
    }
    // A file whose walk yields no entry is refused, even when it is a well-formed archive that
    // holds nothing.
    if (entries_.empty()) {
        close(fd_);
        fd_ = -1;
        throw ArchiveError(ErrorKind::CorruptData, quoted(path) + " is no LHA archive or is empty");
    }
}

ArchiveReader::~ArchiveReader() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

bool ArchiveReader::isKnownMethod(const std::string& method) {
    return method == "-lh0-" || method == "-lhd-" || dictionaryBitsOfMethod(method) != 0;
}

void ArchiveReader::unpack(const ArchiveEntry& entry, const Sink& sink) const {
    const LhaHeader& header = entry.header;
    if (!isKnownMethod(header.method)) {
        throw ArchiveError(ErrorKind::UnknownMethod,
                           quoted(header.path) + " is packed with the method " + header.method +
                               ", which is not supported");
    }
    // Folders deliver nothing to the sink, and their CRC is not compared.
    if (header.isFolder()) {
        return;
    }
    uint16_t crc = 0;
    uint64_t produced = 0;
    // The CRC is taken over the unpacked bytes, before the sink sees them, and each block
    // continues from the value of the last.
    const Sink checked = [&](const uint8_t* data, size_t size) {
        crc = crc16(data, size, crc);
        produced += size;
        sink(data, size);
    };

    uint64_t offset = entry.dataOffset;
    const uint64_t end = entry.dataOffset + header.packedSize;
    const auto source = [&](uint8_t* data, size_t size) {
        // Limits reading to this entry's packed bytes, so a decoder cannot run on into the next
        // header; at the end it gets 0. With 10 bytes left, a request for 64 returns 10.
        const size_t count = static_cast<size_t>(std::min<uint64_t>(size, end - offset));
        const size_t got = readAt(fd_, offset, data, count, path_);
        offset += got;
        return got;
    };

    try {
        if (header.method == "-lh0-") {
            if (header.packedSize != header.originalSize) {
                throw ArchiveError(ErrorKind::CorruptData, "stored sizes differ");
            }
            // At most 64 KiB at a time. For an empty entry the chunk is empty too, and the loop
            // below does not run.
            std::vector<uint8_t> chunk(std::min<size_t>(header.originalSize, size_t(1) << 16));
            while (produced < header.originalSize) {
                const size_t got = source(chunk.data(), chunk.size());
                // The sizes were equal when the headers were read, but the file may have become
                // shorter since; without this test the loop would not end.
                if (got == 0) {
                    throw ArchiveError(ErrorKind::CorruptData, "the data ends too early");
                }
                checked(chunk.data(), got);
            }
        } else {
            LhDecoder(dictionaryBitsOfMethod(header.method), source)
                .decode(header.originalSize, checked);
        }
    } catch (const ArchiveError& error) {
        // The kind is kept and the names are added. An ArchiveError thrown by the sink passes
        // through here as well.
        throw ArchiveError(error.kind(), std::string(error.what()) + " in " + quoted(header.path) +
                                             " of " + quoted(path_));
    }
    // Known only after the last byte, when the sink already has all the data. An empty entry must
    // carry a CRC of 0.
    if (crc != header.crc) {
        throw ArchiveError(ErrorKind::CrcMismatch, "CRC error in " + quoted(header.path) + " of " +
                                                       quoted(path_) + ": the data is damaged");
    }
}

// When unpack() throws, the partly filled vector is discarded, so the caller gets either the whole
// entry or an exception.
std::vector<uint8_t> ArchiveReader::unpackToMemory(const ArchiveEntry& entry) const {
    std::vector<uint8_t> out;
    out.reserve(entry.header.originalSize);
    unpack(entry,
           [&](const uint8_t* data, size_t size) { out.insert(out.end(), data, data + size); });
    return out;
}

} // namespace lha
