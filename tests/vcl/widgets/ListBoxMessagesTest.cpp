/*
 * Drives a list box through its messages and through typed keys, and compares the answers with
 * fixed values. The tests build their own ListForm, so no selection or scroll position passes from
 * one test to the next, but the steps within a test build on each other and must keep their order.
 * The message tests go through send and read return values; the type-ahead tests press keys and
 * then read ItemIndex. The find hook is shared by the list boxes, so the test that replaces it
 * puts the old one back.
 */
#include "TestForms.h"
#include "vcl/core/AnsiText.h"
#include "vcl/widgets/ListBox.h"

#include <Qt>

#include <chrono>
#include <cstring>
#include <gtest/gtest.h>
#include <thread>

// The list-box messages as code sends them (Perform), and the type-ahead search with its
// replaceable find.

namespace {

// A borderless form with one list of six items. The order of members matters: clicks is declared
// before form, so it is destroyed after it, and the OnClick target outlives the list that points
// to it. The form owns the list, which is why list is a plain pointer.
struct ListForm {
    explicit ListForm(bool multiSelect = false) : form(TForm::Create(nullptr, TCreateNew{})) {
        form->SetBorderStyle(bsNone);
        form->SetBounds(0, 0, 300, 200);
        list = new TListBox(form.get());
        list->SetName("List");
        list->SetParent(form.get());
        list->SetStyle(lbOwnerDrawFixed);
        list->SetItemHeight(16);
        list->SetBounds(10, 10, 120, 4 + 4 * 16); // four lines show
        list->SetMultiSelect(multiSelect);
        // The expected indices rest on this unsorted order and mixed case: the items starting with
        // "a" are at 0, 1 and 5, those with "b" at 2 and 3.
        for (const char* item : {"Apple", "apricot", "Banana", "blueberry", "Cherry", "abc"}) {
            list->Items()->Add(item);
        }
        list->OnClick = MethodOf<&ListForm::Clicks::click>(&clicks);
        form->Show();
    }
    LRESULT send(Cardinal msg, WPARAM w = 0, LPARAM l = 0) { return list->Perform(msg, w, l); }
    // The messages carry strings and buffers as a pointer inside an LPARAM, so the text must live
    // until Perform returns.
    static LPARAM text(const char* s) { return reinterpret_cast<LPARAM>(s); }

    struct Clicks : TObject {
        void click(TObject*) { ++count; }
        int count = 0;
    } clicks;
    Owned<TForm> form;
    TListBox* list;
};

TEST(ListBoxMessages, AnswerAsTheSystemsListBox) {
    ListForm f;
    // Filled by the LB_GETTEXT case in the table and checked once the loop is done.
    char buffer[32] = {};
    struct Case {
        const char* what;
        Cardinal msg;
        WPARAM w;
        LPARAM l;
        LRESULT result;
    };
    // The cases run from top to bottom on one list, so each sees the selection and scroll position
    // left by those before. LB_SETCURSEL with -1 answers LB_ERR although it does clear the
    // selection, as the next case shows. A find begins after the item given and goes round: "ban"
    // from 5 wraps to 2, and "banana" from 2 comes back to 2 last. Six items with four showing
    // make 2 the highest top index, so asking for 5 gives 2.
    const Case cases[] = {
        {"count", LB_GETCOUNT, 0, 0, 6},
        {"no selection", LB_GETCURSEL, 0, 0, LB_ERR},
        {"select", LB_SETCURSEL, 2, 0, 2},
        {"the selection", LB_GETCURSEL, 0, 0, 2},
        {"selected?", LB_GETSEL, 2, 0, 1},
        {"not selected", LB_GETSEL, 1, 0, 0},
        {"no such item's selection", LB_GETSEL, 6, 0, LB_ERR},
        {"select nothing", LB_SETCURSEL, static_cast<WPARAM>(-1), 0, LB_ERR},
        {"nothing selected", LB_GETCURSEL, 0, 0, LB_ERR},
        {"select beyond the end", LB_SETCURSEL, 6, 0, LB_ERR},
        {"text length", LB_GETTEXTLEN, 3, 0, 9},
        {"no such text", LB_GETTEXTLEN, 9, 0, LB_ERR},
        {"text", LB_GETTEXT, 4, ListForm::text(buffer), 6},
        {"item height", LB_GETITEMHEIGHT, 0, 0, 16},
        {"prefix from the top, ignoring case", LB_FINDSTRING, static_cast<WPARAM>(-1),
         ListForm::text("AP"), 0},
        {"prefix after an item", LB_FINDSTRING, 0, ListForm::text("ap"), 1},
        {"prefix going round", LB_FINDSTRING, 5, ListForm::text("ban"), 2},
        {"prefix matching the start item last", LB_FINDSTRING, 2, ListForm::text("banana"), 2},
        {"no prefix", LB_FINDSTRING, static_cast<WPARAM>(-1), ListForm::text("kiwi"), LB_ERR},
        {"whole text", LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), ListForm::text("ABC"), 5},
        {"whole text only", LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), ListForm::text("ap"),
         LB_ERR},
        {"top", LB_GETTOPINDEX, 0, 0, 0},
        {"scroll", LB_SETTOPINDEX, 1, 0, LB_OKAY},
        {"scrolled", LB_GETTOPINDEX, 0, 0, 1},
        {"scroll past the last page", LB_SETTOPINDEX, 5, 0, LB_OKAY},
        {"the last page", LB_GETTOPINDEX, 0, 0, 2},
        {"scroll to no item", LB_SETTOPINDEX, 6, 0, LB_ERR},
        {"multi-select only", LB_SELITEMRANGE, 1, MAKELPARAM(0, 1), LB_ERR},
        {"multi-select count only", LB_GETSELCOUNT, 0, 0, LB_ERR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(f.send(c.msg, c.w, c.l), c.result);
    }
    EXPECT_STREQ(buffer, "Cherry");
    // The finds select nothing, and the failed selection of item 6 leaves the list without a
    // choice.
    EXPECT_EQ(f.list->ItemIndex(), -1);
    EXPECT_EQ(f.clicks.count, 0); // messages are code, not the user
}

