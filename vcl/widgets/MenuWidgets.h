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
/**
 * A form's menu bar: as high as the system's menu bar (SM_CYMENU), whatever the font, with its
 * items side by side in it, each as wide as its caption and a margin.
 */
QMenuBar* createMenuBar(QWidget* Parent);
/** Fills a menu bar with a menu's visible items; choosing an item clicks it. */
void fillMenuBar(QMenuBar* Bar, TMenu* Menu);

} // namespace vcl::detail
