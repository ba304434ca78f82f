/*
 * Carries out Win32 window, atom and hook calls on top of Qt widgets and the class library's
 * controls. An HWND here is the address of a QWidget: where it matters, a function asks
 * FindControl whether a control owns the widget and goes through that control or form, and
 * otherwise acts on the widget itself. Top-level forms are measured and moved by their own bounds,
 * which include the frame they draw. Atoms and hooks each live in one table for the process, made
 * at first use. The hook chain listens as an event filter on the application.
 */
#include "vcl/widgets/WindowFunctions.h"

#include "vcl/core/StringRoutines.h"
#include "vcl/graphics/Icon.h"
#include "vcl/widgets/ControlAdapter.h"
#include "vcl/widgets/FileDialogForm.h"
#include "vcl/widgets/Form.h"
#include "vcl/widgets/GuiText.h"
#include "vcl/widgets/WidgetStyle.h"
#include "vcl/widgets/WindowPaint.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <charconv>
#include <map>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

// The cast checks nothing, so the handle must be that of a living widget before the result is
// followed.
QWidget* widgetOf(HWND window) {
    return reinterpret_cast<QWidget*>(window);
}

HWND handleOf(QWidget* widget) {
    return reinterpret_cast<HWND>(widget);
}

TCustomForm* formOf(HWND window) {
    return dynamic_cast<TCustomForm*>(FindControl(window));
}

QRect qtRect(const TRect& rect) {
    return QRect(rect.Left, rect.Top, rect.Width(), rect.Height());
}

// Normal bounds that lie on no screen, moved onto the primary screen's work area.
TRect onSomeScreen(const TRect& rect) {
    const QRect wanted = qtRect(rect);
    const auto screens = QGuiApplication::screens();
    if (screens.isEmpty() || std::any_of(screens.begin(), screens.end(), [&](QScreen* screen) {
            return screen->geometry().intersects(wanted);
        })) {
        return rect;
    }
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The size is cut to the work area first, which keeps the upper limit of each clamp from
    // falling below the lower. On a 1920 by 1040 area at 0, 0, a window of 800 by 600 saved at
    // 2500, 100 goes to 1120, 100.
    const int width = std::min(rect.Width(), area.width());
    const int height = std::min(rect.Height(), area.height());
    const int left = std::clamp(rect.Left, area.left(), area.left() + area.width() - width);
    const int top = std::clamp(rect.Top, area.top(), area.top() + area.height() - height);
    return Bounds(left, top, width, height);
}

} // namespace

bool GetWindowPlacement(HWND Window, TWindowPlacement* Placement) {
    TCustomForm* form = formOf(Window);
    if (form == nullptr || Placement == nullptr) {
        return false;
    }
    *Placement = TWindowPlacement{};
    Placement->ptMinPosition = Point(-1, -1);
    Placement->ptMaxPosition = Point(-1, -1);
    Placement->rcNormalPosition = form->BoundsRect();
    QWidget* widget = form->widget();
    Qt::WindowStates state = Qt::WindowNoState;
    // A form that is no top-level window, or has no widget yet, has no window state in Qt, so its
    // WindowState property answers instead.
    if (widget != nullptr && widget->isWindow()) {
        state = widget->windowState();
    } else if (form->WindowState() == wsMaximized) {
        state = Qt::WindowMaximized;
    } else if (form->WindowState() == wsMinimized) {
        state = Qt::WindowMinimized;
    }
    Placement->showCmd = state & Qt::WindowMinimized   ? SW_SHOWMINIMIZED
                         : state & Qt::WindowMaximized ? SW_SHOWMAXIMIZED
                                                       : SW_SHOWNORMAL;
    if (widget != nullptr && widget->isWindow() && state != Qt::WindowNoState &&
        widget->normalGeometry().isValid()) {
        // The outer bounds are the window's geometry grown by the frame the form draws.
        const TRect bounds = form->BoundsRect();
        const QRect shown = widget->geometry();
        const QRect normal = widget->normalGeometry();
        // Qt's normal geometry leaves out the frame, so the frame's share is taken from the
        // present bounds: a normal left of 100, with bounds at -4 and the widget at 0, gives 96.
        // QRect::right() is the last pixel inside, hence the + 1 for an exclusive edge.
        Placement->rcNormalPosition = Rect(
            normal.left() + bounds.Left - shown.left(), normal.top() + bounds.Top - shown.top(),
            normal.right() + 1 + bounds.Right - (shown.right() + 1),
            normal.bottom() + 1 + bounds.Bottom - (shown.bottom() + 1));
    }
    return true;
}

