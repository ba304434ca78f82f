/*
 * Keeps a module-wide table from file numbers to POSIX descriptors and does unbuffered,
 * little-endian reads and writes through it. Open claims a number and stores the descriptor, and
 * later calls look it up again through descriptor(), so a close made through one copy of an object
 * shows up in the others as an empty slot. The typed Put and Get methods all end in write and
 * read, which deal with positions, interrupted calls and partial transfers.
 */
#include "ostrel/common/FileObject.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ostrel {
namespace {

constexpr int32_t HighestFileNumber = 255;

// The open files by number; -1 for a free number.
std::array<int, HighestFileNumber + 1>& openFiles() {
    // Filled with -1 on first use, because 0 is a valid descriptor and could not mark a free
    // number.
    static std::array<int, HighestFileNumber + 1> files = [] {
        std::array<int, HighestFileNumber + 1> all{};
        all.fill(-1);
        return all;
    }();
    return files;
}

int32_t freeFileNumber() {
    // Number 0 is never handed out, so it can stand for "none free" in the answer.
    for (int32_t number = 1; number <= HighestFileNumber; ++number) {
        if (openFiles()[static_cast<size_t>(number)] < 0) {
            return number;
        }
    }
    return 0;
}

bool parentExists(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    // The slash is kept so that "/a.txt" gives "/" and not an empty path; "a.txt" gives the
    // current folder.
    const std::string parent = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    struct stat info;
    return stat(parent.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

int32_t openError(int error, const std::string& path) {
    switch (error) {
    case ENOENT:
        // The system reports ENOENT both for a missing file and for a missing folder on the way,
        // so the parent is checked to tell them apart.
        return parentExists(path) ? FileErrorNotFound : FileErrorPathNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
        return FileErrorPathNotFound;
    case EMFILE:
    case ENFILE:
        return FileErrorTooManyFiles;
    default:
        return FileErrorAccessDenied;
    }
}

int openFlags(int32_t mode) {
    switch (mode) {
    case FileModeOutput:
        return O_WRONLY | O_CREAT | O_TRUNC;
    case FileModeInput:
        return O_RDONLY;
    case FileModeAppend:
        // Without O_APPEND the end is only the starting point, set by the seek in Open; a later
        // write with an explicit position goes where it says.
        return O_WRONLY | O_CREAT;
    default:
        return O_RDWR | O_CREAT;
    }
}

std::string littleEndian(uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) {
        // Lowest byte first: 258 in two bytes becomes 02 01.
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    return out;
}

uint32_t fromLittleEndian(const std::string& bytes) {
    uint32_t value = 0;
    for (size_t i = bytes.size(); i-- > 0;) {
        // Runs from the last byte to the first: 02 01 gives 1, then 1 * 256 + 2 = 258. The
        // unsigned cast stops bytes from 0x80 up from being sign-extended over the higher bits.
        value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    }
    return value;
}

} // namespace

int FileObject::descriptor() const {
    if (!OpenFlag || FileNumber < 1 || FileNumber > HighestFileNumber) {
        return -1;
    }
    return openFiles()[static_cast<size_t>(FileNumber)];
}

void FileObject::Open(std::string_view Name, int32_t Mode, int32_t Length) {
    if (OpenFlag) {
        Close();
    }
    // The copy is made before the assignment, which matters because Reopen passes this very
    // FileName as Name.
    FileName = std::string(Name);
    OpenMode = Mode;
    RecordLength = Length;
    OpenFlag = false;
    FileNumber = freeFileNumber();
    if (FileNumber == 0) {
        lastError_ = FileErrorTooManyFiles;
        return;
    }
    // The number is not claimed until the table is filled further down, so setting FileNumber back
    // to 0 is all a failure has to undo.
    if (Mode < FileModeOutput || Mode > FileModeBinary || FileName.empty()) {
        lastError_ = FileName.empty() ? FileErrorNotFound : FileErrorAccessDenied;
        FileNumber = 0;
        return;
    }
    const int fd = ::open(FileName.c_str(), openFlags(Mode) | O_CLOEXEC, 0644);
    if (fd < 0) {
        lastError_ = openError(errno, FileName);
        FileNumber = 0;
        return;
    }
    if (Mode == FileModeAppend) {
        lseek(fd, 0, SEEK_END);
    }
    openFiles()[static_cast<size_t>(FileNumber)] = fd;
    OpenFlag = true;
    lastError_ = 0;
}

int32_t FileObject::Close() {
    if (!OpenFlag) {
        return FileNotOpen;
    }
    // Has to be read before OpenFlag is cleared, since descriptor() answers -1 for a closed
    // object.
    const int fd = descriptor();
    OpenFlag = false;
    // The flag was still set but the slot is empty: another copy has already closed the file.
    if (fd < 0) {
        return FileErrorNotOpen;
    }
    // The number becomes free even when the close itself reports an error.
    openFiles()[static_cast<size_t>(FileNumber)] = -1;
    return ::close(fd) == 0 ? 0 : FileErrorWrite;
}

void FileObject::Release() {
    Close();
    FileName.clear();
}

int32_t FileObject::Reopen() {
    if (!OpenFlag) {
        return FileNotOpen;
    }
    // Taken before Close, as there is no descriptor to ask afterwards.
    const int64_t formerSize = Size();
    Close();
    // Opening in output mode again would empty the file, so it continues as append.
    const int32_t mode =
        OpenMode == FileModeOutput || OpenMode == FileModeAppend ? FileModeAppend : OpenMode;
    Open(FileName, mode, RecordLength);
    if (!OpenFlag) {
        return lastError_;
    }
    // Positions count from 1: a former size of 10 moves to position 11, just behind the last byte.
    return Seek(formerSize + 1);
}

int32_t FileObject::write(std::string_view bytes, int64_t position) {
    const int fd = descriptor();
    if (!OpenFlag) {
        return FileNotOpen;
    }
    if (fd < 0) {
        return FileErrorNotOpen;
    }
    if (OpenMode == FileModeInput) {
        return FileErrorNotOpenForOutput;
    }
    if (position != -1 && Seek(position) != 0) {
        return FileErrorWrite;
    }
    size_t done = 0;
    // The system may accept only part of the bytes, or be interrupted by a signal; the loop
    // carries on from what is done.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return FileErrorWrite;
        }
        done += static_cast<size_t>(n);
    }
    return 0;
}

