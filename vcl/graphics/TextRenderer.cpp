/*
 * Measures and draws ANSI text through Qt fonts onto a PixelSurface. Each call builds its QFont
 * afresh from the FontSpec, so no state is kept between calls. For drawing, the text is cut into
 * placed pieces, painted by QPainter into a temporary mask that covers just the visible part, and
 * then copied to the surface pixel by pixel in one solid colour.
 */
#include "vcl/graphics/TextRenderer.h"

#include "vcl/core/AnsiText.h"
#include "vcl/graphics/FontMapping.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace vcl {
namespace {

void requireGui() {
    if (qGuiApp == nullptr) {
        throw std::logic_error("text needs the Qt GUI application");
    }
}

QString qtText(std::string_view ansi) {
    return QString::fromStdString(utf8FromAnsi(ansi));
}

QFont qtFontOf(const FontSpec& font) {
    return qtFont(font.name, font.height, font.style);
}

// One character to draw at an offset from the start of the text.
struct PlacedText {
    int offset;
    // A single character when spacing is given, otherwise the whole text.
    QString text;
};

} // namespace

FontMetrics fontMetrics(const FontSpec& font) {
    requireGui();
    const QFontMetrics metrics(qtFontOf(font));
    return {metrics.ascent(), metrics.descent(), metrics.height(), metrics.averageCharWidth(),
            metrics.maxWidth()};
}

platform::TextExtent textExtent(const FontSpec& font, std::string_view ansi) {
    requireGui();
    const QFontMetrics metrics(qtFontOf(font));
    // Empty text has width 0 but still the full line height.
    return {metrics.horizontalAdvance(qtText(ansi)), metrics.height()};
}

void drawGlyphs(PixelSurface& surface, const raster::Box& clip, const FontSpec& font, int x, int y,
                std::string_view ansi, std::span<const int> spacing, TColorRef color) {
    requireGui();
    const raster::Box area = clip.intersected({0, 0, surface.width(), surface.height()});
    if (ansi.empty() || area.empty()) {
        return;
    }
    const QFont qfont = qtFontOf(font);
    const QFontMetrics metrics(qfont);

    std::vector<PlacedText> pieces;
    int width = 0;
    if (spacing.empty()) {
        pieces.push_back({0, qtText(ansi)});
        width = metrics.horizontalAdvance(pieces.back().text);
    } else {
        int offset = 0;
        for (size_t at = 0; at < ansi.size();) {
            const size_t next = nextCharIndex(ansi, at);
            pieces.push_back({offset, qtText(ansi.substr(at, next - at))});
            width = std::max(width, offset + metrics.horizontalAdvance(pieces.back().text));
            for (size_t i = at; i < next; ++i) {
                // Spacing counts bytes, not characters: with spacing 6, 5, 5 and a one-byte
                // character followed by a two-byte one, the offsets are 0 and 6, and the text ends
                // at 16. Bytes past the end of the span add nothing.
                offset += i < spacing.size() ? spacing[i] : 0;
            }
            at = next;
        }
        // The width serves to bound the mask, so it takes the furthest point reached by either a
        // glyph's advance or the spacing.
        width = std::max(width, offset);
    }

    // Glyphs may reach beyond their advance (italics, overhangs): leave room on every side.
    const int margin = metrics.height();
    const raster::Box reach{x - margin, y - margin, x + width + margin,
                            y + metrics.height() + margin};
    // Cutting to the visible area bounds the mask by the surface, however long the text is.
    const raster::Box target = reach.intersected(area);
    if (target.empty()) {
        return;
    }
    QImage mask(target.width(), target.height(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it has to be cleared before painting.
    mask.fill(Qt::transparent);
    {
        QPainter painter(&mask);
        painter.setFont(qfont);
        painter.setPen(Qt::white);
        for (const PlacedText& piece : pieces) {
            // Qt places text by its baseline, hence the ascent. With y 20, ascent 12 and
            // target.top 4, the baseline lies at mask row 28.
            painter.drawText(
                QPointF(x + piece.offset - target.left, y + metrics.ascent() - target.top),
                piece.text);
        }
    }
    const uint32_t value = surface.valueOf(color);
    for (int row = 0; row < target.height(); ++row) {
        const auto* line = reinterpret_cast<const QRgb*>(mask.constScanLine(row));
        for (int column = 0; column < target.width(); ++column) {
            // Coverage of at least half (128 of 255) counts as a glyph pixel, which turns smoothed
            // edges into hard ones. The white of the pen is never read, only its alpha.
            if (qAlpha(line[column]) >= 128) {
                surface.setPixel(target.left + column, target.top + row, value);
            }
        }
    }
}

} // namespace vcl
