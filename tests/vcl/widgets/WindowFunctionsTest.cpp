/*
 * Checks Windows-style window functions that work on handles of VCL controls and plain Qt widgets:
 * texts, dialog items, enumeration, placing, painting, icons and global atoms. The text, item and
 * enumeration tests share the Dialog fixture, whose creation order decides the results they
 * expect. The others build small forms of their own, and the atom test needs no window. Null
 * handles are tried along the way and must give an empty or false answer.
 */
#include "vcl/widgets/WindowFunctions.h"

#include "TestForms.h"
#include "vcl/core/AnsiText.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Icon.h"
#include "vcl/widgets/Button.h"
#include "vcl/widgets/Edit.h"
#include "vcl/widgets/GuiText.h"
#include "vcl/widgets/Panel.h"
#include "vcl/widgets/WindowPaint.h"

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace {

HWND handleOf(QWidget* widget) {
    // A handle here is the widget's address in another type, which lets a test make one for a
    // widget that no control stands behind.
    return reinterpret_cast<HWND>(widget);
}

template <class T>
T* addTagged(TWinControl* parent, TForm* owner, const char* name, int tag) {
    // The form is the owner even when the parent is a panel, so it frees the control; the parent
    // only decides where the control sits in the window tree.
    auto* control = new T(owner);
    control->SetName(name);
    control->SetTag(tag);
    control->SetBounds(4, 4, 60, 20);
    control->SetParent(parent);
    return control;
}

// A dialog as the form resources of dialogs make them: items numbered by their Tags, one of
// them inside a panel, and a windowless control among them.
struct Dialog {
    // Members are initialised in the order they are declared, so the form must come first and the
    // panel before the notes inside it. The same order places the panel's contents ahead of the
    // twin, which has the same Tag of 1002.
    Owned<TForm> form = makeBorderlessForm(300, 200);
    TPanel* panel = addTagged<TPanel>(form.get(), form.get(), "Panel", 0);
    TEdit* notes = addTagged<TEdit>(panel, form.get(), "Notes", 1002);
    TButton* ok = addTagged<TButton>(form.get(), form.get(), "ButtonOK", 1);
    TButton* twin = addTagged<TButton>(form.get(), form.get(), "ButtonTwin", 1002);
    TProbeGraphic* graphic = addTagged<TProbeGraphic>(form.get(), form.get(), "Graphic", 7);
};

TEST(WindowTexts, AreTheTextsOfControlsAndTheTitlesOfOtherWindows) {
    Dialog dialog;
    dialog.form->SetCaption("What's new");
    dialog.notes->SetText("v1.12a");
    dialog.ok->SetCaption("OK");
    QWidget other;
    struct Case {
        const char* name;
        HWND window;
        String before;
        // Reads the text back from the control or widget itself, so a SetWindowText that only
        // GetWindowText could see would fail.
        std::function<String()> after;
    };
    const Case cases[] = {
        {"form", dialog.form->Handle(), "What's new", [&] { return dialog.form->Caption(); }},
        {"edit", dialog.notes->Handle(), "v1.12a", [&] { return dialog.notes->Text(); }},
        {"button", dialog.ok->Handle(), "OK", [&] { return dialog.ok->Caption(); }},
        {"a window of no control", handleOf(&other), "",
         [&] { return vcl::ansiText(other.windowTitle()); }},
    };
    const String changed = "游戏 1.12a"_ansi;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetWindowText(c.window), c.before);
        EXPECT_TRUE(SetWindowText(c.window, changed));
        EXPECT_EQ(c.after(), changed);
        EXPECT_EQ(GetWindowText(c.window), changed);
    }
    // Qt must hold the decoded characters, not the ANSI bytes one by one.
    EXPECT_EQ(other.windowTitle(), QString::fromUtf8("游戏 1.12a"));
    EXPECT_EQ(GetWindowText(nullptr), "");
    EXPECT_FALSE(SetWindowText(nullptr, "x"));
}

