#pragma once

#include "vcl/core/SystemTypes.h"

// File routines on ANSI paths (converted to the file system's UTF-8 names). A file is
// read-only when no one may write it; a read-only file cannot be deleted and a rename never
// replaces an existing file, so no project file is lost by accident.

inline constexpr Integer faReadOnly = 0x01;
inline constexpr Integer faHidden = 0x02; // names starting with '.'
inline constexpr Integer faSysFile = 0x04;
inline constexpr Integer faVolumeID = 0x08;
inline constexpr Integer faDirectory = 0x10;
inline constexpr Integer faArchive = 0x20; // every file
inline constexpr Integer faAnyFile = 0x3F;

/** True for an existing file (not a folder). */
bool FileExists(const String& FileName);
bool DirectoryExists(const String& Directory);
/** Creates one folder; false when it cannot (its parent missing, or it exists). */
bool CreateDir(const String& Dir);
/** Creates the folder and its missing parents; EInOutError for an empty name. */
bool ForceDirectories(const String& Dir);
/** Removes an empty folder. */
bool RemoveDir(const String& Dir);
/** Deletes a file; false for a folder, a read-only file or a missing one. */
bool DeleteFile(const String& FileName);
/** Renames a file or folder; false when NewName exists already. */
bool RenameFile(const String& OldName, const String& NewName);

/** The file's modification time as a packed DOS date and time (local time, 2-second
 *  steps); -1 when it is not an existing file. */
Integer FileAge(const String& FileName);
/** Sets the modification time from a DOS date and time; 0 or the system's error number. */
Integer FileSetDate(const String& FileName, Integer Age);
/** The fa* attributes of the file or folder; -1 when it does not exist. */
Integer FileGetAttr(const String& FileName);
/** Sets or clears read-only (the only attribute the file system keeps); 0 or an error. */
Integer FileSetAttr(const String& FileName, Integer Attr);

TDateTime FileDateToDateTime(Integer FileDate);
Integer DateTimeToFileDate(TDateTime DateTime);

String GetCurrentDir();
bool SetCurrentDir(const String& Dir);

/** Packs a time (seconds since the epoch) as a local DOS date and time. */
Integer dosDateTimeOf(int64_t unixSeconds);