// The caller must have filled in length, or the call fails; the minimized and maximized points are
// not used.
bool SetWindowPlacement(HWND Window, const TWindowPlacement* Placement) {
    TCustomForm* form = formOf(Window);
    if (form == nullptr || Placement == nullptr || Placement->length != sizeof(TWindowPlacement)) {
        return false;
    }
    const TWindowState before = form->WindowState();
    const TRect normal = onSomeScreen(Placement->rcNormalPosition);
    // The bounds are set while the form is in its normal state, so that they become the ones it
    // returns to; only then is the wanted state applied.
    if (before != wsNormal) {
        form->SetWindowState(wsNormal);
    }
    form->SetBounds(normal.Left, normal.Top, normal.Width(), normal.Height());
    switch (Placement->showCmd) {
    case SW_HIDE:
        if (before != wsNormal) {
            form->SetWindowState(before);
        }
        return true;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        form->SetWindowState(wsMinimized);
        break;
    case SW_SHOWMAXIMIZED:
        form->SetWindowState(wsMaximized);
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        break;
    default:
        if (before != wsNormal) {
            form->SetWindowState(before);
        }
        break;
    }
    form->Show();
    return true;
}

// A control reports the class name from its creation parameters, any other QDialog the common
// dialog class, and the rest their Qt class name.
String GetClassName(HWND Window) {
    if (Window == nullptr) {
        return String();
    }
    if (TWinControl* control = FindControl(Window)) {
        return control->windowParams().WinClassName;
    }
    QWidget* widget = widgetOf(Window);
    if (qobject_cast<QDialog*>(widget) != nullptr) {
        return DialogWindowClass;
    }
    return widget->metaObject()->className();
}

bool IsWindowVisible(HWND Window) {
    if (Window == nullptr) {
        return false;
    }
    QWidget* widget = widgetOf(Window);
    if (!widget->isVisible()) {
        return false;
    }
    // A window about to show is marked visible before the window system shows it.
    const QWindow* native = widget->isWindow() ? widget->windowHandle() : nullptr;
    return !widget->isWindow() || (native != nullptr && native->isExposed());
}

HWND GetParent(HWND Window) {
    if (Window == nullptr) {
        return nullptr;
    }
    QWidget* widget = widgetOf(Window);
    // A file dialog names its owner form as the parent, or null while that form has no handle.
    if (auto* fileDialog = dynamic_cast<TFileDialogForm*>(FindControl(Window))) {
        TCustomForm* owner = fileDialog->ownerForm();
        return owner != nullptr && owner->HandleAllocated() ? owner->Handle() : nullptr;
    }
    QWidget* parent = widget->parentWidget();
    if (parent == nullptr) {
        return nullptr;
    }
    // A top-level widget's Qt parent may be a control deep inside a form, so the window around
    // that parent is returned; a child gets its direct parent.
    return handleOf(widget->isWindow() ? parent->window() : parent);
}

bool GetWindowRect(HWND Window, TRect& Rect) {
    if (Window == nullptr) {
        return false;
    }
    QWidget* widget = widgetOf(Window);
    if (TCustomForm* form = formOf(Window); form != nullptr && widget->isWindow()) {
        Rect = form->BoundsRect();
        return true;
    }
    const QRect area = widget->isWindow()
                           ? widget->frameGeometry()
                           : QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    Rect = Bounds(area.x(), area.y(), area.width(), area.height());
    return true;
}

bool SetWindowPos(HWND Window, HWND, int X, int Y, int Width, int Height, unsigned Flags) {
    if (Window == nullptr) {
        return false;
    }
    QWidget* widget = widgetOf(Window);
    if (TCustomForm* form = formOf(Window); form != nullptr && widget->isWindow()) {
        const TRect bounds = form->BoundsRect();
        form->SetBounds((Flags & SWP_NOMOVE) ? bounds.Left : X,
                        (Flags & SWP_NOMOVE) ? bounds.Top : Y,
                        (Flags & SWP_NOSIZE) ? bounds.Width() : Width,
                        (Flags & SWP_NOSIZE) ? bounds.Height() : Height);
        return true;
    }
    if (!(Flags & SWP_NOSIZE)) {
        // resize sets the size inside the frame: with a frame 16 wider than the widget, a Width of
        // 816 resizes it to 800. For a child both widths are the same and nothing is taken off.
        const QRect frame = widget->isWindow() ? widget->frameGeometry() : widget->geometry();
        widget->resize(Width - (frame.width() - widget->width()),
                       Height - (frame.height() - widget->height()));
    }
    if (!(Flags & SWP_NOMOVE)) {
        widget->move(widget->isWindow() || widget->parentWidget() == nullptr
                         ? QPoint(X, Y)
                         : widget->parentWidget()->mapFromGlobal(QPoint(X, Y)));
    }
    return true;
}

