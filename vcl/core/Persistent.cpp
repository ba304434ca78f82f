/*
 * Copies objects by asking the target first and then the source; if neither overrides its half,
 * the call ends in EConvertError.
 */
#include "vcl/core/Persistent.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/core/Format.h"

VCL_PUBLISH(TPersistent, "Classes") {}

void TPersistent::Assign(TPersistent* Source) {
    if (Source != nullptr) {
        Source->AssignTo(this);
    } else {
        AssignError(nullptr);
    }
}

// The roles turn round here: Dest raises the error, so the message names this object as the
// source.
void TPersistent::AssignTo(TPersistent* Dest) const {
    Dest->AssignError(this);
}

void TPersistent::AssignError(const TPersistent* Source) const {
    const String sourceName = Source != nullptr ? Source->ClassName() : String("nil");
    throw EConvertError(Format(SAssignError, {sourceName, ClassName()}));
}

bool TPersistent::ReadDefinedProperty(const String&, const FormValue&) {
    return false;
}

String TPersistent::GetNamePath() const {
    return ClassName();
}
