/*
 * Provides searching, trimming, case mapping, comparison, quoting and replacing for byte strings
 * that may hold two-byte characters. Routines that must respect such characters walk from the
 * start with nextCharIndex and treat a character as single-byte when the next index is one further
 * on. The locale-style comparisons share localeCompare, which ranks characters by weightAt, while
 * the case conversions share mapSingleBytes. The functions keep no state between calls.
 */
#include "vcl/core/StringRoutines.h"

#include "vcl/core/AnsiText.h"

#include <algorithm>

String Copy(const String& S, int Index, int Count) {
    // An Index below 1 moves to 1 without shortening Count: Copy("hello", 0, 2) gives "he".
    if (Index < 1) {
        Index = 1;
    }
    // An Index past the end must stop here, because substr throws when its start lies beyond the
    // string.
    if (Count <= 0 || Index > static_cast<int>(S.size())) {
        return String();
    }
    return S.substr(static_cast<size_t>(Index - 1), static_cast<size_t>(Count));
}

int Pos(std::string_view Substr, std::string_view S) {
    // find would report an empty Substr at offset 0, which would become position 1; here it counts
    // as absent.
    if (Substr.empty()) {
        return 0;
    }
    const size_t at = S.find(Substr);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

int AnsiPos(std::string_view Substr, std::string_view S) {
    if (Substr.empty()) {
        return 0;
    }
    for (size_t i = 0; i < S.size(); i = nextCharIndex(S, i)) {
        // Near the end substr returns fewer bytes than Substr has, so the comparison fails without
        // a separate length check.
        if (S.substr(i, Substr.size()) == Substr) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

namespace {

bool isBlank(char c) {
    // The cast keeps bytes from 0x80 up from turning negative where char is signed, which would
    // make them count as blanks.
    return static_cast<unsigned char>(c) <= ' ';
}

template <class Change>
String mapSingleBytes(std::string_view s, Change change) {
    String result(s);
    for (size_t i = 0; i < result.size();) {
        const size_t next = nextCharIndex(result, i);
        // A trail byte can have the value of an ASCII letter, so two-byte characters are stepped
        // over untouched. The length never changes, which StringReplace relies on.
        if (next == i + 1) {
            result[i] = change(result[i]);
        }
        i = next;
    }
    return result;
}

char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

int sign(int value) {
    return (value > 0) - (value < 0);
}

// Collation weight of one character: its class first, then its key.
struct Weight {
    int group;
    int key;
    int caseRank; // 0 lower case (or no case), 1 upper case
};

// Groups run from control characters (0) through other ASCII (1), digits (2) and letters (3) to
// bytes from 0x80 up (4). Both cases of a letter share the lower-case key, so 'A' becomes {3, 'a',
// 1}. A lone high byte is shifted to the scale of the two-byte keys: 0xA1 gets 0xA100 and sorts by
// that among them.
Weight weightAt(std::string_view s, size_t i, size_t next) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (next - i == 2) {
        return {4, (b << 8) | static_cast<unsigned char>(s[i + 1]), 0};
    }
    if (b < 0x20 || b == 0x7F) {
        return {0, b, 0};
    }
    if (b >= '0' && b <= '9') {
        return {2, b, 0};
    }
    if (b >= 'a' && b <= 'z') {
        return {3, b, 0};
    }
    if (b >= 'A' && b <= 'Z') {
        return {3, b - 'A' + 'a', 1};
    }
    if (b >= 0x80) {
        return {4, b << 8, 0};
    }
    return {1, b, 0};
}

// The first difference in group or key decides, then length, with a prefix coming first. Case is
// remembered from its first difference but used only when all else ties: "a" comes before "A", yet
// "Aa" comes before "ab" because the second letter decides.
int localeCompare(std::string_view a, std::string_view b, bool caseSensitive) {
    size_t i = 0;
    size_t j = 0;
    int caseOrder = 0;
    while (i < a.size() && j < b.size()) {
        const size_t ni = nextCharIndex(a, i);
        const size_t nj = nextCharIndex(b, j);
        const Weight wa = weightAt(a, i, ni);
        const Weight wb = weightAt(b, j, nj);
        if (wa.group != wb.group) {
            return wa.group < wb.group ? -1 : 1;
        }
        if (wa.key != wb.key) {
            return wa.key < wb.key ? -1 : 1;
        }
        if (caseOrder == 0 && wa.caseRank != wb.caseRank) {
            caseOrder = wa.caseRank < wb.caseRank ? -1 : 1;
        }
        i = ni;
        j = nj;
    }
    if (i < a.size()) {
        return 1;
    }
    if (j < b.size()) {
        return -1;
    }
    return caseSensitive ? caseOrder : 0;
}

} // namespace

String Trim(std::string_view S) {
    return TrimRight(TrimLeft(S));
}

String TrimLeft(std::string_view S) {
    size_t i = 0;
    while (i < S.size() && isBlank(S[i])) {
        ++i;
    }
    return String(S.substr(i));
}

String TrimRight(std::string_view S) {
    size_t n = S.size();
    while (n > 0 && isBlank(S[n - 1])) {
        --n;
    }
    return String(S.substr(0, n));
}

String UpperCase(std::string_view S) {
    return mapSingleBytes(S, upper);
}

String LowerCase(std::string_view S) {
    return mapSingleBytes(S, lower);
}

String AnsiUpperCase(std::string_view S) {
    return mapSingleBytes(S, upper);
}

String AnsiLowerCase(std::string_view S) {
    return mapSingleBytes(S, lower);
}

int CompareStr(std::string_view S1, std::string_view S2) {
    return sign(S1.compare(S2));
}

// Upper-casing affects the order as well as equality: '_' (0x5F) lies above 'B' (0x42), so "a_"
// comes after "ab", though in plain byte order it comes before.
int CompareText(std::string_view S1, std::string_view S2) {
    const size_t n = std::min(S1.size(), S2.size());
    for (size_t i = 0; i < n; ++i) {
        const auto a = static_cast<unsigned char>(upper(S1[i]));
        const auto b = static_cast<unsigned char>(upper(S2[i]));
        if (a != b) {
            return a < b ? -1 : 1;
        }
    }
    return S1.size() == S2.size() ? 0 : (S1.size() < S2.size() ? -1 : 1);
}

bool SameText(std::string_view S1, std::string_view S2) {
    return S1.size() == S2.size() && CompareText(S1, S2) == 0;
}

int AnsiCompareStr(std::string_view S1, std::string_view S2) {
    return localeCompare(S1, S2, true);
}

int AnsiCompareText(std::string_view S1, std::string_view S2) {
    return localeCompare(S1, S2, false);
}

bool AnsiSameStr(std::string_view S1, std::string_view S2) {
    return S1 == S2;
}

bool AnsiSameText(std::string_view S1, std::string_view S2) {
    // The mapping keeps lengths, so unequal sizes settle the answer without building two copies.
    return S1.size() == S2.size() && AnsiUpperCase(S1) == AnsiUpperCase(S2);
}

String StringReplace(std::string_view S, std::string_view OldPattern, std::string_view NewPattern,
                     TReplaceFlags Flags) {
    if (OldPattern.empty()) {
        return String(S);
    }
    const bool ignoreCase = Flags.Contains(rfIgnoreCase);
    // The search runs on a mapped copy but the output is taken from S, so untouched text keeps its
    // case. Offsets fit both because the mapping keeps every byte in place.
    const String searchIn = ignoreCase ? AnsiUpperCase(S) : String(S);
    const String pattern = ignoreCase ? AnsiUpperCase(OldPattern) : String(OldPattern);
    String result;
    size_t i = 0;
    while (i < S.size()) {
        const int found = AnsiPos(pattern, std::string_view(searchIn).substr(i));
        if (found == 0) {
            break;
        }
        const size_t at = i + static_cast<size_t>(found - 1);
        result.append(S.substr(i, at - i));
        result.append(NewPattern);
        // Resumes behind the match in S, so inserted text is never searched again. Replacing "x"
        // by "-" in "aXbx" with both flags matches at offsets 1 and 3 and gives "a-b-"; without
        // rfReplaceAll it stops at "a-bx".
        i = at + OldPattern.size();
        if (!Flags.Contains(rfReplaceAll)) {
            break;
        }
    }
    result.append(S.substr(std::min(i, S.size())));
    return result;
}

String StringOfChar(char Ch, int Count) {
    // The test must precede the cast, which would turn a negative Count into a huge size.
    return Count > 0 ? String(static_cast<size_t>(Count), Ch) : String();
}

String QuotedStr(std::string_view S) {
    return AnsiQuotedStr(S, '\'');
}

String AnsiQuotedStr(std::string_view S, char Quote) {
    String result(1, Quote);
    for (size_t i = 0; i < S.size();) {
        const size_t next = nextCharIndex(S, i);
        result.append(S.substr(i, next - i));
        // Only a single-byte quote is doubled; a trail byte of the same value belongs to its
        // character.
        if (next == i + 1 && S[i] == Quote) {
            result.push_back(Quote);
        }
        i = next;
    }
    result.push_back(Quote);
    return result;
}

String extractQuotedText(std::string_view text, size_t& index, char Quote) {
    String result;
    // Away from a quote the result is empty and index does not move, so a caller looping on index
    // must test for the quote first.
    if (index >= text.size() || text[index] != Quote) {
        return result;
    }
    size_t i = index + 1;
    while (i < text.size()) {
        const size_t next = nextCharIndex(text, i);
        if (next == i + 1 && text[i] == Quote) {
            // Two quotes in a row stand for one in the text; a single one closes it. Reading
            // "a""b",c from index 0 gives a"b and leaves index at 6, on the comma.
            if (next < text.size() && text[next] == Quote) {
                result.push_back(Quote);
                i = next + 1;
                continue;
            }
            index = next;
            return result;
        }
        result.append(text.substr(i, next - i));
        i = next;
    }
    index = text.size();
    return result;
}

String AnsiDequotedStr(std::string_view S, char Quote) {
    size_t index = 0;
    // Tested here because extractQuotedText would return an empty string for unquoted text.
    // Whatever follows the closing quote is dropped.
    if (S.empty() || S[0] != Quote) {
        return String(S);
    }
    String result = extractQuotedText(S, index, Quote);
    return result;
}

bool IsValidIdent(std::string_view Ident) {
    auto alpha = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    };
    if (Ident.empty() || !alpha(Ident[0])) {
        return false;
    }
    return std::all_of(Ident.begin() + 1, Ident.end(),
                       [&](char c) { return alpha(c) || (c >= '0' && c <= '9'); });
}

int LastDelimiter(std::string_view Delimiters, std::string_view S) {
    int result = 0;
    // Scans forwards and keeps the latest hit, since a trail byte can be told apart only by
    // walking from the start. For "./" in "a/b.c" the result goes from 2 to 4.
    for (size_t i = 0; i < S.size();) {
        const size_t next = nextCharIndex(S, i);
        if (next == i + 1 && Delimiters.find(S[i]) != std::string_view::npos) {
            result = static_cast<int>(i) + 1;
        }
        i = next;
    }
    return result;
}

bool IsDelimiter(std::string_view Delimiters, std::string_view S, int Index) {
    if (Index < 1 || Index > static_cast<int>(S.size())) {
        return false;
    }
    const size_t i = static_cast<size_t>(Index - 1);
    return StrByteType(S, i) == mbSingleByte && Delimiters.find(S[i]) != std::string_view::npos;
}
