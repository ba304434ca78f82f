#pragma once

#include "vcl/core/MemoryStream.h"
#include "vcl/core/Resources.h"

/**
 * A read-only stream over a resource compiled into a module: TResourceStream(HInstance(),
 * "TRESK", RT_RCDATA). A resource the module does not have raises EResNotFound "Resource
 * <name> not found"; writing raises EStreamError.
 */
class TResourceStream : public TCustomMemoryStream {
    VCL_CLASS(TResourceStream, TCustomMemoryStream)
public:
    TResourceStream(HINSTANCE Instance, const String& ResName, const char* ResType);
    Int64 Write(const void* Buffer, Int64 Count) override;
};
