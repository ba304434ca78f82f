#pragma once

// Menus as Qt shows them (widget layer only).

#include "vcl/core/PointsAndRects.h"

class QMenu;
class QMenuBar;
class QWidget;
class TMenuItem;
class TPopupMenu;
class TMenu;

namespace vcl::detail {

/** Shows the popup menu at a screen point and waits; answers the chosen item or nil. */
TMenuItem* execPopupMenu(TPopupMenu* Menu, TPoint Point);
/** Fills a menu bar with a menu's visible items; choosing an item clicks it. */
void fillMenuBar(QMenuBar* Bar, TMenu* Menu);

} // namespace vcl::detail
