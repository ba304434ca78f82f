/*
 * Adapts the class library's window functions to the plain function table that the extension
 * library's window routines call. Handles travel as integers and are cast at the border by
 * windowOf and handleOf, with 0 for no window. Text results go through copyText, which fits them
 * into the caller's buffer. EditorWindowOperations() gathers the adapters into a table returned by
 * value; the adapters keep no state between calls.
 */
#include "hookbridge/EditorWindows.h"

#include "vcl/widgets/Application.h"
#include "vcl/widgets/Form.h"
#include "vcl/widgets/SystemMetrics.h"
#include "vcl/widgets/WindowFunctions.h"

#include <algorithm>
#include <cstring>

namespace {

HWND windowOf(ostrel::WindowHandle Window) {
    return reinterpret_cast<HWND>(Window);
}

ostrel::WindowHandle handleOf(HWND Window) {
    return reinterpret_cast<ostrel::WindowHandle>(Window);
}

// As the system's text functions copy: at most Size - 1 bytes and a zero.
int32_t copyText(const String& Text, char* Buffer, int32_t Size) {
    // Must come before Size - 1 is used: a Size of 0 would give -1, which as size_t is huge and
    // would remove the limit on the copy.
    if (Buffer == nullptr || Size <= 0) {
        return 0;
    }
    // With Size 4, "Hello" yields "Hel" and a zero, and 3 is returned; the terminating zero is not
    // counted.
    const auto count = static_cast<int32_t>(std::min<size_t>(Text.size(), Size - 1));
    std::memcpy(Buffer, Text.data(), static_cast<size_t>(count));
    Buffer[count] = '\0';
    return count;
}

ostrel::WindowHandle mainWindow() {
    // There may be no application object yet, or one without a main form; both give 0.
    TCustomForm* form = Application.exists() ? Application->MainForm() : nullptr;
    return form != nullptr ? handleOf(form->Handle()) : 0;
}

ostrel::WindowHandle mainWindowOwner() {
    // The application's own window, as opposed to the main form's window above.
    return Application.exists() ? handleOf(Application->Handle()) : 0;
}

bool isWindow(ostrel::WindowHandle Window) {
    return IsWindow(windowOf(Window));
}

bool isVisible(ostrel::WindowHandle Window) {
    return IsWindowVisible(windowOf(Window));
}

ostrel::WindowHandle parent(ostrel::WindowHandle Window) {
    return handleOf(GetParent(windowOf(Window)));
}

bool rect(ostrel::WindowHandle Window, ostrel::WindowRect* Rect) {
    TRect bounds;
    // On failure the caller's rectangle keeps its old values, so the result has to be tested
    // before it is read.
    if (Rect == nullptr || !GetWindowRect(windowOf(Window), bounds)) {
        return false;
    }
    *Rect = {bounds.Left, bounds.Top, bounds.Right, bounds.Bottom};
    return true;
}

// Measures the screen from the origin (0, 0), so right and bottom equal its width and height. Rect
// is written without a test and must not be null.
void desktopRect(ostrel::WindowRect* Rect) {
    *Rect = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

bool move(ostrel::WindowHandle Window, int32_t Left, int32_t Top, int32_t Width, int32_t Height,
          bool Repaint) {
    return MoveWindow(windowOf(Window), Left, Top, Width, Height, Repaint);
}

bool redrawNow(ostrel::WindowHandle Window) {
    // The window and all its children are invalidated with their backgrounds and painted before
    // the call returns, rather than at the next paint message.
    return RedrawWindow(windowOf(Window), nullptr,
                        RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

int32_t getText(ostrel::WindowHandle Window, char* Buffer, int32_t Size) {
    return copyText(GetWindowText(windowOf(Window)), Buffer, Size);
}

bool setText(ostrel::WindowHandle Window, const char* Text) {
    // A null Text empties the window's text.
    return SetWindowText(windowOf(Window), Text != nullptr ? Text : "");
}

int32_t getClassName(ostrel::WindowHandle Window, char* Buffer, int32_t Size) {
    return copyText(GetClassName(windowOf(Window)), Buffer, Size);
}

int32_t getAtomName(uint16_t Atom, char* Buffer, int32_t Size) {
    // Shares the rule of the other text functions: the result is cut to Size - 1 bytes, and a null
    // buffer gives 0.
    return copyText(GlobalGetAtomName(Atom), Buffer, Size);
}

ostrel::WindowHandle dialogItem(ostrel::WindowHandle Dialog, int32_t Id) {
    return handleOf(GetDlgItem(windowOf(Dialog), Id));
}

// Carries the caller's function and its context through the single data parameter of the
// enumeration.
struct Enumeration {
    bool (*visit)(ostrel::WindowHandle, void*);
    void* context;
};

void enumChildren(ostrel::WindowHandle Parent, bool (*Visit)(ostrel::WindowHandle, void*),
                  void* Context) {
    // Lives on the stack, which suffices because EnumChildWindows makes its callbacks before it
    // returns.
    Enumeration enumeration{Visit, Context};
    EnumChildWindows(
        windowOf(Parent),
        [](HWND window, LPARAM data) {
            const auto* e = reinterpret_cast<const Enumeration*>(data);
            // The visitor's answer becomes the enumeration's own: false stops it at this window.
            return e->visit(handleOf(window), e->context);
        },
        reinterpret_cast<LPARAM>(&enumeration));
}

// Gives the process id of the window, not its thread.
uint32_t processOf(ostrel::WindowHandle Window) {
    return GetWindowProcessId(windowOf(Window));
}

// Icon handles are addresses of TIcon objects, so a system icon handle must not be passed here.
void setIcons(ostrel::WindowHandle Window, ostrel::IconHandle Big, ostrel::IconHandle Small) {
    SetWindowIcons(windowOf(Window), reinterpret_cast<const TIcon*>(Big),
                   reinterpret_cast<const TIcon*>(Small));
}

} // namespace

ostrel::WindowOperations EditorWindowOperations() {
    ostrel::WindowOperations windows;
    windows.MainWindow = &mainWindow;
    windows.MainWindowOwner = &mainWindowOwner;
    windows.IsWindow = &isWindow;
    windows.IsVisible = &isVisible;
    windows.Parent = &parent;
    windows.Rect = &rect;
    windows.DesktopRect = &desktopRect;
    windows.Move = &move;
    windows.RedrawNow = &redrawNow;
    windows.GetText = &getText;
    windows.SetText = &setText;
    windows.GetClassName = &getClassName;
    windows.GetAtomName = &getAtomName;
    windows.DialogItem = &dialogItem;
    windows.EnumChildren = &enumChildren;
    windows.ProcessOf = &processOf;
    windows.SetIcons = &setIcons;
    return windows;
}
