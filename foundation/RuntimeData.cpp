/*
 * Keeps the editor's settings in the registry and finds material files on disk. The registry
 * accessors reach their store through mainSettings or basekitSettings, which open it on demand, so
 * they need no earlier initialisation call. Reads go through readString or readBool, which turn a
 * failure into the default, while writes let exceptions out. The material routines list a folder
 * in number-aware order and look a name up under ProjectFolder first, then under the Basekit
 * folder.
 */
#include "foundation/RuntimeData.h"

#include "foundation/FoundationConsts.h"
#include "foundation/HelperUtils.h"
#include "foundation/Routines.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/FileNames.h"
#include "vcl/core/FindFiles.h"
#include "vcl/core/Format.h"
#include "vcl/core/IniFile.h"
#include "vcl/core/RegistryIniFile.h"
#include "vcl/core/StringList.h"
#include "vcl/core/StringRoutines.h"

#include <climits>
#include <memory>

// Folder and file names are appended without a separator, so the trailing delimiter matters:
// "Game" plus "Music" would otherwise become "GameMusic".
String ProjectFolder;

namespace {

constexpr const char* kSettingsKey = "Software\\Quorvane\\Vornedit";

struct Settings {
    std::unique_ptr<TRegistryIniFile> main;    // every value but BasekitPath
    std::unique_ptr<TRegistryIniFile> basekit; // BasekitPath alone
};

// The local static is made on the first call, so an accessor works even when it runs during the
// start-up of another source file.
Settings& settings() {
    static Settings objects;
    return objects;
}

// Initialising first guarantees that the pointer is set, also after FinalizeRuntimeData has closed
// the stores.
TRegistryIniFile& mainSettings() {
    InitializeRuntimeData();
    return *settings().main;
}

TRegistryIniFile& basekitSettings() {
    InitializeRuntimeData();
    return *settings().basekit;
}

// A value that cannot be read (no store, a value of another type) gives the default.
String readString(TRegistryIniFile& (*object)(), const char* name, const String& Default) {
    // The accessor is passed as a function and called inside the try, so a failure to open the
    // store gives the default as well.
    try {
        return object().ReadString("", name, Default);
    } catch (const Exception&) {
    } catch (const std::exception&) {
    }
    return Default;
}

bool readBool(const char* name, bool Default) {
    try {
        return mainSettings().ReadBool("", name, Default);
    } catch (const Exception&) {
    } catch (const std::exception&) {
    }
    return Default;
}

String exeFolder() {
    String folder;
    GetExeFolder(folder);
    return folder;
}

// Whether a material name stays inside its folder: no absolute name, no ".." part.
bool staysInFolder(const String& Name) {
    // In a double-byte code page the second byte of a character can equal a backslash. UTF-8 has
    // no such bytes, so the name is cut into parts only at real separators.
    const std::string name = utf8FromAnsi(Name);
    if (name.empty() || name[0] == '/' || name[0] == '\\') {
        return false;
    }
    size_t start = 0;
    // The loop runs one step past the last character, so the final part is tested too: "a/.." is
    // refused, while "a..b" passes because only a whole part counts.
    for (size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || name[i] == '/' || name[i] == '\\') {
            if (name.compare(start, i - start, "..") == 0) {
                return false;
            }
            start = i + 1;
        }
    }
    return true;
}

// The first file Folder + SubFolder + "/" + Name + "." + extension that exists, or empty.
String findInFolder(const String& Folder, const String& Name, const String& SubFolder,
                    TExtensionList Extensions) {
    // The order of the extensions decides between files of the same name: with PictureExtensions a
    // bmp hides a png.
    for (const char* extension : Extensions) {
        const String candidate = resolvePathCase(Folder + SubFolder + "/" + Name + "." + extension);
        if (FileExists(candidate)) {
            return candidate;
        }
    }
    return String();
}

// "map7" gives "map0000000007" and "map" gives "map0000000000". The fixed width makes a text
// comparison follow the numeric order.
String materialKey(const String& Name) {
    const Integer start = TrailingNumberStart(Name);
    const String prefix = Name.substr(0, static_cast<size_t>(start));
    Int64 number = 0;
    for (size_t i = static_cast<size_t>(start); i < Name.size(); ++i) {
        // Capping at every digit keeps the product within 64 bits however long the number is, and
        // lets the result fit the Integer cast below.
        number = std::min<Int64>(number * 10 + (Name[i] - '0'), INT_MAX);
    }
    return prefix + Format("%.10d", {static_cast<Integer>(number)});
}

} // namespace

// The two pointers are tested separately, so if creating the second object raises, the next call
// makes only the one still absent.
void InitializeRuntimeData() {
    Settings& objects = settings();
    if (!objects.main) {
        objects.main = std::make_unique<TRegistryIniFile>(kSettingsKey);
    }
    if (!objects.basekit) {
        objects.basekit = std::make_unique<TRegistryIniFile>(kSettingsKey);
    }
}

void FinalizeRuntimeData() {
    settings().main.reset();
    settings().basekit.reset();
    ProjectFolder.clear();
}

