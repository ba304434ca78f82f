#include "foundation/FoundationClasses.h"

#include "foundation/DashBox.h"
#include "foundation/DialEdits.h"
#include "vcl/core/ClassRegistry.h"

void RegisterFoundationClasses() {
    RegisterClasses({TDialEdit::classRecord(), TOverEdit::classRecord(), TDashBox::classRecord()});
}
