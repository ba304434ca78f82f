#include "foundation/FoundationConsts.h"
#include "foundation/RuntimeData.h"
#include "vcl/core/StringList.h"

void ListMaterialFiles(TStrings* Strings, const String& SubFolder, TExtensionList Extensions) {
    String basekit;
    GetBasekitPath(basekit);
    TStringList projectList;
    TStringList basekitList;
    ListFolderFiles(&projectList, ProjectFolder + SubFolder + "/*", Extensions);
    ListFolderFiles(&basekitList, basekit + SubFolder + "/*", Extensions);
    Strings->BeginUpdate();
    try {
        Strings->Clear();
        Strings->AddStrings(&projectList);
        for (int i = 0; i < basekitList.Count(); ++i) {
            if (projectList.IndexOf(basekitList.Strings(i)) < 0) {
                Strings->Add(basekitList.Strings(i) + SBasekitSuffix);
            }
        }
    } catch (...) {
        Strings->EndUpdate();
        throw;
    }
    Strings->EndUpdate();
}
