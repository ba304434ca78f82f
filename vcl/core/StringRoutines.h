#pragma once

#include "vcl/core/Sets.h"
#include "vcl/core/SystemTypes.h"

#include <string_view>

// The class library's string routines on ANSI bytes. Positions are 1-based; the
// "Ansi" routines and the case conversions never split a double-byte
// character of the ANSI code page.

/** Count bytes from 1-based Index; out-of-range parts are cut off. */
String Copy(const String& S, int Index, int Count);
/** 1-based position of Substr in S, 0 when absent. */
int Pos(std::string_view Substr, std::string_view S);
/** As Pos, never matching at the trail byte of a double-byte character. */
int AnsiPos(std::string_view Substr, std::string_view S);

/** Without leading and trailing blanks and control characters. */
String Trim(std::string_view S);
String TrimLeft(std::string_view S);
String TrimRight(std::string_view S);

/** ASCII letters changed; bytes of double-byte characters kept. */
String UpperCase(std::string_view S);
String LowerCase(std::string_view S);
String AnsiUpperCase(std::string_view S);
String AnsiLowerCase(std::string_view S);

/** Byte order; < 0, 0 or > 0. */
int CompareStr(std::string_view S1, std::string_view S2);
/** Byte order with ASCII letters upper-cased. */
int CompareText(std::string_view S1, std::string_view S2);
bool SameText(std::string_view S1, std::string_view S2);

/**
 * Order of the system's locale for text: blanks and punctuation before digits before
 * letters; letters compare ignoring case (AnsiCompareText) or with lower case first
 * (AnsiCompareStr); double-byte characters after all single-byte ones, by their bytes.
 */
int AnsiCompareStr(std::string_view S1, std::string_view S2);
int AnsiCompareText(std::string_view S1, std::string_view S2);
bool AnsiSameStr(std::string_view S1, std::string_view S2);
bool AnsiSameText(std::string_view S1, std::string_view S2);

enum TReplaceFlag { rfReplaceAll, rfIgnoreCase };
using TReplaceFlags = TSet<TReplaceFlag>;
String StringReplace(std::string_view S, std::string_view OldPattern, std::string_view NewPattern,
                     TReplaceFlags Flags);

String StringOfChar(char Ch, int Count);
/** S in single quotes, inner quotes doubled. */
String QuotedStr(std::string_view S);
String AnsiQuotedStr(std::string_view S, char Quote);
/** The text inside the quotes with doubled quotes undone; S itself when it is not quoted. */
String AnsiDequotedStr(std::string_view S, char Quote);
/**
 * Reads a quoted text starting at `index` (which must be at a Quote); leaves `index` after
 * the closing quote (or at the end when there is none).
 */
String extractQuotedText(std::string_view text, size_t& index, char Quote);

/** A letter or '_' followed by letters, digits and '_' (ASCII). */
bool IsValidIdent(std::string_view Ident);
/** 1-based index of the last byte of S that is one of Delimiters (not a trail byte); 0 if none. */
int LastDelimiter(std::string_view Delimiters, std::string_view S);
bool IsDelimiter(std::string_view Delimiters, std::string_view S, int Index);
