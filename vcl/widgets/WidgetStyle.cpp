/*
 * Translates the library's colours, fonts, cursors and icons into their Qt counterparts and puts
 * them on widgets. Colours pass through qtColor, which resolves system colours to plain RGB before
 * Qt sees them. The functions keep no state of their own; cursor shapes beyond the built-in ones
 * come from Screen.
 */
#include "vcl/widgets/WidgetStyle.h"

#include "vcl/graphics/FontMapping.h"
#include "vcl/graphics/GraphicsObjects.h"
#include "vcl/graphics/Icon.h"
#include "vcl/widgets/Screen.h"

#include <QPalette>
#include <QWidget>

namespace vcl::detail {

QColor qtColor(TColor color) {
    const TColorRef rgb = ColorToRGB(color);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

// A null font leaves both the widget's font and its text colours as they are; the background and
// highlight colours are set either way.
void applyStyle(QWidget* widget, const TFont* font, TColor color) {
    if (font != nullptr) {
        widget->setFont(vcl::qtFont(font->Name(), font->Height(), font->Style()));
    }
    // Starting from the widget's present palette lets the roles not set below keep their colours.
    QPalette palette = widget->palette();
    const QColor background = qtColor(color);
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Button, background);
    if (font != nullptr) {
        const QColor text = qtColor(font->Color());
        palette.setColor(QPalette::WindowText, text);
        palette.setColor(QPalette::Text, text);
        palette.setColor(QPalette::ButtonText, text);
    }
    palette.setColor(QPalette::Highlight, qtColor(clHighlight));
    palette.setColor(QPalette::HighlightedText, qtColor(clHighlightText));
    widget->setPalette(palette);
}

QCursor qtCursor(TCursor cursor) {
    switch (cursor) {
    case crNone:
        return QCursor(Qt::BlankCursor);
    case crCross:
        return QCursor(Qt::CrossCursor);
    case crIBeam:
        return QCursor(Qt::IBeamCursor);
    case crSizeNESW:
        return QCursor(Qt::SizeBDiagCursor);
    case crSizeNS:
        return QCursor(Qt::SizeVerCursor);
    case crSizeNWSE:
        return QCursor(Qt::SizeFDiagCursor);
    case crSizeWE:
        return QCursor(Qt::SizeHorCursor);
    case crUpArrow:
        return QCursor(Qt::UpArrowCursor);
    case crHourGlass:
    case crSQLWait:
        return QCursor(Qt::WaitCursor);
    case crDrag:
        return QCursor(Qt::DragMoveCursor);
    case crMultiDrag:
        return QCursor(Qt::DragCopyCursor);
    case crNoDrop:
    case crNo:
        return QCursor(Qt::ForbiddenCursor);
    case crHSplit:
        return QCursor(Qt::SplitHCursor);
    case crVSplit:
        return QCursor(Qt::SplitVCursor);
    case crAppStart:
        return QCursor(Qt::BusyCursor);
    case crHelp:
        return QCursor(Qt::WhatsThisCursor);
    case crHandPoint:
        return QCursor(Qt::PointingHandCursor);
    case crSizeAll:
        return QCursor(Qt::SizeAllCursor);
    default:
        // Just positive numbers are looked up on Screen. A number with no cursor there falls
        // through to the arrow.
        if (cursor > 0) {
            if (const QCursor* custom = Screen->customCursor(cursor)) {
                return *custom;
            }
        }
        return QCursor(Qt::ArrowCursor);
    }
}

void setWidgetCursor(QWidget* widget, TCursor cursor) {
    if (cursor == crDefault) {
        // unsetCursor makes Qt show the parent widget's cursor, whereas setting
        // qtCursor(crDefault) would pin a shape on this widget.
        widget->unsetCursor();
    } else {
        widget->setCursor(qtCursor(cursor));
    }
}

QImage qtIconImage(const TIcon& icon) {
    const vcl::PixelSurface& image = icon.image();
    const vcl::PixelSurface& mask = icon.mask();
    QImage picture(image.width(), image.height(), QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const TColorRef c = image.colorAt(x, y);
            // An icon with no mask is opaque throughout, and so is any pixel that lies outside a
            // smaller mask.
            const bool transparent = !mask.empty() && mask.contains(x, y) && mask.pixel(x, y) != 0;
            picture.setPixel(
                x, y, transparent ? 0u : qRgba(GetRValue(c), GetGValue(c), GetBValue(c), 255));
        }
    }
    return picture;
}

} // namespace vcl::detail
