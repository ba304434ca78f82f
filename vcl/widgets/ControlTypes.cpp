/*
 * Turns cursor and modal result identifiers into their numeric values by searching a fixed name
 * table for each kind.
 */
#include "vcl/widgets/ControlTypes.h"

#include "vcl/core/StringRoutines.h"

namespace {

// Scans the table in order and stops at the first match, so two names may share one value.
// SameText ignores case, so "CRARROW" finds crArrow. When nothing matches, value keeps what the
// caller put there, so the result must be tested first. N is deduced from the array, so a new row
// needs no count.
template <class T, size_t N>
bool lookup(const std::pair<const char*, T> (&table)[N], std::string_view ident, Int64& value) {
    for (const auto& [name, v] : table) {
        if (SameText(name, ident)) {
            value = v;
            return true;
        }
    }
    return false;
}

} // namespace

// The table is static and built once, on the first call.
bool IdentToCursor(std::string_view Ident, Int64& Cursor) {
    static const std::pair<const char*, TCursor> table[] = {
        {"crDefault", crDefault},
        {"crNone", crNone},
        {"crArrow", crArrow},
        {"crCross", crCross},
        {"crIBeam", crIBeam},
        {"crSize", crSize},
        {"crSizeNESW", crSizeNESW},
        {"crSizeNS", crSizeNS},
        {"crSizeNWSE", crSizeNWSE},
        {"crSizeWE", crSizeWE},
        {"crUpArrow", crUpArrow},
        {"crHourGlass", crHourGlass},
        {"crDrag", crDrag},
        {"crNoDrop", crNoDrop},
        {"crHSplit", crHSplit},
        {"crVSplit", crVSplit},
        {"crMultiDrag", crMultiDrag},
        {"crSQLWait", crSQLWait},
        {"crNo", crNo},
        {"crAppStart", crAppStart},
        {"crHelp", crHelp},
        {"crHandPoint", crHandPoint},
        {"crSizeAll", crSizeAll},
    };
    return lookup(table, Ident, Cursor);
}

// "mrYes" stores mrYes in Result and returns true; an empty or unlisted name returns false and
// leaves Result alone.
bool IdentToModalResult(std::string_view Ident, Int64& Result) {
    static const std::pair<const char*, TModalResult> table[] = {
        {"mrNone", mrNone},         {"mrOk", mrOk},
        {"mrCancel", mrCancel},     {"mrAbort", mrAbort},
        {"mrRetry", mrRetry},       {"mrIgnore", mrIgnore},
        {"mrYes", mrYes},           {"mrNo", mrNo},
        {"mrAll", mrAll},           {"mrNoToAll", mrNoToAll},
        {"mrYesToAll", mrYesToAll},
    };
    return lookup(table, Ident, Result);
}
