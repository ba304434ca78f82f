#pragma once

// How the class library's fonts, colours and cursors look on Qt widgets (widget layer only).

#include "vcl/graphics/Colors.h"
#include "vcl/widgets/ControlTypes.h"

#include <QColor>
#include <QCursor>
#include <QImage>

class QWidget;
class TFont;
class TIcon;

namespace vcl::detail {

QColor qtColor(TColor color);
/** Gives the widget the font (pixel-exact, with the CJK fallback) and the colour as its
 *  background, base and button colour, with the font's colour as its text colour. */
void applyStyle(QWidget* widget, const TFont* font, TColor color);
/** The shape of a cursor: the system's shapes, or a slot of Screen->Cursors. */
QCursor qtCursor(TCursor cursor);
/** Shows the cursor over the widget; crDefault leaves the widget's own. */
void setWidgetCursor(QWidget* widget, TCursor cursor);
/** The picture of an icon or cursor, clear where its mask is set. */
QImage qtIconImage(const TIcon& icon);

} // namespace vcl::detail
