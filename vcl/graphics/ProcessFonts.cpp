/*
 * Passes font bytes to Qt's application font database and answers its id plus one, since id 0 is
 * valid but 0 means failure here.
 */
#include "vcl/graphics/ProcessFonts.h"

#include <QByteArray>
#include <QFontDatabase>

namespace vcl {

uintptr_t installProcessFont(const uint8_t* data, size_t size) {
    if (data == nullptr || size == 0) {
        return 0;
    }
    const int id = QFontDatabase::addApplicationFontFromData(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return id < 0 ? 0 : static_cast<uintptr_t>(id) + 1;
}

} // namespace vcl
