/*
 * Answers questions about files and changes them through POSIX calls, converting ANSI names to
 * UTF-8 on the way. Lookups go through statOf, which follows symbolic links and treats any failure
 * as a missing file. Times appear in two forms: a packed DOS value, with the date in the upper 16
 * bits and the time in the lower, and a TDateTime, whose whole part counts days from 1899-12-30
 * and whose fraction is the time of day. Failed system calls are reported through the results, not
 * by exceptions.
 */
#include "vcl/core/FileRoutines.h"

#include "vcl/core/AnsiText.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/FileNames.h"
#include "vcl/core/RtlConsts.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string osName(const String& name) {
    return utf8FromAnsi(name);
}

bool statOf(const String& name, struct stat& info) {
    return !name.empty() && ::stat(osName(name).c_str(), &info) == 0;
}

bool readOnly(const struct stat& info) {
    // Looks at the permission bits, not at the caller's own rights, so a file that only another
    // user may write does not count as read-only.
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// Days from 1899-12-30 to the civil date (proleptic Gregorian).
int64_t daysFromCivil(int y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day at the end; January and February
    // belong to the year before.
    y -= m <= 2;
    // An era is 400 years, or 146097 days. The 399 makes the division round down for negative
    // years too.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days before the month in a year that starts in March: April is month 1 there and gives (153
    // + 2) / 5 = 31.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01, era is 4 and doe 135080, so 584388 + 135080 - 719468 leaves 0, and the
    // result is 25569.
    return era * 146097 + static_cast<int64_t>(doe) - 719468 + 25569; // 25569: 1970-01-01
}

// The inverse of daysFromCivil, going through the same eras and March-based years.
void civilFromDays(int64_t serial, int& y, unsigned& m, unsigned& d) {
    const int64_t z = serial - 25569 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days gathered so far, so that dividing by 365 cannot run into the next
    // year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    // January and February close the March-based year, so they belong to the next calendar year.
    y = static_cast<int>(yoe + era * 400) + (m <= 2);
}

} // namespace

bool FileExists(const String& FileName) {
    struct stat info;
    return statOf(FileName, info) && !S_ISDIR(info.st_mode);
}

bool DirectoryExists(const String& Directory) {
    struct stat info;
    return statOf(Directory, info) && S_ISDIR(info.st_mode);
}

bool CreateDir(const String& Dir) {
    return !Dir.empty() && ::mkdir(osName(Dir).c_str(), 0777) == 0;
}

bool ForceDirectories(const String& Dir) {
    if (Dir.empty()) {
        throw EInOutError(SCannotCreateDir);
    }
    const String folder = ExcludeTrailingPathDelimiter(Dir);
    // The name is empty here when Dir was "/", and the root needs no creating.
    if (folder.empty() || DirectoryExists(folder)) {
        return true;
    }
    const String parent = ExtractFilePath(folder);
    // Missing parents are made first: "a/b/c" recurses with "a/b/" and then "a/", where no parent
    // is left.
    if (!parent.empty() && parent != folder && !ForceDirectories(parent)) {
        return false;
    }
    // The second test accepts a folder that another process created after the check above.
    return CreateDir(folder) || DirectoryExists(folder);
}

bool RemoveDir(const String& Dir) {
    return !Dir.empty() && ::rmdir(osName(Dir).c_str()) == 0;
}

bool DeleteFile(const String& FileName) {
    struct stat info;
    // The system's unlink goes by the folder's permissions, not the file's, so a read-only file
    // has to be refused here.
    if (!statOf(FileName, info) || S_ISDIR(info.st_mode) || readOnly(info)) {
        return false;
    }
    return ::unlink(osName(FileName).c_str()) == 0;
}

bool RenameFile(const String& OldName, const String& NewName) {
    if (OldName.empty() || NewName.empty()) {
        return false;
    }
    // RENAME_NOREPLACE makes the system refuse an existing target in the same step as the rename;
    // a plain rename would replace it.
    return ::renameat2(AT_FDCWD, osName(OldName).c_str(), AT_FDCWD, osName(NewName).c_str(),
                       RENAME_NOREPLACE) == 0;
}

Integer dosDateTimeOf(int64_t unixSeconds) {
    const time_t t = static_cast<time_t>(unixSeconds);
    struct tm local;
    if (localtime_r(&t, &local) == nullptr || local.tm_year < 80) {
        return (1 << 21) | (1 << 16); // 1980-01-01, the earliest DOS date
    }
    // Year since 1980, month and day are packed from bits 9, 5 and 0; hours, minutes and
    // two-second steps from bits 11, 5 and 0. 2000-01-02 03:04:06 gives date 10274 and time 6275.
    const uint32_t date = (static_cast<uint32_t>(local.tm_year - 80) << 9) |
                          (static_cast<uint32_t>(local.tm_mon + 1) << 5) |
                          static_cast<uint32_t>(local.tm_mday);
    const uint32_t time = (static_cast<uint32_t>(local.tm_hour) << 11) |
                          (static_cast<uint32_t>(local.tm_min) << 5) |
                          static_cast<uint32_t>(local.tm_sec / 2);
    return static_cast<Integer>((date << 16) | time);
}