std::string FileObject::read(int64_t count, int64_t position) {
    const int fd = descriptor();
    if (fd < 0 || count <= 0 || OpenMode == FileModeOutput || OpenMode == FileModeAppend) {
        return {};
    }
    if (position != -1 && Seek(position) != 0) {
        return {};
    }
    std::string bytes(static_cast<size_t>(count), '\0');
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // End of file and a read error both stop here, and the bytes read so far are still
        // returned.
        if (n <= 0) {
            break;
        }
        done += static_cast<size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

int32_t FileObject::PrintLine(std::string_view Text, bool NewLine) {
    std::string line(Text);
    if (NewLine) {
        line += "\r\n";
    }
    return write(line, -1);
}

int32_t FileObject::PutByte(uint8_t Value, int64_t Position) {
    return write(littleEndian(Value, 1), Position);
}

int32_t FileObject::PutShort(int16_t Value, int64_t Position) {
    // The cast to unsigned keeps the bit pattern: -2 is written as FE FF.
    return write(littleEndian(static_cast<uint16_t>(Value), 2), Position);
}

int32_t FileObject::PutInt(int32_t Value, int64_t Position) {
    return write(littleEndian(static_cast<uint32_t>(Value), 4), Position);
}

uint8_t FileObject::GetByte(int64_t Position) {
    const std::string bytes = read(1, Position);
    return bytes.size() == 1 ? static_cast<uint8_t>(fromLittleEndian(bytes)) : 0;
}

int16_t FileObject::GetShort(int64_t Position) {
    const std::string bytes = read(2, Position);
    return bytes.size() == 2 ? static_cast<int16_t>(fromLittleEndian(bytes)) : 0;
}

int32_t FileObject::GetInt(int64_t Position) {
    const std::string bytes = read(4, Position);
    // A partial value is not used: with three bytes left the answer is 0, the same as a stored 0,
    // though the position has moved on.
    return bytes.size() == 4 ? static_cast<int32_t>(fromLittleEndian(bytes)) : 0;
}

int32_t FileObject::PutBytes(std::string_view Bytes, int64_t Position) {
    return write(Bytes, Position);
}

std::string FileObject::GetBytes(int64_t Count, int64_t Position) {
    return read(Count, Position);
}

int32_t FileObject::PutString(std::string_view Text, int64_t Position) {
    // The length takes four bytes and the text follows at the position they leave: "abc" becomes
    // 03 00 00 00 and then the three letters, seven bytes in all.
    if (const int32_t error = PutInt(static_cast<int32_t>(Text.size()), Position); error != 0) {
        return error;
    }
    return write(Text, -1);
}

std::string FileObject::GetString(int64_t Position) {
    const int32_t length = GetInt(Position);
    // A failed GetInt answers 0 and so also ends in an empty text.
    return length > 0 ? read(length, -1) : std::string();
}

int64_t FileObject::Size() const {
    const int fd = descriptor();
    struct stat info;
    if (fd < 0 || fstat(fd, &info) != 0) {
        return -1;
    }
    return info.st_size;
}

int32_t FileObject::Seek(int64_t Position) {
    const int fd = descriptor();
    if (!OpenFlag) {
        return FileNotOpen;
    }
    if (fd < 0) {
        return FileErrorNotOpen;
    }
    // Position 1 is offset 0. The -1 for "current" is handled by read and write before they call
    // this, so here it is an error. Positions past the end are accepted.
    if (Position < 1 || lseek(fd, static_cast<off_t>(Position - 1), SEEK_SET) < 0) {
        return FileErrorRead;
    }
    return 0;
}

int64_t FileObject::Position() const {
    const int fd = descriptor();
    if (fd < 0) {
        return -1;
    }
    // Moving by 0 from the current place only reports the offset; adding 1 makes it match what
    // Seek takes.
    const off_t at = lseek(fd, 0, SEEK_CUR);
    return at < 0 ? -1 : static_cast<int64_t>(at) + 1;
}

} // namespace ostrel
