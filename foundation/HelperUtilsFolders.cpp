#include "foundation/FoundationConsts.h"
#include "foundation/HelperUtils.h"
#include "platform/FileSystem.h"
#include "platform/widgets/MessageBox.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/FileNames.h"

void DeleteFolderTree(const String& Path) {
    // The empty path would name the root once a delimiter is added; the root itself is
    // refused the same way.
    if (Path.empty() || ExpandFileName(AddPathDelimiter(Path)) == "/") {
        platform::showMessageBox(SDeleteTreeGuard, SDeleteTreeGuardCaption, platform::MB_ICONERROR);
        return;
    }
    platform::removeFolderTree(utf8FromAnsi(Path));
}
