#pragma once

#include "vcl/core/SystemTypes.h"

// Readable names of the result codes the wave player reports. The sound output in place of
// the system's produces a few of these codes; the names of the others stay for messages.

using HRESULT = int32_t;

constexpr HRESULT DS_OK = 0;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000E);
constexpr HRESULT DSERR_INVALIDPARAM = static_cast<HRESULT>(0x80070057);
constexpr HRESULT DSERR_BADFORMAT = static_cast<HRESULT>(0x88780064);
constexpr HRESULT DSERR_NODRIVER = static_cast<HRESULT>(0x88780078);

constexpr Cardinal ACMERR_NOTPOSSIBLE = 512;

/** The system's text for E_FAIL, given for every code without a name. */
extern const char* const SUnspecifiedError;

/** The standard name of a DirectSound result, or the text for E_FAIL. */
String DirectSoundErrorName(HRESULT Code);
/** The standard name of a multimedia (1 to 20) or ACM (512 to 515) result, or the text for E_FAIL.
 */
String MultimediaErrorName(Cardinal Code);
