/*
 * Puts data on the Qt clipboard and reads it back, as text or as numbered private formats carried
 * under their own MIME types. The setters all build one ClipboardContents and go through
 * setClipboardContents, so each replaces everything there. Readers return copies, or nothing when
 * the format is absent.
 */
#include "platform/gui/Clipboard.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>

#include <stdexcept>

namespace platform {
namespace {

QClipboard& systemClipboard() {
    // The cast also yields null when there is no application, or only a non-GUI one.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        throw std::logic_error("the clipboard needs a running Qt GUI application");
    }
    return *QGuiApplication::clipboard();
}

QString mimeType(int format) {
    return QString::fromStdString(clipboardMimeType(format));
}

} // namespace

// Format 7 becomes "application/x-questloom-7".
std::string clipboardMimeType(int format) {
    if (format == ClipboardTextFormat) {
        return "text/plain";
    }
    return "application/x-questloom-" + std::to_string(format);
}

void setClipboardContents(const ClipboardContents& contents) {
    // Fetched first, so a missing application throws before the QMimeData is allocated.
    QClipboard& clipboard = systemClipboard();
    auto* data = new QMimeData;
    for (const auto& [format, bytes] : contents.formats) {
        if (format == ClipboardTextFormat) {
            data->setText(QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())));
        } else {
            data->setData(mimeType(format),
                          QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
        }
    }
    // Set after the formats, so this text wins over an entry under ClipboardTextFormat.
    if (contents.text) {
        data->setText(QString::fromUtf8(contents.text->data(),
                                        static_cast<qsizetype>(contents.text->size())));
    }
    clipboard.setMimeData(data); // the clipboard takes ownership
}

// With ClipboardTextFormat the bytes are taken as UTF-8 text.
void setClipboardData(int format, std::string_view bytes) {
    ClipboardContents contents;
    contents.formats.emplace(format, std::string(bytes));
    setClipboardContents(contents);
}

void setClipboardText(std::string_view utf8) {
    ClipboardContents contents;
    contents.text = std::string(utf8);
    setClipboardContents(contents);
}

void clearClipboard() {
    systemClipboard().clear();
}

bool clipboardHasFormat(int format) {
    const QMimeData* data = systemClipboard().mimeData();
    if (data == nullptr) {
        return false;
    }
    if (format == ClipboardTextFormat) {
        return data->hasText();
    }
    return data->hasFormat(mimeType(format));
}

std::optional<std::string> clipboardData(int format) {
    if (format == ClipboardTextFormat) {
        return clipboardText();
    }
    const QMimeData* data = systemClipboard().mimeData();
    if (data == nullptr || !data->hasFormat(mimeType(format))) {
        return std::nullopt;
    }
    const QByteArray bytes = data->data(mimeType(format));
    // Built from pointer and size, so zero bytes inside the data survive.
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

std::optional<std::string> clipboardText() {
    const QMimeData* data = systemClipboard().mimeData();
    // Empty text that is present gives an empty string, not nullopt.
    if (data == nullptr || !data->hasText()) {
        return std::nullopt;
    }
    return data->text().toStdString();
}

} // namespace platform
