/*
 * Turns a failed condition into an EAssertionFailed that names the caller's file and line.
 */
#include "vcl/core/Assert.h"

#include "vcl/core/Exceptions.h"
#include "vcl/core/Format.h"
#include "vcl/core/RtlConsts.h"

#include <string_view>

void Assert(bool Condition, const String& Message, std::source_location where) {
    if (Condition) {
        return;
    }
    std::string_view file = where.file_name();
    const size_t slash = file.rfind('/');
    // Keeps what follows the last slash, so "src/ui/Main.cpp" reads "Main.cpp"; a name without one
    // stays whole.
    if (slash != std::string_view::npos) {
        file.remove_prefix(slash + 1);
    }
    const String text = Message.empty() ? String(SAssertionFailed) : Message;
    throw EAssertionFailed(Format(SAssertError, {text, file, static_cast<int>(where.line())}));
}
