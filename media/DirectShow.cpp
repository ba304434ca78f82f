/*
 * Names two DirectShow failure codes; every other value, even success, gives SUnspecifiedError.
 */
#include "media/DirectShow.h"

String DirectShowErrorName(HRESULT Code) {
    switch (Code) {
    case VFW_E_UNSUPPORTED_STREAM:
        return "VFW_E_UNSUPPORTED_STREAM";
    case VFW_E_NOT_FOUND:
        return "VFW_E_NOT_FOUND";
    default:
        return SUnspecifiedError;
    }
}
