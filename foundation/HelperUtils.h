#pragma once

#include "outside/unlha32/Unlha.h"
#include "vcl/core/SystemTypes.h"

namespace platform {
class SharedLibrary;
}

// Free routines every part of the editor stands on. Paths are ANSI strings; "with a trailing
// delimiter" means ending in '/'.
//
// questloom_foundation_core defines the routines without user interface; DeleteFolderTree,
// which may show its guard's box, comes with questloom_foundation.

/** The folder of the editor's program file, with a trailing delimiter. */
void GetExeFolder(String& Path);
/** Path with a trailing delimiter unless it already ends in one; "" gives "/". */
String AddPathDelimiter(const String& Path);
/**
 * The running editor's work folder, with a trailing delimiter: what the platform's temp-path
 * entry answers (the editor extension's per-editor folder once it has taken the entry over,
 * the system's temporary folder before), up to its first zero byte.
 */
void GetTempFolder(String& Path);

/** Min when Value < Min, else Max when Value > Max, else Value. */
Integer ClampInt(Integer Value, Integer Min, Integer Max);
/** 'A'..'Z' or 'a'..'z'. */
bool IsAsciiLetter(char Ch);
/** '0'..'9'. */
bool IsAsciiDigit(char Ch);

/**
 * Path with every part spelled as it is on disk: a part that does not exist as written is
 * matched ignoring case, so projects made on case-blind disks open. Path itself when some part
 * exists in no spelling or climbs (".."); a trailing delimiter is kept.
 */
String resolvePathCase(const String& Path);

// Drives: the drive of a path is the mount point that holds it (or, for a path not made
// yet, its nearest existing parent).

/** True when the drive of FileName exists. */
bool IsDriveReady(const String& FileName);
/** False when the drive is not ready; else true when its root folder holds no entry at all. */
bool IsDiskEmpty(const String& FileName);
/** True when the drive of Path is a removable device of floppy size (at most 2.88 MB). */
bool IsFloppyDrive(const String& Path);
/**
 * Drive := the first mount point (in order of names) that is a floppy drive, without a
 * trailing delimiter; Drive is left as it is when there is none.
 */
void FindFloppyDrive(String& Drive);

/**
 * Splits FileName into pieces in DestFolder named after it with the extensions ".001",
 * ".002", ...: FirstSize bytes in the first, NextSize in each later one, the rest in the
 * last. Answers the number of pieces (0 for an empty file). EFOpenError when the file cannot
 * be read, EFCreateError when a piece cannot be written (earlier pieces stay); every piece is
 * written whole or not at all. A size below 1 raises EInvalidOperation.
 */
Integer SplitFile(const String& FileName, const String& DestFolder, Integer FirstSize,
                  Integer NextSize);

/**
 * Deletes the folder with everything in it, read-only files and folders whose names begin
 * with '.' included; reports nothing, and what cannot be deleted stays. A symbolic link is
 * deleted itself and never followed. An empty path, or one naming the root folder, deletes
 * nothing and shows the internal-error box instead.
 */
void DeleteFolderTree(const String& Path);

// The LHA archiver library, bound when the unit initialises.

/** The archiver library UNLHA32.DLL from the program folder; null when it did not load. */
extern platform::SharedLibrary* UnlhaLibrary;
/** Its entry "Unlha"; null when the library or the entry is missing. */
extern UnlhaFunction Unlha;

/** Unit initialisation: binds the archiver library (once; later calls do nothing). */
void InitializeHelperUtils();
/** Unit finalisation: drops the binding (the library itself stays loaded). */
void FinalizeHelperUtils();
