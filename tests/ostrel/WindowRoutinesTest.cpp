/*
 * Runs the window routines against a fake host instead of a real screen. The fixture fills a map
 * of windows, points a global at it and installs operations that answer from that map. A routine
 * under test calls an operation, the operation reads or changes the map, and the test then
 * compares the map or the log. The installed operations outlive a single test, so the fixture puts
 * them in before it and takes them out after it.
 */
#include "ostrel/common/WindowRoutines.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <unistd.h>
#include <vector>

using namespace ostrel;

namespace {

// A host's windows as the routines see them through the operations: a tree of windows by
// number, each with a parent (or owner), a rectangle, a text, a class and a process.
struct FakeWindow {
    WindowHandle parent = 0;
    WindowRect rect;
    bool visible = true;
    std::string text;
    std::string className = "TForm";
    // Windows that leave this out count as belonging to the test process; an initialiser that goes
    // on to the child flag has to give a process and loses this default.
    uint32_t process = static_cast<uint32_t>(getpid());
    bool child = false; // inside its parent, not owned by it
    IconHandle big = 0;
    IconHandle small = 0;
};

struct FakeHost {
    std::map<WindowHandle, FakeWindow> windows;
    WindowHandle main = 0;
    // May be the same window as main, as in the fixture, or a different one, which some tests set
    // up to tell the two apart.
    WindowHandle owner = 0;
    WindowRect desktop{0, 0, 1024, 768};
    std::map<uint16_t, std::string> atoms;
    // Moves and redraws in the order they happen, such as "move 3 and paint"; the other operations
    // leave no line here.
    std::vector<std::string> log;

    // Looks up without inserting, unlike the map's operator[], so asking for handle 77 gives null
    // and does not create a window.
    FakeWindow* find(WindowHandle window) {
        const auto at = windows.find(window);
        return at != windows.end() ? &at->second : nullptr;
    }
};

// The operations capture nothing and reach the fake through this pointer, so it must be set before
// one of them runs.
FakeHost* host = nullptr;

// Cuts the text to size - 1 characters so that the closing zero still fits, and returns the count
// without that zero. The size must be at least 1.
int32_t copy(const std::string& text, char* buffer, int32_t size) {
    const auto count = static_cast<int32_t>(std::min<size_t>(text.size(), size - 1));
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return count;
}

// Walks depth first in rising handle order, because the map is sorted: inside dialog 2 it meets
// panel 4, then button 5. A false from the visitor ends the walk at every level.
bool visitInside(WindowHandle parent, bool (*visit)(WindowHandle, void*), void* context) {
    for (auto& [handle, window] : host->windows) {
        if (window.child && window.parent == parent) {
            if (!visit(handle, context) || !visitInside(handle, visit, context)) {
                return false;
            }
        }
    }
    return true;
}

WindowOperations fakeOperations() {
    WindowOperations ops;
    ops.MainWindow = [] { return host->main; };
    ops.MainWindowOwner = [] { return host->owner; };
    ops.IsWindow = [](WindowHandle w) { return host->find(w) != nullptr; };
    ops.IsVisible = [](WindowHandle w) {
        return host->find(w) != nullptr && host->find(w)->visible;
    };
    ops.Parent = [](WindowHandle w) {
        return host->find(w) != nullptr ? host->find(w)->parent : 0;
    };
    ops.Rect = [](WindowHandle w, WindowRect* r) {
        if (host->find(w) == nullptr) {
            return false;
        }
        *r = host->find(w)->rect;
        return true;
    };
    ops.DesktopRect = [](WindowRect* r) { *r = host->desktop; };
    ops.Move = [](WindowHandle w, int32_t l, int32_t t, int32_t width, int32_t height, bool paint) {
        if (host->find(w) == nullptr) {
            return false;
        }
        host->find(w)->rect = {l, t, l + width, t + height};
        // Logged only after the rectangle has changed, so a move of an unknown window leaves no
        // trace.
        host->log.push_back("move " + std::to_string(w) + (paint ? " and paint" : ""));
        return true;
    };
    ops.RedrawNow = [](WindowHandle w) {
        // Logs whatever handle it is given, even 0, which lets a test see whether a routine called
        // it at all.
        host->log.push_back("redraw " + std::to_string(w));
        return true;
    };
    ops.GetText = [](WindowHandle w, char* b, int32_t s) {
        return host->find(w) != nullptr ? copy(host->find(w)->text, b, s) : 0;
    };
    ops.SetText = [](WindowHandle w, const char* t) {
        if (host->find(w) == nullptr) {
            return false;
        }
        host->find(w)->text = t;
        return true;
    };
    ops.GetClassName = [](WindowHandle w, char* b, int32_t s) {
        return host->find(w) != nullptr ? copy(host->find(w)->className, b, s) : 0;
    };
    ops.GetAtomName = [](uint16_t a, char* b, int32_t s) {
        return host->atoms.count(a) != 0 ? copy(host->atoms[a], b, s) : 0;
    };
    ops.DialogItem = [](WindowHandle d, int32_t id) {
        // Item 50 of dialog 2 has the handle 2 * 10000 + 50 = 20050. A test makes a dialog item by
        // adding a window under that handle with the dialog as its parent.
        const WindowHandle item = d * 10000 + static_cast<WindowHandle>(id);
        return host->find(item) != nullptr && host->find(item)->parent == d ? item : 0;
    };
    ops.EnumChildren = [](WindowHandle p, bool (*visit)(WindowHandle, void*), void* context) {
        // Parent 0 asks for the top-level windows. Owned windows count among these and their
        // children are not entered; a real parent gets the deep walk instead.
        if (p != 0) {
            visitInside(p, visit, context);
            return;
        }
        for (auto& [handle, window] : host->windows) {
            if (!window.child && !visit(handle, context)) {
                return;
            }
        }
    };
    ops.ProcessOf = [](WindowHandle w) {
        return host->find(w) != nullptr ? host->find(w)->process : 0u;
    };
    ops.SetIcons = [](WindowHandle w, IconHandle big, IconHandle small) {
        host->find(w)->big = big;
        host->find(w)->small = small;
    };
    return ops;
}

// Gives each test its own host with five windows. Tests may change it freely, but one that calls
// SetUp again gets windows 1 to 5 rewritten and not an empty map.
class WindowRoutines : public ::testing::Test {
protected:
    FakeHost fake;

