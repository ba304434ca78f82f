/*
 * Turns result codes into names for messages, by a search through pairs for DirectSound and by
 * direct indexing for multimedia and ACM codes. Codes without a name, zero for success among them,
 * give SUnspecifiedError, so the functions suit only results already known to be failures.
 */
#include "media/DirectSound.h"

#include <utility>

const char* const SUnspecifiedError = "Unspecified error";

String DirectSoundErrorName(HRESULT Code) {
    static const std::pair<uint32_t, const char*> Names[] = {
        {0x80004001, "DSERR_UNSUPPORTED"},     {0x80004005, "DSERR_GENERIC"},
        {0x80040110, "DSERR_NOAGGREGATION"},   {0x8007000E, "DSERR_OUTOFMEMORY"},
        {0x80070057, "DSERR_INVALIDPARAM"},    {0x8878000A, "DSERR_ALLOCATED"},
        {0x8878001E, "DSERR_CONTROLUNAVAIL"},  {0x88780032, "DSERR_INVALIDCALL"},
        {0x88780046, "DSERR_PRIOLEVELNEEDED"}, {0x88780064, "DSERR_BADFORMAT"},
        {0x88780078, "DSERR_NODRIVER"},        {0x88780082, "DSERR_ALREADYINITIALIZED"},
        {0x88780096, "DSERR_BUFFERLOST"},      {0x887800A0, "DSERR_OTHERAPPHASPRIO"},
        {0x887800AA, "DSERR_UNINITIALIZED"},
    };
    for (const auto& [Value, Name] : Names) {
        // HRESULT is signed and these codes have the top bit set, so E_FAIL is held as
        // -2147467259; the cast turns it back into 0x80004005, which matches DSERR_GENERIC.
        if (static_cast<uint32_t>(Code) == Value) {
            return Name;
        }
    }
    return SUnspecifiedError;
}

String MultimediaErrorName(Cardinal Code) {
    static const char* const System[] = {
        "MMSYSERR_ERROR",        "MMSYSERR_BADDEVICEID",  "MMSYSERR_NOTENABLED",
        "MMSYSERR_ALLOCATED",    "MMSYSERR_INVALHANDLE",  "MMSYSERR_NODRIVER",
        "MMSYSERR_NOMEM",        "MMSYSERR_NOTSUPPORTED", "MMSYSERR_BADERRNUM",
        "MMSYSERR_INVALFLAG",    "MMSYSERR_INVALPARAM",   "MMSYSERR_HANDLEBUSY",
        "MMSYSERR_INVALIDALIAS", "MMSYSERR_BADDB",        "MMSYSERR_KEYNOTFOUND",
        "MMSYSERR_READERROR",    "MMSYSERR_WRITEERROR",   "MMSYSERR_DELETEERROR",
        "MMSYSERR_VALNOTFOUND",  "MMSYSERR_NODRIVERCB",
    };
    static const char* const Acm[] = {"ACMERR_NOTPOSSIBLE", "ACMERR_BUSY", "ACMERR_UNPREPARED",
                                      "ACMERR_CANCELED"};
    // The table starts at code 1, so 7 reads System[6], MMSYSERR_NOMEM. The order of the entries
    // is the numbering, and the bounds must follow the table's length.
    if (Code >= 1 && Code <= 20) {
        return System[Code - 1];
    }
    if (Code >= 512 && Code <= 515) {
        return Acm[Code - 512];
    }
    return SUnspecifiedError;
}