bool IsWindow(HWND Window) {
    // Looks the address up among the living widgets without following it, so the handle of a
    // destroyed window gives false unless a new widget has taken the same address.
    return Window != nullptr && QApplication::allWidgets().contains(widgetOf(Window));
}

String GetWindowText(HWND Window) {
    if (Window == nullptr) {
        return String();
    }
    if (TWinControl* control = FindControl(Window)) {
        return control->Text();
    }
    return vcl::ansiText(widgetOf(Window)->windowTitle());
}

bool SetWindowText(HWND Window, const String& Text) {
    if (Window == nullptr) {
        return false;
    }
    if (TWinControl* control = FindControl(Window)) {
        control->SetText(Text);
    } else {
        widgetOf(Window)->setWindowTitle(vcl::qtText(Text));
    }
    return true;
}

namespace {

// Child windows in the class library's order, each before its own; false when Visit stopped.
template <class Visit>
bool visitChildWindows(HWND parent, const Visit& visit) {
    // A control's children come from its Controls list, so plain Qt widgets inside it, such as its
    // window scroll bars, are not visited. A child without a handle is passed over with all
    // beneath it.
    if (TWinControl* control = FindControl(parent)) {
        for (int i = 0; i < control->ControlCount(); ++i) {
            auto* child = dynamic_cast<TWinControl*>(control->Controls(i));
            if (child == nullptr || !child->HandleAllocated()) {
                continue;
            }
            if (!visit(child->Handle()) || !visitChildWindows(child->Handle(), visit)) {
                return false;
            }
        }
        return true;
    }
    for (QObject* object : widgetOf(parent)->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child == nullptr || child->isWindow()) {
            continue;
        }
        if (!visit(handleOf(child)) || !visitChildWindows(handleOf(child), visit)) {
            return false;
        }
    }
    return true;
}

} // namespace

// The control's Tag serves as the dialog item's number, and the search goes down through all
// levels. If several controls share it, the first in visiting order wins.
HWND GetDlgItem(HWND Dialog, int Id) {
    if (Dialog == nullptr || FindControl(Dialog) == nullptr) {
        return nullptr;
    }
    HWND found = nullptr;
    visitChildWindows(Dialog, [&](HWND window) {
        TWinControl* control = FindControl(window);
        if (control != nullptr && control->Tag() == Id) {
            found = window;
        }
        return found == nullptr;
    });
    return found;
}

void EnumChildWindows(HWND Parent, TEnumWindowsProc Proc, LPARAM Data) {
    if (Proc == nullptr) {
        return;
    }
    if (Parent != nullptr) {
        visitChildWindows(Parent, [&](HWND window) { return Proc(window, Data); });
        return;
    }
    if (QCoreApplication::instance() == nullptr) {
        return;
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!Proc(handleOf(window), Data)) {
            return;
        }
    }
}

Cardinal GetWindowProcessId(HWND Window) {
    return Window != nullptr ? static_cast<Cardinal>(getpid()) : 0;
}

