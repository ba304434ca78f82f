/*
 * Defines the exception base's destructor and the function that throws EAbort.
 */
#include "vcl/core/Exceptions.h"

#include "vcl/core/RtlConsts.h"

Exception::~Exception() = default;

void Abort() {
    throw EAbort(SOperationAborted);
}
