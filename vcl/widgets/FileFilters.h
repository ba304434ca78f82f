#pragma once

#include "vcl/core/SystemTypes.h"

#include <vector>

/** One entry of a file dialog's filter: the text the type box shows and its name patterns. */
struct TFileFilterEntry {
    String Text;
    std::vector<String> Patterns;
};

/**
 * The entries of a filter text in the "text|patterns|text|patterns" form, patterns separated
 * by ';' ("Pictures (*.png;*.bmp)|*.png;*.bmp|All|*.*"); a trailing '|' and a last text
 * without patterns are dropped. The separators are found character by character, so a
 * double-byte character whose second byte is '|' or ';' never splits.
 */
std::vector<TFileFilterEntry> parseFileFilter(const String& Filter);

/** The patterns of a "*.png;*.bmp" text, blanks around each trimmed, empty ones dropped. */
std::vector<String> splitFilePatterns(const String& Patterns);

/** True when a file name (without folder) matches one of the patterns, ignoring case. */
bool fileMatchesPatterns(const String& Name, const std::vector<String>& Patterns);

/** True when the text holds the wildcards '*' or '?' (a pattern typed as a file name). */
bool hasWildcards(const String& Text);

/**
 * The extension (without its dot) that a file name typed without one gets: that of the
 * entry's first pattern when it names one plainly ("*.png" gives "png"), else DefaultExt
 * without a leading dot; empty when DefaultExt is empty, as the dialog then adds none.
 */
String defaultExtensionFor(const TFileFilterEntry* Entry, const String& DefaultExt);
