/*
 * Publishes the controls of the copy dialog; MultiCopyCatalog sets the number's limit and reads it
 * back.
 */
#include "data/views/DataMultiCopy.h"

#include "foundation/DialEdits.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/widgets/Button.h"
#include "vcl/widgets/GroupBox.h"

VCL_PUBLISH(TFormDataMultiCopy, "DataMultiCopy") {
    VCL_FIELD(GroupBox1);
    VCL_FIELD(DialEdit1);
    VCL_FIELD(ButtonOk);
    VCL_FIELD(ButtonCancel);
}