bool MoveWindow(HWND Window, int X, int Y, int Width, int Height, bool Repaint) {
    if (!SetWindowPos(Window, nullptr, X, Y, Width, Height, SWP_NOZORDER | SWP_NOACTIVATE)) {
        return false;
    }
    return !Repaint || RedrawWindow(Window, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

bool RedrawWindow(HWND Window, const TRect* Update, unsigned Flags) {
    if (Window == nullptr) {
        return false;
    }
    TWinControl* control = FindControl(Window);
    if (control == nullptr) {
        QWidget* widget = widgetOf(Window);
        const QRect area = Update != nullptr
                               ? QRect(Update->Left, Update->Top, Update->Width(), Update->Height())
                               : widget->rect();
        if (Flags & RDW_INVALIDATE) {
            widget->update(area);
        }
        if (Flags & RDW_UPDATENOW) {
            widget->repaint(area);
        }
        return true;
    }
    // The window and its children are invalidated before any of them is updated, so the immediate
    // paint finds all areas marked. Update limits only this window; children are invalidated
    // whole.
    if (Flags & RDW_INVALIDATE) {
        InvalidateRect(Window, Update, (Flags & RDW_ERASE) != 0);
        if (Flags & RDW_ALLCHILDREN) {
            visitChildWindows(Window, [&](HWND child) {
                InvalidateRect(child, nullptr, (Flags & RDW_ERASE) != 0);
                return true;
            });
        }
    }
    if (Flags & RDW_UPDATENOW) {
        UpdateWindow(Window);
        if (Flags & RDW_ALLCHILDREN) {
            visitChildWindows(Window, [](HWND child) { return UpdateWindow(child); });
        }
    }
    return true;
}

bool SetWindowIcons(HWND Window, const TIcon* Big, const TIcon* Small) {
    if (Window == nullptr) {
        return false;
    }
    // Qt chooses between an icon's pictures by size, so both go into one icon. With neither given,
    // the icon stays empty and replaces the one set before.
    QIcon icon;
    for (const TIcon* picture : {Big, Small}) {
        if (picture != nullptr && !picture->Empty()) {
            icon.addPixmap(QPixmap::fromImage(vcl::detail::qtIconImage(*picture)));
        }
    }
    widgetOf(Window)->setWindowIcon(icon);
    return true;
}

// Atoms.

namespace {

constexpr size_t MaxAtomNameLength = 255;

struct AtomName {
    String name;
    int references = 0;
};

std::map<ATOM, AtomName>& atomTable() {
    static std::map<ATOM, AtomName> atoms;
    return atoms;
}

// The integer atom "#n" names, 0 when the name is none; -1 for a name that is no number.
int integerAtomOf(const String& name) {
    if (name.size() < 2 || name[0] != '#') {
        return -1;
    }
    unsigned value = 0;
    const char* end = name.data() + name.size();
    const auto [at, error] = std::from_chars(name.data() + 1, end, value);
    // "#123" gives 123, while "#0" or a number from MAXINTATOM up gives 0. "#12x" stops short of
    // the end and "#99999999999" overflows, so both give -1 and count as ordinary names.
    if (error != std::errc() || at != end) {
        return -1;
    }
    return value > 0 && value < MAXINTATOM ? static_cast<int>(value) : 0;
}

ATOM namedAtom(const String& name) {
    // Names match without regard to case, and an entry keeps the spelling it was first added with.
    for (const auto& [atom, entry] : atomTable()) {
        if (SameText(entry.name, name)) {
            return atom;
        }
    }
    return 0;
}

} // namespace

ATOM GlobalAddAtom(const String& Name) {
    if (const int number = integerAtomOf(Name); number >= 0) {
        return static_cast<ATOM>(number);
    }
    if (Name.empty() || Name.size() > MaxAtomNameLength) {
        return 0;
    }
    auto& atoms = atomTable();
    if (const ATOM existing = namedAtom(Name)) {
        // Adding a name again returns the same atom, which then takes as many calls of
        // GlobalDeleteAtom to free.
        ++atoms[existing].references;
        return existing;
    }
    // The lowest free number, so numbers of deleted names are used again.
    ATOM atom = MAXINTATOM;
    // The map is sorted by number, so the first entry that differs from the count marks a gap:
    // with 0xC000, 0xC001 and 0xC003 taken, and MAXINTATOM being 0xC000, 0xC002 is chosen. If all
    // up to 0xFFFF are in use, 0 is returned before the count can go past it.
    for (const auto& entry : atoms) {
        if (entry.first != atom) {
            break;
        }
        if (atom == 0xFFFF) {
            return 0;
        }
        ++atom;
    }
    atoms[atom] = AtomName{Name, 1};
    return atom;
}

ATOM GlobalFindAtom(const String& Name) {
    if (const int number = integerAtomOf(Name); number >= 0) {
        return static_cast<ATOM>(number);
    }
    return namedAtom(Name);
}

// Returns 0 when done and the atom itself when it is not in the table. Integer atoms have no entry
// to count down, so they succeed at once.
ATOM GlobalDeleteAtom(ATOM Atom) {
    if (Atom > 0 && Atom < MAXINTATOM) {
        return 0;
    }
    auto& atoms = atomTable();
    const auto found = atoms.find(Atom);
    if (found == atoms.end()) {
        return Atom;
    }
    if (--found->second.references == 0) {
        atoms.erase(found);
    }
    return 0;
}

String GlobalGetAtomName(ATOM Atom) {
    if (Atom == 0) {
        return String();
    }
    if (Atom < MAXINTATOM) {
        return "#" + std::to_string(Atom);
    }
    const auto found = atomTable().find(Atom);
    return found != atomTable().end() ? found->second.name : String();
}

// Hooks.

struct THookHandle {
    // The address of the object holding this is the HHOOK the caller gets.
    THookProc proc;
};

namespace {

// Turns Qt's show and activation events into HCBT_ACTIVATE calls. Only the newest hook is called
// from here; an older one runs when a newer one passes the call on through CallNextHookEx.
class HookChain : public QObject {
public:
    std::vector<std::unique_ptr<THookHandle>> hooks; // newest first

    LRESULT call(size_t index, int code, WPARAM wParam, LPARAM lParam) {
        if (index >= hooks.size()) {
            return 0;
        }
        // Copied, because the procedure may remove its own hook while it runs, which destroys the
        // handle in the list.
        THookProc proc = hooks[index]->proc;
        return proc ? proc(code, wParam, lParam) : 0;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (hooks.empty()) {
            return false;
        }
        QWidget* window = nullptr;
        // A window can be reported twice, once as it is shown and again when it becomes active, so
        // a hook procedure must cope with repeated calls.
        if (event->type() == QEvent::Show) {
            // The native window's show comes after the widget has taken its final size and
            // before the window system shows it: the moment a dialog is being activated.
            if (auto* native = qobject_cast<QWindow*>(watched)) {
                window = widgetOfWindow(native);
            }
        } else if (event->type() == QEvent::WindowActivate) {
            window = qobject_cast<QWidget*>(watched);
        }
        if (window != nullptr && window->isWindow()) {
            vcl::detail::runGuarded(nullptr, [&] {
                call(0, HCBT_ACTIVATE, reinterpret_cast<WPARAM>(handleOf(window)), 0);
            });
        }
        // The hook's result is not used: the event goes on to its receiver whatever the hook
        // answered.
        return false;
    }

private:
    static QWidget* widgetOfWindow(const QWindow* native) {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->windowHandle() == native) {
                return widget;
            }
        }
        return nullptr;
    }
};

HookChain& chain() {
    // Not deleted at exit, so the chain can still be used while static objects are being
    // destroyed.
    static HookChain* instance = new HookChain;
    return *instance;
}

} // namespace