TEST(ListBoxMessages, ItemRectAndItemFromPointUseTheSystemsLayout) {
    ListForm f;
    f.send(LB_SETTOPINDEX, 1);
    // Asked of the list rather than worked out from the 120 pixels, because the border and the
    // scroll bar take part of it.
    int width = f.list->ClientWidth();
    TRect rect;
    // With item 1 at the top, item 2 is in the second row, from 16 to 32.
    EXPECT_EQ(f.send(LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&rect)), 1);
    EXPECT_EQ(rect, Rect(0, 16, width, 32));
    // A result of 0 means the item is out of view; the rectangle is filled in all the same, here
    // one row above the client area.
    EXPECT_EQ(f.send(LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rect)), 0); // above the top
    EXPECT_EQ(rect, Rect(0, -16, width, 0));
    EXPECT_EQ(f.send(LB_GETITEMRECT, 6, reinterpret_cast<LPARAM>(&rect)), LB_ERR);

    // The index in the low word; the high word is 1 outside the client area or below the
    // last item.
    struct Case {
        int x;
        int y;
        int index;
        int outside;
    };
    // The row is y / 16, counted from top item 1: y = 17 gives row 1 and item 2, y = 63 gives row
    // 3 and item 4. Points outside get the nearest visible item, so y = 90 gives 4 and y = -8
    // gives 1.
    const Case cases[] = {
        {5, 0, 1, 0}, {5, 17, 2, 0}, {5, 63, 4, 0}, {-3, 20, 2, 1}, {5, 90, 4, 1}, {5, -8, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        // MAKELPARAM keeps 16 bits of each coordinate, so -3 and -8 arrive right only if the
        // receiver reads the words as signed.
        const LRESULT r = f.send(LB_ITEMFROMPOINT, 0, MAKELPARAM(c.x, c.y));
        EXPECT_EQ(LOWORD(r), c.index);
        EXPECT_EQ(HIWORD(r), c.outside);
    }
    // Deleting from the end keeps the remaining indices valid. Three items are left, 48 pixels
    // high, so y = 55 is inside the client area but below the last item.
    f.list->Items()->Delete(5);
    f.list->Items()->Delete(4);
    f.list->Items()->Delete(3);
    f.send(LB_SETTOPINDEX, 0);
    const LRESULT below = f.send(LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 55));
    EXPECT_EQ(LOWORD(below), 2); // the nearest: the last item
    EXPECT_EQ(HIWORD(below), 1);
    f.list->Clear();
    width = f.list->ClientWidth(); // the scroll bar went with the items
    EXPECT_EQ(f.send(LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rect)), 1);
    EXPECT_EQ(rect, Rect(0, 0, width, 16)); // the first place of an empty list
}

TEST(ListBoxMessages, MultiSelectListsSelectRanges) {
    ListForm f(true);
    EXPECT_EQ(f.send(LB_SETCURSEL, 1), LB_ERR);                       // single selection only
    // The bounds 4 and 1 select items 1 to 4, four in all; taking 2 and 3 out again below leaves 1
    // and 4, hence "010010".
    EXPECT_EQ(f.send(LB_SELITEMRANGE, 1, MAKELPARAM(4, 1)), LB_OKAY); // either order
    EXPECT_EQ(f.send(LB_GETSELCOUNT), 4);
    EXPECT_EQ(f.send(LB_SELITEMRANGE, 0, MAKELPARAM(2, 3)), LB_OKAY);
    std::string picked;
    for (int i = 0; i < 6; ++i) {
        // Compared with 0 because LB_ERR is negative and would count as true.
        picked += f.send(LB_GETSEL, i) > 0 ? '1' : '0';
    }
    EXPECT_EQ(picked, "010010");
    // For LB_SETSEL the first value is the state to set and the second the item, with -1 standing
    // for the whole list.
    EXPECT_EQ(f.send(LB_SETSEL, 1, -1), LB_OKAY); // all
    EXPECT_EQ(f.list->SelCount(), 6);
    EXPECT_EQ(f.send(LB_SETSEL, 0, 3), LB_OKAY);
    EXPECT_FALSE(f.list->Selected(3));
    EXPECT_EQ(f.send(LB_SETSEL, 0, 6), LB_ERR);
    EXPECT_EQ(f.send(LB_SELITEMRANGE, 1, MAKELPARAM(4, 40)), LB_OKAY); // cut at the end
    EXPECT_TRUE(f.list->Selected(5));
}

