#pragma once

#include "vcl/core/SystemTypes.h"

#include <span>

class TStringList;
class TStrings;

// The editor's settings in the registry (key Software\Quorvane\Vornedit of the current user,
// values at the key itself), the open project's folder, the Basekit folder and the lookup of
// material files in the project and then in Basekit.
//
// Settings are read whenever they are needed, never cached; a value that is missing or cannot
// be read gives its default. Booleans are stored as the strings "0" and "1" and read from a
// string or a 32-bit value. Writes raise the registry's exception when the store cannot be
// written.
//
// questloom_foundation_core defines all but ListMaterialFiles, which shows the hourglass
// cursor and comes with questloom_foundation.

/** The open project's folder with a trailing delimiter; empty while no project is open. */
extern String ProjectFolder;

/** Material file extensions, lower case without the dot, in the order they are tried. */
using TExtensionList = std::span<const char* const>;
inline constexpr const char* const PictureExtensionNames[] = {"bmp", "png", "xyz"};
inline constexpr const char* const MusicExtensionNames[] = {"mid", "wav", "mp3"};
inline constexpr const char* const SoundExtensionNames[] = {"wav"};
inline constexpr const char* const MovieExtensionNames[] = {"avi", "mpg"};
inline constexpr TExtensionList PictureExtensions{PictureExtensionNames};
inline constexpr TExtensionList MusicExtensions{MusicExtensionNames};
inline constexpr TExtensionList SoundExtensions{SoundExtensionNames};
inline constexpr TExtensionList MovieExtensions{MovieExtensionNames};

/**
 * The Basekit folder with a trailing delimiter, or empty when none is known: the value
 * BasekitPath, or else the folder "Basekit" beside the editor when it exists, which is then
 * stored (without trailing delimiter) for later runs.
 */
void GetBasekitPath(String& Path);
void SetBasekitPath(const String& Path);
/** Test play in full screen; default true. */
bool GetFullScreenFlag();
void SetFullScreenFlag(bool Value);
/** Test play shows the title screen; default false. */
bool GetShowTitleFlag();
void SetShowTitleFlag(bool Value);
/** The folder new projects go to; default the editor's folder. */
void GetProjectBasePath(String& Path);
void SetProjectBasePath(const String& Path);
/** The project open at the end of the last run; default the editor's folder. */
void GetOpenedProjectFolder(String& Path);
void SetOpenedProjectFolder(const String& Path);
/** The game-disk packer's choice to pack Basekit too; default false. */
bool GetIncludeBasekitOption();
void SetIncludeBasekitOption(bool Value);
/** The material manager's last folder; default empty. */
void GetMaterialPath(String& Path);
void SetMaterialPath(const String& Path);
/** The editor's folder, for the game installer; the editor only writes it. */
void SetApplicationPath(const String& Path);

/** Sets or removes FullPackageFlag in the open project's Vorn_RT.ini (see Routines.h). */
void SetFullPackageFlag(bool Value);

/**
 * 1-based position of the last character of Name that is not a decimal digit; the length of
 * Name when every character is one (or Name is empty).
 */
Integer TrailingNumberStart(const String& Name);
/**
 * Natural order of material names (a sort callback): each name's key is its part up to
 * TrailingNumberStart followed by its trailing number in ten digits ("%.10d", 0 without one),
 * and the keys compare as file names. So monster2 sorts before monster10, and a name made only
 * of digits compares as text (12 before 3). A trailing number beyond 2147483647 counts as
 * 2147483647.
 */
int CompareMaterialNames(TStringList* List, int Index1, int Index2);

/**
 * Fills List with the names (without extension) of the plain and read-only files Mask finds
 * whose extension, ignoring case, is one of Extensions; each name once, ignoring case, sorted
 * by CompareMaterialNames. Folders and hidden files are left out; a folder that does not
 * exist gives an empty list. The folder of Mask is matched ignoring case.
 */
void ListFolderFiles(TStringList* List, const String& Mask, TExtensionList Extensions);
/**
 * The names a picker shows for the material folder SubFolder ("CharSet", "Music"): those of
 * the project folder in order, then those only Basekit has, each with " <Basekit>" appended.
 */
void ListMaterialFiles(TStrings* Strings, const String& SubFolder, TExtensionList Extensions);

/** True when Name ends with " <Basekit>". */
bool HasBasekitSuffix(const String& Name);
/** Name without a trailing " <Basekit>". */
void StripBasekitSuffix(const String& Name, String& Result);

/**
 * The file to load for the material Name (without extension and Basekit suffix) of
 * SubFolder: the first extension found in the project folder, else the first found in
 * Basekit (file names matched ignoring case; hidden files count). Empty for an empty name;
 * the bare Name when nothing is found, so that loading it fails. A name that would leave its
 * material folder (an absolute name or one with a ".." part) is never looked up and gives
 * empty.
 */
void FindMaterialFile(const String& Name, const String& SubFolder, TExtensionList Extensions,
                      String& FileName);

/** Unit initialisation: opens the settings (later calls do nothing). */
void InitializeRuntimeData();
/** Unit finalisation: closes the settings and empties ProjectFolder. */
void FinalizeRuntimeData();
