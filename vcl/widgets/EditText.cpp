/*
 * Converts between Qt positions and byte offsets by encoding text in the ANSI code page and
 * counting, and limits input by the same count.
 */
#include "vcl/widgets/EditText.h"

#include "vcl/widgets/GuiText.h"

namespace vcl::detail {

int byteOffset(const QString& text, int chars) {
    return static_cast<int>(ansiText(text.left(chars)).size());
}

// An offset inside a character rounds up past it; one beyond the end gives the text's size.
int charOffset(const QString& text, int bytes) {
    int total = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (total >= bytes) {
            return i;
        }
        const int width = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        total += static_cast<int>(ansiText(text.mid(i, width)).size());
        i += width - 1;
    }
    return static_cast<int>(text.size());
}

QValidator::State ByteLimitValidator::validate(QString& input, int&) const {
    if (limit <= 0 || static_cast<int>(ansiText(input).size()) <= limit) {
        return Acceptable;
    }
    return Invalid;
}

} // namespace vcl::detail
