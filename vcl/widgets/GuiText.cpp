/*
 * Converts text between ANSI Strings and QString, with UTF-8 as the step between.
 */
#include "vcl/widgets/GuiText.h"

#include "vcl/core/AnsiText.h"

#include <QString>

namespace vcl {

QString qtText(std::string_view ansi) {
    return QString::fromStdString(utf8FromAnsi(ansi));
}

String ansiText(const QString& text) {
    return ansiFromUtf8(text.toStdString());
}

} // namespace vcl