HHOOK SetWindowsHookEx(int IdHook, THookProc Proc) {
    if (IdHook != WH_CBT || QCoreApplication::instance() == nullptr) {
        return nullptr;
    }
    HookChain& hooks = chain();
    // The filter goes in with the first hook and comes out with the last, so without hooks no
    // event passes through the chain.
    if (hooks.hooks.empty()) {
        QCoreApplication::instance()->installEventFilter(&hooks);
    }
    // The list owns the handle through a pointer, so its address holds when later hooks shift the
    // entries; UnhookWindowsHookEx ends it.
    hooks.hooks.insert(hooks.hooks.begin(), std::make_unique<THookHandle>(THookHandle{Proc}));
    return hooks.hooks.front().get();
}

bool UnhookWindowsHookEx(HHOOK Hook) {
    HookChain& hooks = chain();
    const auto at = std::find_if(hooks.hooks.begin(), hooks.hooks.end(),
                                 [&](const auto& h) { return h.get() == Hook; });
    if (at == hooks.hooks.end()) {
        return false;
    }
    hooks.hooks.erase(at);
    if (hooks.hooks.empty() && QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeEventFilter(&hooks);
    }
    return true;
}

LRESULT CallNextHookEx(HHOOK Hook, int Code, WPARAM WParam, LPARAM LParam) {
    HookChain& hooks = chain();
    const auto at = std::find_if(hooks.hooks.begin(), hooks.hooks.end(),
                                 [&](const auto& h) { return h.get() == Hook; });
    // A hook already removed has no place in the chain, so a procedure that wants older hooks to
    // run must call this before it unhooks itself.
    if (at == hooks.hooks.end()) {
        return 0;
    }
    // With C, B and A from newest to oldest, a call from B at index 1 goes to A at index 2, and a
    // call from A finds no entry and gives 0.
    return hooks.call(static_cast<size_t>(at - hooks.hooks.begin()) + 1, Code, WParam, LParam);
}