// Sends one key press per byte, so it suits single-byte text; a double-byte character would be
// torn in two. The key code is unknown, which leaves the text to carry the character.
void typeText(TWinControl* control, const char* text) {
    for (const char* p = text; *p != 0; ++p) {
        const char one[2] = {*p, 0};
        input::key(control, Qt::Key_unknown, one);
    }
}

TEST(ListBoxTypeAhead, TypedCharactersSearchAsOnePrefixUntilAPause) {
    ListForm f;
    f.list->SetFocus();
    struct Step {
        const char* typed;
        int index;
        int clicks;
    };
    // The prefix carries over from step to step. A search that finds something fires OnClick even
    // when the index stays the same, as the backspace step shows; one that fails fires nothing.
    const Step steps[] = {
        {"b", 2, 1},  // Banana
        {"l", 3, 2},  // "bl": blueberry
        {"x", 3, 2},  // "blx": nothing, the choice stays
        {"\b", 3, 3}, // back to "bl": blueberry again
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.typed);
        typeText(f.list, step.typed);
        EXPECT_EQ(f.list->ItemIndex(), step.index);
        EXPECT_EQ(f.clicks.count, step.clicks);
    }
    // The same letter again is a longer prefix, which the class library's own search does not
    // find ("bb"); after half a second the search starts over.
    typeText(f.list, "b");
    // Added to the "bl" left by the steps, this letter makes "blb", which no item starts with.
    EXPECT_EQ(f.list->ItemIndex(), 3);
    // Just over the half second. Without the pause the "c" would lengthen the old prefix and find
    // nothing instead of Cherry.
    std::this_thread::sleep_for(std::chrono::milliseconds(520));
    typeText(f.list, "c");
    EXPECT_EQ(f.list->ItemIndex(), 4);
}

// The replacement the editor extension installs: search from the current item, and fall back
// to the typed text's last character.
LRESULT findFromCurrent(HWND window, Cardinal msg, WPARAM, LPARAM text) {
    // The start item the list box passes is left unnamed and unused; the search position comes
    // from the current selection instead.
    const auto* typed = reinterpret_cast<const char*>(text);
    const size_t n = std::strlen(typed);
    const LRESULT cur = SendMessage(window, LB_GETCURSEL, 0, 0);
    // The find looks after the start item, so cur - 1 lets the current item match again while a
    // prefix grows. A single letter starts at cur and so moves on. With cur = 0 the start becomes
    // -1, which means from the top.
    const LRESULT start = cur != -1 && n != 1 ? cur - 1 : cur;
    LRESULT r = SendMessage(window, msg, static_cast<WPARAM>(start), text);
    if (r == LB_ERR) {
        // Reads typed[n - 1], so the text must hold at least one character. For "aa" with item 0
        // current no prefix matches, and the search for "a" after 0 gives 1.
        const char last[2] = {typed[n - 1], 0};
        r = SendMessage(window, msg, static_cast<WPARAM>(cur), reinterpret_cast<LPARAM>(last));
    }
    return r;
}

TEST(ListBoxTypeAhead, TheFindCanBeReplacedForEveryListBox) {
    ListForm f;
    ListForm other;
    // The hook is returned by reference and applies to every list box in the program. The checks
    // up to the restore are EXPECTs, which don't leave the test early, so the old function is put
    // back even when one fails.
    const TListBoxFindString previous = ListBoxFindStringHook();
    ListBoxFindStringHook() = &findFromCurrent;
    f.list->SetFocus();
    typeText(f.list, "a");
    EXPECT_EQ(f.list->ItemIndex(), 0);
    typeText(f.list, "a"); // the same letter again moves on to the next item starting with it
    EXPECT_EQ(f.list->ItemIndex(), 1);
    typeText(f.list, "a");
    EXPECT_EQ(f.list->ItemIndex(), 5);
    other.list->SetItemIndex(5);
    other.list->SetFocus();
    // The "a" alone goes round from 5 to 0; "ab" then starts at -1 and finds 5 from the top.
    typeText(other.list, "ab"); // "abc" is current and matches the refined text: it stays
    EXPECT_EQ(other.list->ItemIndex(), 5);
    ListBoxFindStringHook() = previous;
}

TEST(ListBoxTypeAhead, DoubleByteCharactersAreSearchedWhole) {
    ListForm f;
    f.list->Items()->Add("甲乙"_ansi);
    f.list->Items()->Add("乙丙"_ansi);
    f.list->SetFocus();
    const String second = "乙"_ansi;
    // One key press carries the whole character. The answer is 7 and not 6, because item 6 has the
    // character in second place and the search compares beginnings.
    input::key(f.list, Qt::Key_unknown, "乙");
    EXPECT_EQ(f.list->ItemIndex(), 7);
    EXPECT_EQ(second.size(), 2u);
}

} // namespace
