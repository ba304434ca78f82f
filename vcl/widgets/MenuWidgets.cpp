/*
 * Builds Qt menus from a TMenu's item tree and brings the user's choice back to the items. Popup
 * menus and the menu bar share one recursive filler; a popup's choice is returned to the caller,
 * while a bar's items are clicked straight from the Qt signal. Qt actions hold plain pointers to
 * the items, so an item must outlive the Qt menu built from it. Submenus are filled at once and
 * again each time they are about to show, after the item's action updates and click have run.
 */
#include "vcl/widgets/MenuWidgets.h"

#include "vcl/graphics/ImageList.h"
#include "vcl/widgets/Application.h"
#include "vcl/widgets/Control.h"
#include "vcl/widgets/ControlAdapter.h"
#include "vcl/widgets/GuiText.h"
#include "vcl/widgets/Menu.h"
#include "vcl/widgets/ShortCuts.h"
#include "vcl/widgets/SystemMetrics.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QProxyStyle>

#include <functional>

namespace vcl::detail {

namespace {

// An item without an image (index -1), an index past the list's end or a menu without images gives
// an empty icon, so callers need no check of their own.
QIcon iconOf(TMenu* menu, int index) {
    TCustomImageList* images = menu != nullptr ? menu->Images() : nullptr;
    if (images == nullptr || index < 0 || index >= images->Count()) {
        return QIcon();
    }
    const vcl::PixelSurface& pixels = images->imagePixels(index);
    const vcl::PixelSurface& mask = images->imageMask(index);
    QImage image(pixels.width(), pixels.height(), QImage::Format_ARGB32);
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            const TColorRef c = pixels.colorAt(x, y);
            // A nonzero mask pixel makes the image pixel fully transparent; where the mask is
            // smaller than the image, the pixels outside it stay opaque.
            const bool clear = mask.contains(x, y) && mask.pixel(x, y) != 0;
            image.setPixel(x, y, clear ? 0u : qRgba(GetRValue(c), GetGValue(c), GetBValue(c), 255));
        }
    }
    return QIcon(QPixmap::fromImage(image));
}

// Adds the visible items of `item` to the menu; `chosen` receives the item of a triggered
// action when `onChoose` is empty, else onChoose runs it.
void fillMenu(QMenu* qmenu, TMenuItem* item, TMenu* menu,
              const std::function<void(TMenuItem*)>& onChoose) {
    for (int i = 0; i < item->Count(); ++i) {
        TMenuItem* child = item->Items(i);
        if (!child->Visible()) {
            continue;
        }
        if (child->IsLine()) {
            qmenu->addSeparator();
            continue;
        }
        QString text = qtText(child->Caption());
        if (child->ShortCut() != scNone) {
            // Qt shows the text after a tab in the shortcut column. The action itself gets no
            // shortcut, so this is display only and the key does not trigger it through Qt.
            text += QLatin1Char('\t') + qtText(ShortCutToText(child->ShortCut()));
        }
        // Count includes hidden items, so an item whose items are all hidden still becomes a
        // submenu.
        if (child->Count() > 0) {
            QMenu* sub = qmenu->addMenu(iconOf(menu, child->ImageIndex()), text);
            sub->setEnabled(child->Enabled());
            // The lambda outlives this call, so it holds its own copy of onChoose. With sub as
            // context, the connection ends when the submenu is destroyed.
            QObject::connect(sub, &QMenu::aboutToShow, sub, [sub, child, menu, onChoose] {
                runGuarded(child, [&] {
                    child->InitiateActions();
                    child->Click();
                    // Cleared only after the updates and the click, so that captions, states or
                    // items they change are in the refilled menu.
                    sub->clear();
                    fillMenu(sub, child, menu, onChoose);
                });
            });
            fillMenu(sub, child, menu, onChoose);
            continue;
        }
        QAction* action = qmenu->addAction(iconOf(menu, child->ImageIndex()), text);
        action->setEnabled(child->Enabled());
        if (child->Checked()) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        if (child->Default()) {
            QFont font = action->font();
            font.setBold(true);
            action->setFont(font);
        }
        // Carries the item through Qt: execPopupMenu reads this pointer back from the action that
        // was triggered.
        action->setData(QVariant::fromValue(static_cast<void*>(child)));
        QObject::connect(action, &QAction::hovered, action, [child] {
            runGuarded(child, [&] { Application->SetHint(GetLongHint(child->Hint())); });
        });
        if (onChoose) {
            QObject::connect(action, &QAction::triggered, action,
                             [child, onChoose] { onChoose(child); });
        }
    }
}

// The bar's items fill its height: a style's own margins around a tall font would make them
// higher than the bar, and the bar would hide them all behind its overflow button.
class MenuBarStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        switch (metric) {
        case PM_MenuBarPanelWidth:
        case PM_MenuBarVMargin:
        case PM_MenuBarHMargin:
        case PM_MenuBarItemSpacing:
            return 0;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        // The width grows by the margin in total, so a caption 40 wide gets an item 52 wide; the
        // height passed in is dropped for the system's. Empty sizes are left to the base style.
        if (type == CT_MenuBarItem && !size.isEmpty()) {
            return QSize(size.width() + itemMargin, GetSystemMetrics(SM_CYMENU));
        }
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }

private:
    // The room left and right of a caption, as the system's menu bar leaves it.
    static constexpr int itemMargin = 12;
};

} // namespace

QMenuBar* createMenuBar(QWidget* Parent) {
    auto* bar = new QMenuBar(Parent);
    auto* style = new MenuBarStyle;
    // QWidget::setStyle does not take ownership, so the bar is made the style's parent to delete
    // it.
    style->setParent(bar);
    bar->setStyle(style);
    return bar;
}

TMenuItem* execPopupMenu(TPopupMenu* Menu, TPoint Point) {
    QMenu qmenu;
    // The empty onChoose connects no click at any depth: the choice is only returned, and running
    // the item is left to the caller.
    fillMenu(&qmenu, Menu->Items(), Menu, {});
    QAction* chosen = qmenu.exec(QPoint(Point.X, Point.Y));
    if (chosen == nullptr) {
        return nullptr;
    }
    // The action belongs to the local menu or one of its submenus, so its data has to be read
    // before returning.
    return static_cast<TMenuItem*>(chosen->data().value<void*>());
}

void fillMenuBar(QMenuBar* Bar, TMenu* Menu) {
    // Starting from an empty bar lets the same bar be filled again after the menu changes.
    Bar->clear();
    TMenuItem* root = Menu->Items();
    const auto click = [](TMenuItem* item) { runGuarded(item, [&] { item->Click(); }); };
    for (int i = 0; i < root->Count(); ++i) {
        TMenuItem* top = root->Items(i);
        if (!top->Visible() || top->IsLine()) {
            continue;
        }
        // An item without items of its own is clicked directly from the bar.
        if (top->Count() == 0) {
            QAction* action = Bar->addAction(qtText(top->Caption()));
            action->setEnabled(top->Enabled());
            QObject::connect(action, &QAction::triggered, action, [top, click] { click(top); });
            continue;
        }
        QMenu* sub = Bar->addMenu(qtText(top->Caption()));
        sub->setEnabled(top->Enabled());
        QObject::connect(sub, &QMenu::aboutToShow, sub, [sub, top, Menu, click] {
            runGuarded(top, [&] {
                top->InitiateActions();
                top->Click();
                sub->clear();
                fillMenu(sub, top, Menu, click);
            });
        });
        fillMenu(sub, top, Menu, click);
    }
}

} // namespace vcl::detail
