/*
 * Chooses the installed face for a font name and builds a Qt font of the wanted pixel size from
 * it. qtFont gets the face from faceForFontName, sets style and rendering options, and sets the
 * size last. A cell height has no direct counterpart in QFont, so pixelSizeForCell searches for a
 * fitting size by measuring. Its results are kept in a map shared by all callers under a mutex.
 */
#include "vcl/graphics/FontMapping.h"

#include "vcl/core/AnsiText.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

#include <map>
#include <mutex>
#include <tuple>

namespace vcl {
namespace {

struct FaceAlias {
    const char* name; // UTF-8
    const char* face;
};

// The fonts the programs name, by what they look like.
constexpr FaceAlias FaceAliases[] = {
    {"Verdana", SansFace},
    {"Tahoma", SansFace},
    {"Arial", SansFace},
    {"MS Sans Serif", SansFace},
    {"Microsoft Sans Serif", SansFace},
    {"MS Shell Dlg", SansFace},
    {"MS Shell Dlg 2", SansFace},
    {"System", SansFace},
    {"MS UI Gothic", SansFace},
    {"MS PGothic", SansFace},
    {"MS Gothic", SansFace},
    {"SimSun", SansFace},
    {"NSimSun", SansFace},
    {"宋体", SansFace},
    {"新宋体", SansFace},
    {"黑体", SansFace},
    {"微软雅黑", SansFace},
    {"Microsoft YaHei", SansFace},
    {"MingLiU", SansFace},
    {"PMingLiU", SansFace},
    {"細明體", SansFace},
    {"新細明體", SansFace},
    {"MS Serif", SerifFace},
    {"Times New Roman", SerifFace},
    {"Courier New", MonospaceFace},
    {"Courier", MonospaceFace},
    {"Fixedsys", MonospaceFace},
    {"Terminal", MonospaceFace},
};

constexpr int DefaultPixelHeight = 13;

// Pixel sizes whose ascent plus descent best fills a cell height, per face and height.
int pixelSizeForCell(const QFont& probe, int cellHeight) {
    static std::mutex lock;
    static std::map<std::tuple<QString, int, bool, bool>, int> known;
    // The key holds what the measurement is taken to depend on; a new setting in qtFont that
    // alters the font's height has to be added here.
    const auto key = std::make_tuple(probe.family(), cellHeight, probe.bold(), probe.italic());
    std::lock_guard<std::mutex> guard(lock);
    if (const auto found = known.find(key); found != known.end()) {
        return found->second;
    }
    const auto cellAt = [&](int pixels) {
        QFont font = probe;
        font.setPixelSize(pixels);
        return QFontMetrics(font).height();
    };
    // The first guess scales a measurement at 100 pixels: if that cell is 117 high, a height of 16
    // gives 1600 / 117 = 13. The inner max prevents a division by zero, the outer one a size of 0.
    int size = std::max(1, cellHeight * 100 / std::max(1, cellAt(100)));
    // Rounding and hinting keep heights from scaling exactly, so the guess is corrected by
    // measuring. The size stops at 1 even if that cell is still too high.
    while (size > 1 && cellAt(size) > cellHeight) {
        --size;
    }
    // Growing while the next size still fits also corrects a guess that was too small.
    while (cellAt(size + 1) <= cellHeight) {
        ++size;
    }
    known.emplace(key, size);
    return size;
}

} // namespace

QString faceForFontName(std::string_view ansiName) {
    // The ANSI bytes are decoded first so that names such as 宋体 can match the UTF-8 table.
    const QString name = QString::fromStdString(utf8FromAnsi(ansiName)).trimmed();
    // Aliases go before installed families, so "Arial" gives the sans face even where Arial is
    // installed.
    for (const FaceAlias& alias : FaceAliases) {
        if (name.compare(QString::fromUtf8(alias.name), Qt::CaseInsensitive) == 0) {
            return QString::fromUtf8(alias.face);
        }
    }
    if (!name.isEmpty()) {
        for (const QString& family : QFontDatabase::families()) {
            if (family.compare(name, Qt::CaseInsensitive) == 0) {
                return family;
            }
        }
    }
    return QString::fromUtf8(SansFace);
}

QFont qtFont(std::string_view ansiName, int height, TFontStyles style) {
    QFont font;
    font.setFamilies({faceForFontName(ansiName), QString::fromUtf8(CjkFallbackFace)});
    font.setBold(style.Contains(fsBold));
    font.setItalic(style.Contains(fsItalic));
    font.setUnderline(style.Contains(fsUnderline));
    font.setStrikeOut(style.Contains(fsStrikeOut));
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setKerning(false);
    if (height < 0) {
        font.setPixelSize(-height);
    } else if (height > 0) {
        // The font is measured as set up so far, so the families, bold and italic must be set
        // before this call.
        font.setPixelSize(pixelSizeForCell(font, height));
    } else {
        font.setPixelSize(DefaultPixelHeight);
    }
    return font;
}

} // namespace vcl
