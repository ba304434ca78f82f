#pragma once

#include "vcl/core/SystemTypes.h"

#include <string_view>

class QString;

namespace vcl {

// The one crossing of text between the class library and Qt: Strings hold bytes in the
// process's ANSI code page, Qt holds Unicode.

/** ANSI text as Qt shows it. */
QString qtText(std::string_view ansi);
/** Text from Qt in the ANSI code page; a character the code page lacks becomes '?'. */
String ansiText(const QString& text);

} // namespace vcl
