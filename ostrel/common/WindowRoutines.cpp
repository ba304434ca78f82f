/*
 * Runs window tasks through a table of host functions that setWindowOperations copies in and
 * operations() keeps for the whole process. Routines test the entries they depend on before
 * calling them, so an empty table makes them answer 0 or the empty text. Texts from the host pass
 * through textThroughBuffer, and the composite routines, such as searching and centring, build on
 * the simple ones here.
 */
#include "ostrel/common/WindowRoutines.h"

#include "ostrel/common/TextRoutines.h"

#include <cmath>
#include <unistd.h>

namespace ostrel {
namespace {

// 4095 characters and the terminating zero.
constexpr int32_t TextBufferSize = 4096;

// The table is created at its first use, so it can be filled during static initialization of
// another source file as well.
WindowOperations& operations() {
    static WindowOperations windows;
    return windows;
}

template <class Copy>
std::string textThroughBuffer(Copy copy) {
    // The host writes into the string's own storage, which is then cut to the count it reports. A
    // count of 0, a negative one or one that leaves no room for the terminating zero gives the
    // empty text.
    std::string buffer(TextBufferSize, '\0');
    const int32_t copied = copy(buffer.data(), TextBufferSize);
    buffer.resize(copied > 0 && copied < TextBufferSize ? static_cast<size_t>(copied) : 0);
    return buffer;
}

bool isVisibleWindow(WindowHandle window) {
    const WindowOperations& ops = operations();
    return window != 0 && ops.IsWindow != nullptr && ops.IsWindow(window) &&
           ops.IsVisible != nullptr && ops.IsVisible(window);
}

// Works out where a span of the given size starts so that it sits in the middle of the room. Room
// 5 and size 2 from 0 give 1.5, hence 2; room 7 gives 2.5, also 2. A size above the room gives a
// start before it: room 100 and size 120 give -10.
int32_t centred(int32_t start, int32_t room, int32_t size) {
    // The current rounding mode rounds ties to even, as the system's own rounding does.
    return static_cast<int32_t>(std::nearbyint(start + (room - size) / 2.0));
}

} // namespace

void setWindowOperations(const WindowOperations& Operations) {
    operations() = Operations;
}

WindowHandle GetMainWindow() {
    return operations().MainWindow != nullptr ? operations().MainWindow() : 0;
}

WindowHandle GetMainWindowOwner() {
    return operations().MainWindowOwner != nullptr ? operations().MainWindowOwner() : 0;
}

std::string GetWindowTextString(WindowHandle Window) {
    const auto get = operations().GetText;
    if (get == nullptr || Window == 0) {
        return {};
    }
    return textThroughBuffer([&](char* buffer, int32_t size) { return get(Window, buffer, size); });
}

std::string GetClassNameString(WindowHandle Window) {
    const auto get = operations().GetClassName;
    if (get == nullptr || Window == 0) {
        return {};
    }
    return textThroughBuffer([&](char* buffer, int32_t size) { return get(Window, buffer, size); });
}

std::string GetAtomNameString(uint16_t Atom) {
    const auto get = operations().GetAtomName;
    if (get == nullptr || Atom == 0) {
        return {};
    }
    return textThroughBuffer([&](char* buffer, int32_t size) { return get(Atom, buffer, size); });
}

WindowHandle GetDialogItem(WindowHandle Dialog, int32_t Id) {
    const auto item = operations().DialogItem;
    return item != nullptr && Dialog != 0 ? item(Dialog, Id) : 0;
}

std::string GetDlgItemTextString(WindowHandle Dialog, int32_t Id) {
    const WindowHandle item = GetDialogItem(Dialog, Id);
    return item != 0 ? GetWindowTextString(item) : std::string();
}

void ReplaceInWindowText(WindowHandle Window, std::string_view Find, std::string_view Replacement) {
    const auto set = operations().SetText;
    if (set == nullptr || Window == 0) {
        return;
    }
    set(Window, ReplaceAll(GetWindowTextString(Window), Find, Replacement).c_str());
}

void CenterWindowOnParent(WindowHandle Window, WindowHandle Parent) {
    const WindowOperations& ops = operations();
    WindowRect own;
    // Rect is tested here once; the later call for the parent relies on it.
    if (Window == 0 || ops.Rect == nullptr || ops.Move == nullptr || !ops.Rect(Window, &own)) {
        return;
    }
    if (Parent == FindParentWindow) {
        Parent = ops.Parent != nullptr ? ops.Parent(Window) : 0;
        // The application window that owns the main window is no useful area to centre on, so the
        // main window takes its place. A visible main window with such an owner is thus centred on
        // itself and keeps its position.
        if (Parent == 0 || Parent == GetMainWindowOwner()) {
            Parent = GetMainWindow();
        }
    }
    WindowRect area;
    if (!isVisibleWindow(Parent) || !ops.Rect(Parent, &area)) {
        // The failed call may have written part of a rectangle, so the area starts again from
        // zero.
        area = WindowRect{};
        if (ops.DesktopRect != nullptr) {
            ops.DesktopRect(&area);
        }
    }
    ops.Move(Window, centred(area.Left, area.Width(), own.Width()),
             centred(area.Top, area.Height(), own.Height()), own.Width(), own.Height(), true);
}

WindowHandle FindChildWindow(std::string_view ClassName, std::string_view Text, WindowHandle Parent,
                             int64_t ProcessId) {
    const WindowOperations& ops = operations();
    if (ops.EnumChildren == nullptr) {
        return 0;
    }
    // Carries the wanted values to the callback and the result back. The callback is a plain
    // function pointer and cannot capture, so the struct travels as its context.
    struct Search {
        std::string_view className;
        std::string_view text;
        int64_t processId;
        // The ids are compared as 64-bit numbers, so -1 cannot coincide with a real 32-bit process
        // id.
        WindowHandle found = 0;
    } search{ClassName, Text,
             ProcessId == ThisProcess ? static_cast<int64_t>(getpid()) : ProcessId};
    ops.EnumChildren(
        Parent == FindParentWindow ? GetMainWindow() : Parent,
        [](WindowHandle window, void* context) {
            auto& s = *static_cast<Search*>(context);
            const auto process = operations().ProcessOf;
            if (GetClassNameString(window) == s.className &&
                GetWindowTextString(window) == s.text && process != nullptr &&
                static_cast<int64_t>(process(window)) == s.processId) {
                s.found = window;
            }
            // Answering false ends the enumeration, which keeps the first match from being
            // replaced by a later one.
            return s.found == 0;
        },
        &search);
    return search.found;
}

void SetAppIcons(IconHandle Big, IconHandle Small) {
    const auto set = operations().SetIcons;
    if (set == nullptr) {
        return;
    }
    const WindowHandle main = GetMainWindow();
    const WindowHandle owner = GetMainWindowOwner();
    if (main != 0) {
        set(main, Big, Small);
    }
    // The application window may be the main window itself, which then gets its icons only once.
    if (owner != 0 && owner != main) {
        set(owner, Big, Small);
    }
}

void RedrawWindowNow(WindowHandle Window) {
    if (operations().RedrawNow != nullptr && Window != 0) {
        operations().RedrawNow(Window);
    }
}

void MoveWindowRect(WindowHandle Window, const WindowRect& Rect) {
    if (operations().Move != nullptr && Window != 0) {
        operations().Move(Window, Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), true);
    }
}

} // namespace ostrel
