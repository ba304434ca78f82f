/*
 * Finds a module's resource and presents its bytes as a memory stream that refuses writes.
 */
#include "vcl/core/ResourceStream.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/Format.h"

namespace {

constexpr const char* SResNotFound = "Resource %s not found";
constexpr const char* SCantWriteResourceStreamError = "Can't write to a read-only resource stream";

} // namespace

VCL_PUBLISH(TResourceStream, "Classes") {}

TResourceStream::TResourceStream(HINSTANCE Instance, const String& ResName, const char* ResType) {
    // A null type is replaced because FindResource takes a string_view, which must not be built
    // from a null pointer.
    const HRSRC resource = FindResource(Instance, ResName, ResType != nullptr ? ResType : "");
    if (resource == nullptr) {
        throw EResNotFound(Format(SResNotFound, {ResName}));
    }
    // SetPointer takes a non-const pointer; the Write override below raises before touching the
    // bytes.
    SetPointer(const_cast<void*>(LockResource(resource)),
               static_cast<Int64>(SizeofResource(resource)));
}

Int64 TResourceStream::Write(const void*, Int64) {
    throw EStreamError(SCantWriteResourceStreamError);
}
