/*
 * Fills a picker's list with the project's material names, then the Basekit names the project
 * lacks.
 */
#include "foundation/FoundationConsts.h"
#include "foundation/RuntimeData.h"
#include "vcl/core/StringList.h"
#include "vcl/widgets/Screen.h"

void ListMaterialFiles(TStrings* Strings, const String& SubFolder, TExtensionList Extensions) {
    const TCursor oldCursor = Screen->Cursor();
    Screen->SetCursor(crHourGlass);
    // Its destructor puts the cursor back on every way out, also by an exception.
    struct RestoreCursor {
        TCursor cursor;
        ~RestoreCursor() { Screen->SetCursor(cursor); }
    } restore{oldCursor};

    String basekit;
    GetBasekitPath(basekit);
    TStringList projectList;
    TStringList basekitList;
    // Both folders are read before Strings is touched, so an exception while scanning leaves the
    // old list in place.
    ListFolderFiles(&projectList, ProjectFolder + SubFolder + "/*", Extensions);
    ListFolderFiles(&basekitList, basekit + SubFolder + "/*", Extensions);
    Strings->BeginUpdate();
    struct EndUpdate {
        TStrings* strings;
        ~EndUpdate() { strings->EndUpdate(); }
    } endUpdate{Strings};
    Strings->Clear();
    Strings->AddStrings(&projectList);
    for (int i = 0; i < basekitList.Count(); ++i) {
        // A name found in both places appears once, without the suffix, as FindMaterialFile would
        // also take the project's file.
        if (projectList.IndexOf(basekitList.Strings(i)) < 0) {
            Strings->Add(basekitList.Strings(i) + SBasekitSuffix);
        }
    }
}