    void SetUp() override {
        host = &fake;
        setWindowOperations(fakeOperations());
        // The main window 1 (its own owner, as the editor's is), a dialog 2 it owns, an
        // unowned box 3 and a panel 4 inside the dialog with a button 5.
        fake.main = fake.owner = 1;
        fake.windows[1] = {0, {100, 50, 740, 530}, true, "Questloom"};
        fake.windows[2] = {1, {0, 0, 300, 200}, true, "Dialog"};
        fake.windows[3] = {0, {10, 10, 110, 61}, true, "Box"};
        fake.windows[4] = {2, {5, 5, 295, 195}, true, "", "TPanel", 0, true};
        fake.windows[5] = {4, {10, 10, 85, 35}, true, "OK", "TButton", 0, true};
        // The initialisers of the panel and the button had to pass 0 for the process to reach the
        // child flag, so the real number is filled in here.
        for (WindowHandle w : {4, 5}) {
            fake.windows[w].process = static_cast<uint32_t>(getpid());
        }
    }
    void TearDown() override {
        // The operations go first, so that none is left installed that would read the null pointer
        // set next.
        setWindowOperations({});
        host = nullptr;
    }
};

TEST_F(WindowRoutines, CentreAWindowOnItsParentTheMainWindowOrTheDesktop) {
    struct Case {
        const char* name;
        WindowHandle window;
        WindowHandle parent;
        std::function<void(FakeHost&)> arrange;
        WindowRect placed;
    };
    // A window starts at the outer left plus half the spare width. Dialog 2 on the main window
    // gets 100 + (640 - 300) / 2 = 270 and 50 + (480 - 200) / 2 = 190. Box 3 is 51 high, which
    // gives 50 + 214.5, and the half goes to the even 264.
    const Case cases[] = {
        // The main window's client is 640 x 480 at (100, 50).
        {"owned by the main window", 2, FindParentWindow, {}, {270, 190, 570, 390}},
        {"owned by the application window",
         2,
         FindParentWindow,
         [](FakeHost& f) {
             // Window 9 is tiny and owns the dialog, yet the expected place equals that of the
             // case before: the dialog is centred on main window 1, not on its owner.
             f.owner = 9;
             f.windows[9] = {0, {0, 0, 10, 10}, true, "Application"};
             f.windows[2].parent = 9;
         },
         {270, 190, 570, 390}},
        {"without owner", 3, FindParentWindow, {}, {370, 264, 470, 315}},
        {"on a given window", 3, 2, {}, {100, 74, 200, 125}},
        {"over a hidden parent: the desktop",
         2,
         FindParentWindow,
         [](FakeHost& f) { f.windows[1].visible = false; },
         {362, 284, 662, 484}},
        {"over no window: the desktop", 3, 77, {}, {462, 358, 562, 409}},
        {"without a main window: the desktop",
         3,
         FindParentWindow,
         [](FakeHost& f) { f.main = f.owner = 0; },
         {462, 358, 562, 409}},
        // Halves round to even: 100 + 0.5 gives 100, 101 + 0.5 gives 102.
        {"ties to even",
         3,
         1,
         [](FakeHost& f) {
             // This outer rectangle is 101 x 52 and the box 100 x 51, so half a pixel is left over
             // in both directions.
             f.windows[1].rect = {100, 101, 201, 153};
             f.windows[3].rect = {0, 0, 100, 51};
         },
         {100, 102, 200, 153}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts back windows 1 to 5 and the main and owner handles that the case before may have
        // changed. Window 9 stays in the map, but no later case refers to it.
        SetUp();
        if (c.arrange) {
            c.arrange(fake);
        }
        // SetUp does not empty the log, and the check below expects exactly one move.
        fake.log.clear();
        CenterWindowOnParent(c.window, c.parent);
        EXPECT_EQ(fake.windows[c.window].rect, c.placed);
        EXPECT_EQ(fake.log,
                  (std::vector<std::string>{"move " + std::to_string(c.window) + " and paint"}));
    }
    fake.log.clear();
    CenterWindowOnParent(77);
    EXPECT_TRUE(fake.log.empty()) << "no window, nothing moves";
}

TEST_F(WindowRoutines, ReadTextsThroughABufferOf4095Characters) {
    fake.windows[3].text = std::string(5000, 'x');
    fake.atoms[0xC001] = "MerelAtom";
    // The handle makes this item 50 of dialog 2, by the rule of the fake's DialogItem.
    fake.windows[20050] = {2, {}, true, "v X.XX", "TStaticText", 0, true};
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    };
    // The routines run while this table is being built, so the texts and the atom above have to be
    // in place first.
    const Case cases[] = {
        {"window text", GetWindowTextString(1), "Questloom"},
        {"a long text comes cut", GetWindowTextString(3), std::string(4095, 'x')},
        {"no window", GetWindowTextString(77), ""},
        {"class name", GetClassNameString(5), "TButton"},
        {"class of no window", GetClassNameString(0), ""},
        {"atom", GetAtomNameString(0xC001), "MerelAtom"},
        {"no atom", GetAtomNameString(0xC002), ""},
        {"dialog item", GetDlgItemTextString(2, 50), "v X.XX"},
        {"no such item", GetDlgItemTextString(2, 51), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.text, c.expected);
    }
}

TEST_F(WindowRoutines, ReplaceInAWindowsText) {
    fake.windows[2].text = "What's new from X.XX to Y.YY (X.XX)";
    ReplaceInWindowText(2, "X.XX", "1.10");
    // Works on the text the first call left behind. That call had replaced both places where X.XX
    // stood, not just the first.
    ReplaceInWindowText(2, "Y.YY", "1.12a");
    EXPECT_EQ(fake.windows[2].text, "What's new from 1.10 to 1.12a (1.10)");
    ReplaceInWindowText(77, "a", "b"); // no window: nothing happens
}

TEST_F(WindowRoutines, FindTheFirstWindowOfAClassAndText) {
    // Same class and text as button 5, so the search has to settle for the lower handle, which the
    // walk meets first.
    fake.windows[6] = {4, {}, true, "OK", "TButton", 0, true};
    // Differs from button 5 in its process and sits directly in the dialog. The walk reaches it
    // after 5 and 6, so finding it proves that those two were passed over for their process.
    fake.windows[7] = {2, {}, true, "OK", "TButton", 4242, true};
    fake.windows[5].process = fake.windows[6].process = static_cast<uint32_t>(getpid());
    struct Case {
        const char* name;
        WindowHandle found;
        WindowHandle expected;
    };
    const Case cases[] = {
        {"inside the main window's dialog? no: owned, not inside", FindChildWindow("TButton", "OK"),
         0},
        {"inside the dialog, at any depth, the first", FindChildWindow("TButton", "OK", 2), 5},
        {"class and text must both match", FindChildWindow("TButton", "Ok", 2), 0},
        {"another process's window", FindChildWindow("TButton", "OK", 2, 4242), 7},
        {"among the top-level windows", FindChildWindow("TForm", "Box", 0), 3},
        {"a child is no top-level window", FindChildWindow("TPanel", "", 0), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.found, c.expected);
    }
    // The dialog is owned by the main window and not inside it, so until now a search there had
    // nothing to find. This is its first real child.
    fake.windows[8] = {1, {}, true, "Status", "TStatusBar", 0, true};
    fake.windows[8].process = static_cast<uint32_t>(getpid());
    EXPECT_EQ(FindChildWindow("TStatusBar", "Status"), 8u) << "the main window by default";
}

TEST_F(WindowRoutines, GiveTheMainWindowAndItsOwnerTheIcons) {
    // Main window and owner are both window 1 here; the second call below has two different
    // windows to serve.
    SetAppIcons(11, 12);
    EXPECT_EQ(fake.windows[1].big, 11u);
    EXPECT_EQ(fake.windows[1].small, 12u);
    fake.owner = 3;
    SetAppIcons(21, 0);
    EXPECT_EQ(fake.windows[1].big, 21u);
    EXPECT_EQ(fake.windows[3].big, 21u);
    EXPECT_EQ(fake.windows[3].small, 0u);
    // The dialog is owned by the main window, but the icons are not handed on to it.
    EXPECT_EQ(fake.windows[2].big, 0u);
}

TEST_F(WindowRoutines, MoveAndRedraw) {
    MoveWindowRect(3, {20, 30, 220, 130});
    EXPECT_EQ(fake.windows[3].rect, (WindowRect{20, 30, 220, 130}));
    RedrawWindowNow(2);
    // The fake would log "redraw 0" for this, so the missing line shows that the routine stops
    // before it calls the operation.
    RedrawWindowNow(0);
    EXPECT_EQ(fake.log, (std::vector<std::string>{"move 3 and paint", "redraw 2"}));
}

TEST_F(WindowRoutines, WithoutWindowFunctionsNothingHappens) {
    // Takes the operations away but leaves the fake's windows, so the checks at the end can show
    // that they were not touched.
    setWindowOperations({});
    EXPECT_EQ(GetMainWindow(), 0u);
    EXPECT_EQ(GetWindowTextString(1), "");
    EXPECT_EQ(GetDlgItemTextString(2, 50), "");
    EXPECT_EQ(FindChildWindow("TButton", "OK", 2), 0u);
    CenterWindowOnParent(2);
    ReplaceInWindowText(1, "Quest", "x");
    SetAppIcons(1, 2);
    MoveWindowRect(3, {});
    RedrawWindowNow(1);
    EXPECT_EQ(fake.windows[1].text, "Questloom");
    EXPECT_EQ(fake.windows[2].rect, (WindowRect{0, 0, 300, 200}));
    EXPECT_TRUE(fake.log.empty());
}

} // namespace
