#pragma once

// The entry of the archiver library UNLHA32.DLL, as its callers bind it by name with dlsym.

/**
 * Runs one archiver command line (see UnlhaCommand.h and UNLHA32.TXT). `window` is not
 * used. When `output` is given, it receives what was done or why it failed, zero-terminated
 * and cut to `outputSize` bytes. Answers 0 on success, else the code of the failure
 * (lha::ErrorKind).
 */
using UnlhaFunction = int (*)(void* window, const char* commandLine, char* output,
                              unsigned long outputSize);

/** The name the entry is exported under. */
inline constexpr const char* kUnlhaEntryName = "Unlha";