void GetBasekitPath(String& Path) {
    Path = readString(basekitSettings, "BasekitPath", String());
    if (Path.empty()) {
        const String folder = resolvePathCase(exeFolder() + "Basekit");
        if (DirectoryExists(folder)) {
            Path = folder;
            // Stored before the delimiter is added below, so the registry keeps the plain folder
            // name. This makes the getter write to the registry the first time it finds the
            // folder.
            SetBasekitPath(Path);
        }
    }
    if (!Path.empty()) {
        Path = AddPathDelimiter(Path);
    }
}

void SetBasekitPath(const String& Path) {
    basekitSettings().WriteString("", "BasekitPath", Path);
}

bool GetFullScreenFlag() {
    return readBool("FullScreenFlag", true);
}

void SetFullScreenFlag(bool Value) {
    mainSettings().WriteBool("", "FullScreenFlag", Value);
}

bool GetShowTitleFlag() {
    return readBool("ShowTitleFlag", false);
}

void SetShowTitleFlag(bool Value) {
    mainSettings().WriteBool("", "ShowTitleFlag", Value);
}

void GetProjectBasePath(String& Path) {
    Path = readString(mainSettings, "ProjectBasePath", exeFolder());
}

void SetProjectBasePath(const String& Path) {
    mainSettings().WriteString("", "ProjectBasePath", Path);
}

void GetOpenedProjectFolder(String& Path) {
    Path = readString(mainSettings, "OpenedProjectFolder", exeFolder());
}

void SetOpenedProjectFolder(const String& Path) {
    mainSettings().WriteString("", "OpenedProjectFolder", Path);
}

bool GetIncludeBasekitOption() {
    return readBool("IncludeBasekitOption", false);
}

void SetIncludeBasekitOption(bool Value) {
    mainSettings().WriteBool("", "IncludeBasekitOption", Value);
}

void GetMaterialPath(String& Path) {
    Path = readString(mainSettings, "MaterialPath", String());
}

void SetMaterialPath(const String& Path) {
    mainSettings().WriteString("", "MaterialPath", Path);
}

void SetApplicationPath(const String& Path) {
    mainSettings().WriteString("", "ApplicationPath", Path);
}

// This flag lives in the project's settings file, not in the registry. Switching it off deletes
// the key instead of writing "0".
void SetFullPackageFlag(bool Value) {
    TIniFile ini(resolvePathCase(ProjectFolder + ProjectSettingsFileName));
    if (Value) {
        ini.WriteString(ProjectSettingsSection, "FullPackageFlag", "1");
    } else {
        ini.DeleteKey(ProjectSettingsSection, "FullPackageFlag");
    }
    ini.UpdateFile();
}

// The 1-based position is also the length of the part before the number, which is how materialKey
// uses it: "map7" gives 3, the length of "map".
Integer TrailingNumberStart(const String& Name) {
    for (size_t i = Name.size(); i > 0; --i) {
        if (!IsAsciiDigit(Name[i - 1])) {
            return static_cast<Integer>(i);
        }
    }
    // With digits only, the whole name counts as prefix, so materialKey turns "12" into "12"
    // followed by ten zeros.
    return static_cast<Integer>(Name.size());
}

int CompareMaterialNames(TStringList* List, int Index1, int Index2) {
    return AnsiCompareFileName(materialKey(List->Strings(Index1)),
                               materialKey(List->Strings(Index2)));
}

void ListFolderFiles(TStringList* List, const String& Mask, TExtensionList Extensions) {
    List->Clear();
    // Only the folder part is matched to the real case on disk; the file part may hold wildcards
    // and stays as given.
    const String mask = resolvePathCase(ExtractFilePath(Mask)) + ExtractFileName(Mask);
    TSearchRec found;
    if (FindFirst(mask, faReadOnly + faArchive, found) == 0) {
        do {
            const String extension = LowerCase(ExtractFileExt(found.Name));
            for (const char* listed : Extensions) {
                if (extension == String(".") + listed) {
                    const String name = ChangeFileExt(found.Name, String());
                    // "hero.bmp" and "hero.png" both give "hero", which is added once.
                    if (List->IndexOf(name) < 0) {
                        List->Add(name);
                    }
                    break;
                }
            }
        } while (FindNext(found) == 0);
        // The search is closed only after a successful FindFirst, since otherwise there is nothing
        // open.
        FindClose(found);
    }
    List->CustomSort(CompareMaterialNames);
}

bool HasBasekitSuffix(const String& Name) {
    const String suffix = SBasekitSuffix;
    // The length is tested first because the subtraction is unsigned and would wrap for a name
    // shorter than the suffix.
    return Name.size() >= suffix.size() &&
           Name.compare(Name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

void StripBasekitSuffix(const String& Name, String& Result) {
    Result =
        HasBasekitSuffix(Name) ? Name.substr(0, Name.size() - String(SBasekitSuffix).size()) : Name;
}

void FindMaterialFile(const String& Name, const String& SubFolder, TExtensionList Extensions,
                      String& FileName) {
    FileName.clear();
    if (Name.empty() || !staysInFolder(Name)) {
        return;
    }
    FileName = findInFolder(ProjectFolder, Name, SubFolder, Extensions);
    if (!FileName.empty()) {
        return;
    }
    String basekit;
    // The Basekit path is fetched only when the project has no match, so a project file takes
    // precedence and spares the registry read.
    GetBasekitPath(basekit);
    FileName = findInFolder(basekit, Name, SubFolder, Extensions);
    if (FileName.empty()) {
        FileName = Name;
    }
}
