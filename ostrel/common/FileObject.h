#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ostrel {

/** How a FileObject opens its file. */
enum FileOpenMode : int32_t {
    FileModeOutput = 1, // created or emptied, written from the start
    FileModeInput = 2,  // read only
    FileModeAppend = 3, // written at the end
    FileModeRandom = 4, // read and write, with a record length
    FileModeBinary = 5, // read and write
};

// Error numbers of the file layer; 0 is success.
inline constexpr int32_t FileErrorNotFound = 2;
inline constexpr int32_t FileErrorPathNotFound = 3;
inline constexpr int32_t FileErrorTooManyFiles = 4;
inline constexpr int32_t FileErrorAccessDenied = 5;
inline constexpr int32_t FileErrorRead = 100;
inline constexpr int32_t FileErrorWrite = 101;
inline constexpr int32_t FileErrorNotOpenForInput = 104;
inline constexpr int32_t FileErrorNotOpenForOutput = 105;
/** What routines answer when the object has no open file. */
inline constexpr int32_t FileNotOpen = -1;

inline constexpr int32_t FileErrorNotOpen = 103;

/**
 * A file opened under a file number, the first free one of 1 to 255 in this module. The
 * number stands for the open file, so copies of the object work on the same file and a
 * Close through one closes it for all; the object does not close its file when it goes
 * (Release does). Positions are 1-based byte positions; -1 as a position means the
 * current one. Routines that can fail answer the error number (0 for success) or
 * FileNotOpen when the object was never opened.
 */
struct FileObject {
    int32_t FileNumber = 0;
    std::string FileName;
    int32_t OpenMode = 0;
    bool OpenFlag = false;
    int32_t RecordLength = 0;

    /** Opens Name in Mode; OpenFlag tells success and LastError() the reason. */
    void Open(std::string_view Name, int32_t Mode, int32_t RecordLength = 0);
    int32_t Close();
    /** Closes and forgets the name. */
    void Release();
    /** Closes and opens the same name again (output and append as append), then moves to the
     *  file's former size. */
    int32_t Reopen();

    /** Writes the text, then CR LF when NewLine. */
    int32_t PrintLine(std::string_view Text, bool NewLine = true);
    int32_t PutByte(uint8_t Value, int64_t Position = -1);
    int32_t PutShort(int16_t Value, int64_t Position = -1);
    int32_t PutInt(int32_t Value, int64_t Position = -1);
    /** 1, 2 or 4 bytes, little-endian; 0 when not open or past the end. */
    uint8_t GetByte(int64_t Position = -1);
    int16_t GetShort(int64_t Position = -1);
    int32_t GetInt(int64_t Position = -1);
    /** Writes the bytes from Position on (or at the current position). */
    int32_t PutBytes(std::string_view Bytes, int64_t Position = -1);
    /** Up to Count bytes (fewer at the end); empty when not open. */
    std::string GetBytes(int64_t Count, int64_t Position = -1);
    /** PutInt of the length at Position, then the bytes. */
    int32_t PutString(std::string_view Text, int64_t Position = -1);
    /** GetInt at Position, then that many bytes; empty for a length of 0 or less. */
    std::string GetString(int64_t Position = -1);

    /** The file's length, -1 when not open. */
    int64_t Size() const;
    int32_t Seek(int64_t Position);
    /** The current position, -1 when not open. */
    int64_t Position() const;
    /** The error number of the last failed open, 0 after a successful one. */
    int32_t LastError() const { return lastError_; }

private:
    int descriptor() const;
    int32_t write(std::string_view bytes, int64_t position);
    std::string read(int64_t count, int64_t position);

    int32_t lastError_ = 0;
};

} // namespace ostrel
