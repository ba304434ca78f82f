#pragma once

#include "vcl/core/SystemTypes.h"

#include <optional>
#include <string_view>

class TMemoryStream;

// The clipboard block of records: a signed 32-bit payload byte count N, a signed 32-bit
// record count (1 for one record, the number of items for a run of list items), then the
// N payload bytes; little-endian. Private formats are numbers no program registers by
// name, so a block under one may come from anywhere: its counts are checked before use.

/** The block holding Size bytes of records. */
String encodeClipboardBlock(const void* Records, Int64 Size, Integer RecordCount);

/** A decoded block; Payload points into the block it was decoded from. */
struct ClipboardBlockView {
    Integer RecordCount = 0;
    std::string_view Payload;
};

/** Raises EReadError when the block is shorter than its header or its payload count. */
ClipboardBlockView decodeClipboardBlock(std::string_view Block);

/** Replaces the clipboard with the block of Records' whole content under Format. */
void putClipboardBlock(Integer Format, TMemoryStream& Records, Integer RecordCount);
/** The block under Format, or nothing when the clipboard holds none. */
std::optional<String> takeClipboardBlock(Integer Format);