TEST(WindowTexts, DialogItemsAreFoundByTheirNumbers) {
    Dialog dialog;
    const HWND form = dialog.form->Handle();
    struct Case {
        int id;
        HWND item;
    };
    const Case cases[] = {
        {1002, dialog.notes->Handle()}, // inside the panel, before its twin
        {1, dialog.ok->Handle()},
        {7, nullptr}, // a windowless control is no window
        {99, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(GetDlgItem(form, c.id), c.item);
    }
    QWidget other;
    // A widget without a control has no items, not even for 0, the number an untagged control
    // would have.
    EXPECT_EQ(GetDlgItem(handleOf(&other), 0), nullptr);
    EXPECT_EQ(GetDlgItem(nullptr, 1), nullptr);
}

// Collects the handles in the order they are visited. The callback stores a window before it
// compares the count: with stopAfter 2 it returns true at 1 window and false at 2, so two are
// returned. Even a stopAfter of 0 would therefore give one window.
std::vector<HWND> childWindows(HWND parent, size_t stopAfter = 100) {
    struct Visit {
        std::vector<HWND> windows;
        size_t stopAfter;
    } visit{{}, stopAfter};
    EnumChildWindows(
        parent,
        [](HWND window, LPARAM data) {
            // The visitor captures nothing, so its state travels as a pointer in the LPARAM; it
            // points at a local that stays alive for the whole enumeration.
            auto* v = reinterpret_cast<Visit*>(data);
            v->windows.push_back(window);
            return v->windows.size() < v->stopAfter;
        },
        reinterpret_cast<LPARAM>(&visit));
    return visit.windows;
}

TEST(WindowTree, ChildWindowsComeEachBeforeItsOwnInTheListsOrder) {
    Dialog dialog;
    const HWND form = dialog.form->Handle();
    Owned<TForm> owned(TForm::Create(dialog.form.get(), TCreateNew{}));
    // Asking for the handle makes sure the owned form has a window, so its absence from the list
    // below comes from not being a child.
    owned->Handle();
    const std::vector<HWND> all = {dialog.panel->Handle(), dialog.notes->Handle(),
                                   dialog.ok->Handle(), dialog.twin->Handle()};
    EXPECT_EQ(childWindows(form), all) << "no windowless control, no owned form";
    EXPECT_EQ(childWindows(form, 2), std::vector<HWND>(all.begin(), all.begin() + 2));
    EXPECT_EQ(childWindows(dialog.panel->Handle()), std::vector<HWND>{dialog.notes->Handle()});
    EXPECT_TRUE(childWindows(dialog.ok->Handle()).empty());

    // A null parent lists top-level windows. Other windows may exist too, so the test only looks
    // for the form and makes sure a button is not there.
    const std::vector<HWND> topLevel = childWindows(nullptr);
    EXPECT_NE(std::find(topLevel.begin(), topLevel.end(), form), topLevel.end());
    EXPECT_EQ(std::find(topLevel.begin(), topLevel.end(), dialog.ok->Handle()), topLevel.end());

    EXPECT_EQ(GetWindowProcessId(dialog.ok->Handle()), static_cast<Cardinal>(getpid()));
    EXPECT_EQ(GetWindowProcessId(nullptr), 0u);
}

TEST(WindowTree, OnlyExistingWindowsAreWindows) {
    int notAWindow = 0;
    HWND gone = nullptr;
    {
        Owned<TForm> form = makeBorderlessForm(100, 100);
        // The handle is kept past the form's end on purpose. Neither it nor the address of an int
        // below points at a widget, so IsWindow has to decide without reading through the pointer.
        gone = form->Handle();
        EXPECT_TRUE(IsWindow(gone));
    }
    EXPECT_FALSE(IsWindow(gone));
    EXPECT_FALSE(IsWindow(reinterpret_cast<HWND>(&notAWindow)));
    EXPECT_FALSE(IsWindow(nullptr));
}

TEST(WindowPlacing, MoveWindowPlacesAndRedrawWindowPaintsChildrenNow) {
    Owned<TForm> form = makeBorderlessForm(300, 200);
    auto* outer = addControl<TProbeControl>(form.get(), "Outer", 10, 10, 200, 150);
    // Built by hand because its parent is the outer control while its owner is the form; this
    // gives two levels for RDW_ALLCHILDREN to reach.
    auto* inner = new TProbeControl(form.get());
    inner->SetBounds(10, 10, 50, 50);
    inner->SetParent(outer);
    form->Show();
    processEvents();

    EXPECT_TRUE(MoveWindow(form->Handle(), 40, 30, 320, 210, true));
    EXPECT_EQ(form->BoundsRect(), Bounds(40, 30, 320, 210));
    // Lets the paints caused by showing and moving finish first, so the counts taken next grow
    // only through RedrawWindow.
    processEvents();

    const int outerBefore = outer->paints;
    const int innerBefore = inner->paints;
    EXPECT_TRUE(
        RedrawWindow(form->Handle(), nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW));
    EXPECT_EQ(outer->paints, outerBefore + 1) << "painted at once, not by the event loop";
    EXPECT_EQ(inner->paints, innerBefore + 1);
    for (TWinControl* control :
         {static_cast<TWinControl*>(form.get()), static_cast<TWinControl*>(outer),
          static_cast<TWinControl*>(inner)}) {
        EXPECT_FALSE(GetUpdateRect(control->Handle(), nullptr, false));
    }

    // Invalidating alone leaves the painting to later.
    EXPECT_TRUE(RedrawWindow(outer->Handle(), nullptr, RDW_INVALIDATE));
    // The count is still the one from the update above, while the update rectangle shows that a
    // paint is pending.
    EXPECT_EQ(outer->paints, outerBefore + 1);
    EXPECT_TRUE(GetUpdateRect(outer->Handle(), nullptr, false));
    EXPECT_FALSE(RedrawWindow(nullptr, nullptr, RDW_INVALIDATE));
    EXPECT_FALSE(MoveWindow(nullptr, 0, 0, 1, 1, true));
}

// Makes a blue square icon with one transparent corner. For size 32 the white pixel is at (0, 31),
// so the blue at (5, 5) stays opaque and can be checked later.
Owned<TIcon> iconOfSize(int size) {
    TBitmap bitmap;
    bitmap.SetWidth(size);
    bitmap.SetHeight(size);
    bitmap.Canvas()->Brush()->SetColor(clBlue);
    bitmap.Canvas()->FillRect(Rect(0, 0, size, size));
    // The bottom-left pixel's colour is the one that turns transparent.
    bitmap.Canvas()->SetPixels(0, size - 1, clWhite);
    Owned<TIcon> icon(new TIcon);
    icon->Assign(&bitmap);
    return icon;
}

TEST(WindowPlacing, AWindowTakesItsLargeAndSmallIcon) {
    Owned<TForm> form = makeBorderlessForm(100, 100);
    Owned<TIcon> big = iconOfSize(32);
    Owned<TIcon> small = iconOfSize(16);
    ASSERT_TRUE(SetWindowIcons(form->Handle(), big.get(), small.get()));
    const QIcon icon = form->widget()->windowIcon();
    EXPECT_TRUE(icon.availableSizes().contains(QSize(32, 32)));
    EXPECT_TRUE(icon.availableSizes().contains(QSize(16, 16)));
    EXPECT_EQ(icon.pixmap(32).toImage().pixelColor(5, 5), QColor(0, 0, 255));
    // Two null icons take the earlier ones away, leaving the window's icon without sizes.
    ASSERT_TRUE(SetWindowIcons(form->Handle(), nullptr, nullptr));
    EXPECT_TRUE(form->widget()->windowIcon().availableSizes().isEmpty());
    EXPECT_FALSE(SetWindowIcons(nullptr, big.get(), nullptr));
}

TEST(Atoms, NameNumbersCountedByTheirUses) {
    // Two adds of the same name give one atom with two uses, so it takes two deletes to free it. A
    // delete answers 0 when it worked and the atom itself when there was none. The first spelling
    // is the one kept as the name.
    const ATOM atom = GlobalAddAtom("MerelAtomTest");
    ASSERT_GE(atom, MAXINTATOM);
    EXPECT_EQ(GlobalAddAtom("merelatomTEST"), atom) << "names compare without case";
    EXPECT_EQ(GlobalFindAtom("MERELATOMTEST"), atom);
    EXPECT_EQ(GlobalGetAtomName(atom), "MerelAtomTest");
    EXPECT_EQ(GlobalDeleteAtom(atom), 0);
    EXPECT_EQ(GlobalGetAtomName(atom), "MerelAtomTest") << "one use is left";
    EXPECT_EQ(GlobalDeleteAtom(atom), 0);
    EXPECT_EQ(GlobalFindAtom("MerelAtomTest"), 0);
    EXPECT_EQ(GlobalGetAtomName(atom), "");
    EXPECT_EQ(GlobalDeleteAtom(atom), atom) << "no such atom any more";
    EXPECT_EQ(GlobalAddAtom("MerelAtomAgain"), atom) << "a free number is used again";
    GlobalDeleteAtom(atom);

    struct Case {
        String name;
        ATOM atom;
        String atomName;
    };
    // A "#" with digits stands for the number itself, from 1 to 49151, one below MAXINTATOM. Zero,
    // 49152, the empty name and a name of 256 characters are refused with 0, and atom 0 has no
    // name.
    const Case cases[] = {
        {"#123", 123, "#123"}, {"#49151", 49151, "#49151"}, {"#0", 0, ""}, {"#49152", 0, ""},
        {"", 0, ""},           {String(256, 'x'), 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GlobalAddAtom(c.name), c.atom);
        EXPECT_EQ(GlobalGetAtomName(c.atom), c.atomName);
    }
    // Text that is no number is a name like any other.
    const ATOM named = GlobalAddAtom("#12x");
    EXPECT_GE(named, MAXINTATOM);
    EXPECT_EQ(GlobalGetAtomName(named), "#12x");
    EXPECT_EQ(GlobalDeleteAtom(named), 0);
    // 255 characters is the longest name accepted, one fewer than the refused one in the table.
    const String longest(255, 'y');
    const ATOM longAtom = GlobalAddAtom(longest);
    EXPECT_EQ(GlobalGetAtomName(longAtom), longest);
    GlobalDeleteAtom(longAtom);
    EXPECT_EQ(GlobalDeleteAtom(123), 0) << "integer atoms are never deleted";
    EXPECT_EQ(GlobalGetAtomName(123), "#123");
}

} // namespace