Integer FileAge(const String& FileName) {
    struct stat info;
    if (!statOf(FileName, info) || S_ISDIR(info.st_mode)) {
        return -1;
    }
    return dosDateTimeOf(info.st_mtim.tv_sec);
}

Integer FileSetDate(const String& FileName, Integer Age) {
    // Unsigned, because years from 2044 on set the top bit and a signed shift would carry it into
    // the year.
    const auto value = static_cast<uint32_t>(Age);
    struct tm local = {};
    local.tm_year = static_cast<int>(value >> 25) + 80;
    local.tm_mon = static_cast<int>((value >> 21) & 15) - 1;
    local.tm_mday = static_cast<int>((value >> 16) & 31);
    local.tm_hour = static_cast<int>((value >> 11) & 31);
    local.tm_min = static_cast<int>((value >> 5) & 63);
    local.tm_sec = static_cast<int>(value & 31) * 2;
    // Leaves it to mktime to find out whether daylight saving applied on that date.
    local.tm_isdst = -1;
    const time_t t = mktime(&local);
    if (t == static_cast<time_t>(-1)) {
        return EINVAL;
    }
    struct timespec times[2];
    times[0].tv_sec = 0;
    // Keeps the access time as it is; only the modification time is set.
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = t;
    times[1].tv_nsec = 0;
    return ::utimensat(AT_FDCWD, osName(FileName).c_str(), times, 0) == 0 ? 0 : errno;
}

Integer FileGetAttr(const String& FileName) {
    struct stat info;
    if (!statOf(FileName, info)) {
        return -1;
    }
    Integer attr = S_ISDIR(info.st_mode) ? faDirectory : faArchive;
    if (readOnly(info)) {
        attr |= faReadOnly;
    }
    // Without dropping the separator first, "a/.x/" would give an empty name and not show as
    // hidden.
    const String name = ExtractFileName(ExcludeTrailingPathDelimiter(FileName));
    if (!name.empty() && name[0] == '.' && name != "." && name != "..") {
        attr |= faHidden;
    }
    return attr;
}

Integer FileSetAttr(const String& FileName, Integer Attr) {
    struct stat info;
    if (!statOf(FileName, info)) {
        return ENOENT;
    }
    mode_t mode = info.st_mode & 07777;
    // Setting read-only removes all three write bits. Clearing it gives write permission back to
    // the owner alone, and leaves the mode untouched if somebody could write already.
    if (Attr & faReadOnly) {
        mode &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
    } else if (readOnly(info)) {
        mode |= S_IWUSR;
    }
    return ::chmod(osName(FileName).c_str(), mode) == 0 ? 0 : errno;
}

TDateTime FileDateToDateTime(Integer FileDate) {
    const auto value = static_cast<uint32_t>(FileDate);
    const int year = static_cast<int>(value >> 25) + 1980;
    const unsigned month = (value >> 21) & 15;
    const unsigned day = (value >> 16) & 31;
    const double time =
        (((value >> 11) & 31) * 3600.0 + ((value >> 5) & 63) * 60.0 + (value & 31) * 2.0) / 86400.0;
    return static_cast<double>(daysFromCivil(year, month, day)) + time;
}

Integer DateTimeToFileDate(TDateTime DateTime) {
    const double whole = std::floor(DateTime);
    int year;
    unsigned month;
    unsigned day;
    civilFromDays(static_cast<int64_t>(whole), year, month, day);
    // The packed year has seven bits, 0 to 127 counted from 1980, so 2107 is the last one that
    // fits.
    if (year < 1980 || year > 2107) {
        return 0;
    }
    const auto seconds = static_cast<uint32_t>(std::lround((DateTime - whole) * 86400.0));
    const uint32_t date = (static_cast<uint32_t>(year - 1980) << 9) | (month << 5) | day;
    const uint32_t time =
        ((seconds / 3600) << 11) | (((seconds / 60) % 60) << 5) | ((seconds % 60) / 2);
    return static_cast<Integer>((date << 16) | time);
}

String GetCurrentDir() {
    char buffer[4096];
    return getcwd(buffer, sizeof buffer) ? ansiFromUtf8(buffer) : String();
}

bool SetCurrentDir(const String& Dir) {
    return !Dir.empty() && ::chdir(osName(Dir).c_str()) == 0;
}
