#pragma once

#include "media/DirectSound.h"

// Readable names of the results the MP3 player reports.

constexpr HRESULT VFW_E_UNSUPPORTED_STREAM = static_cast<HRESULT>(0x80040265);
constexpr HRESULT VFW_E_NOT_FOUND = static_cast<HRESULT>(0x80040216);

/** "VFW_E_" and the code's standard suffix, or the text for E_FAIL. */
String DirectShowErrorName(HRESULT Code);
