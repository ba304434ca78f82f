#pragma once

#include "vcl/core/SystemTypes.h"

#include <string_view>

/**
 * Replaces the file named by the ANSI path with the bytes, atomically (a crash leaves
 * the old file). Raises EFCreateError "Cannot create file <name>" when the file cannot
 * be written: a missing folder, a folder of that name, or a read-only file.
 */
void writeWholeFile(const String& FileName, std::string_view bytes);

/** The whole file named by the ANSI path; EFOpenError when it cannot be read. */
String readWholeFile(const String& FileName);
