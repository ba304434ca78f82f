/*
 * Checks the drawing and measuring requests that owner-drawn buttons, list boxes and combo boxes
 * receive. Two test classes handle the draw message themselves: one paints a whole button face,
 * the other shifts the item rectangle and passes the message on to the inherited list box. DrawLog
 * serves as handler for the list and combo events, and records each rectangle, state and colour as
 * it was handed over. The tests force a paint, then compare the newest record, and in places the
 * pixels, with the expected values.
 */
#include "TestForms.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/widgets/Button.h"
#include "vcl/widgets/ComboBox.h"
#include "vcl/widgets/ListBox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QWidget>

#include <functional>
#include <gtest/gtest.h>

// Owner-drawn buttons, list boxes and combo boxes: what reaches the drawing handler, and where.

namespace {

// Names the set bits in the order of the table, whatever caused them: ODS_SELECTED with ODS_FOCUS
// gives "selected focus". No known bit gives "-", so an idle state differs from an empty string.
std::string stateText(Cardinal state) {
    std::string text;
    const std::pair<Cardinal, const char*> names[] = {
        {ODS_SELECTED, "selected"}, {ODS_DISABLED, "disabled"}, {ODS_FOCUS, "focus"},
        {ODS_DEFAULT, "default"},   {ODS_COMBOBOXEDIT, "edit"},
    };
    for (const auto& [bit, name] : names) {
        if (state & bit) {
            text += text.empty() ? name : std::string(" ") + name;
        }
    }
    return text.empty() ? "-" : text;
}

} // namespace

/** A button whose face its message handler paints: red while pressed, else green. */
class TFaceButton : public TButton {
    VCL_CLASS(TFaceButton, TButton)
public:
    // Owner drawing is switched on in the constructor, before the window exists, so that the
    // window is made with it and asks for its size.
    explicit TFaceButton(TComponent* AOwner) : TButton(AOwner) { SetOwnerDraw(true); }
    std::vector<std::string> faces;
    TRect lastRect;
    // Starts at -1, -1, a size no control has, so a measure message that never came would be
    // noticed.
    TPoint measured{-1, -1};

protected:
    void CNDrawItem(TWMDrawItem& Message) {
        const TDrawItemStruct& item = *Message.DrawItemStruct;
        EXPECT_EQ(item.CtlType, Cardinal{ODT_BUTTON});
        faces.push_back(stateText(item.itemState));
        lastRect = item.rcItem;
        // The canvas draws on the device context that came with the message, so it is needed no
        // longer than this call.
        TCanvas canvas;
        canvas.SetHandle(item.hDC);
        canvas.Brush()->SetColor(item.itemState & ODS_SELECTED ? clRed : clLime);
        canvas.FillRect(item.rcItem);
    }
    void CNMeasureItem(TWMMeasureItem& Message) {
        measured = {Message.MeasureItemStruct->itemWidth, Message.MeasureItemStruct->itemHeight};
    }
};

// Ties the two message numbers to the methods above; without these entries the messages would go
// to the inherited handling.
VCL_PUBLISH(TFaceButton, "Tests") {
    VCL_MESSAGE(CN_DRAWITEM, CNDrawItem);
    VCL_MESSAGE(CN_MEASUREITEM, CNMeasureItem);
}

/** A list box made owner-drawn by its window style, with a 13-pixel mark column in front of
 *  each line, as the editor's mark lists draw. */
class TMarkColumnList : public TListBox {
    VCL_CLASS(TMarkColumnList, TListBox)
public:
    explicit TMarkColumnList(TComponent* AOwner) : TListBox(AOwner) { SetOwnerDrawWindow(true); }

protected:
    void CNDrawItem(TWMDrawItem& Message) {
        TDrawItemStruct& item = *Message.DrawItemStruct;
        // The item is a reference into the message, so the inherited handler, and OnDrawItem
        // behind it, see a rectangle that already begins at 13.
        item.rcItem.Left += 13;
        // The search for a handler starts at the parent class. Dispatching from this class would
        // find this method again and never end.
        dispatchFrom(inherited::classRecord(), &Message);
        TCanvas canvas;
        canvas.SetHandle(item.hDC);
        canvas.Brush()->SetColor(clBlue);
        // Left is still shifted here, so the column is given as 0 to 13 outright and just the top
        // and bottom come from the item.
        canvas.FillRect(Rect(0, item.rcItem.Top, 13, item.rcItem.Bottom));
    }
};

VCL_PUBLISH(TMarkColumnList, "Tests") {
    VCL_MESSAGE(CN_DRAWITEM, CNDrawItem);
}

namespace {

Owned<TForm> makeForm() {
    Owned<TForm> form(TForm::Create(nullptr, TCreateNew{}));
    form->SetBorderStyle(bsNone);
    form->SetBounds(0, 0, 400, 300);
    return form;
}

// What the drawing handlers see: the item, its rectangle and state, and the canvas as it is
// handed over.
struct DrawLog : TObject {
    struct Entry {
        int index;
        TRect rect;
        TOwnerDrawState state;
        TColor brush;
        TColor font;
    };
    // List boxes and combo boxes each have their own Canvas(), so the class is checked before the
    // cast. The colours are read before anything is drawn, because they are what the control
    // prepared.
    void draw(TWinControl* control, int index, TRect rect, TOwnerDrawState state) {
        TCanvas* canvas = control->InheritsFrom(TCustomListBox::classRecord())
                              ? static_cast<TCustomListBox*>(control)->Canvas()
                              : static_cast<TCustomComboBox*>(control)->Canvas();
        entries.push_back({index, rect, state, canvas->Brush()->Color(), canvas->Font()->Color()});
        canvas->FillRect(rect);
    }
    void measure(TWinControl*, int index, int& height) {
        measured.push_back(index);
        // Gives each index its own height, so a mix-up of items would show: index 0 gets 10 and
        // index 4 gets 30.
        height = 10 + 5 * index;
    }
    // Searches from the newest entry back, since an item may have been painted several times. The
    // pointer refers into the vector and is void once entries is cleared or grows.
    const Entry* find(int index) const {
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            if (it->index == index) {
                return &*it;
            }
        }
        return nullptr;
    }
    std::vector<Entry> entries;
    std::vector<int> measured;
};

TEST(OwnerDraw, AButtonPaintsItsFaceThroughDrawItemWithItsState) {
    Owned<TForm> form = makeForm();
    auto* face = new TFaceButton(form.get());
    face->SetBounds(10, 10, 80, 25);
    face->SetParent(form.get());
    auto* other = new TButton(form.get());
    other->SetBounds(100, 10, 80, 25);
    other->SetParent(form.get());
    auto* notAButton = new TListBox(form.get());
    notAButton->SetBounds(10, 50, 80, 50);
    notAButton->SetParent(form.get());
    int clicks = 0;
    struct Counter : TObject {
        int* count;
        void click(TObject*) { ++*count; }
    } counter;
    counter.count = &clicks;
    face->OnClick = MethodOf<&Counter::click>(&counter);
    form->Show();
    EXPECT_EQ(face->measured, Point(80, 25)); // asked for its size when its window was made

    // Repaints at once, so the last recorded face belongs to the present state and not to an
    // earlier paint.
    const auto faceNow = [&] {
        face->Repaint();
        return face->faces.empty() ? std::string() : face->faces.back();
    };
    // The point 40, 12 is about the middle of the 80 by 25 face.
    const auto pixel = [&] { return TControlCanvas(face).Pixels(40, 12); };
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* state;
        TColor colour;
    };
    // Each step builds on the state left by the one before, so they can't be reordered. A focused
    // button counts as the default one, which is why "default" goes when another button gets the
    // focus and returns once SetDefault(true) is called while a list box has it.
    const Step steps[] = {
        {"shown with the focus", [] {}, "focus default", clLime},
        {"pressed", [&] { input::press(face, 20, 10); }, "selected focus default", clRed},
        {"released", [&] { input::release(face, 20, 10); }, "focus default", clLime},
        {"another button focused", [&] { other->SetFocus(); }, "-", clLime},
        {"the default button, while no button has the focus",
         [&] {
             notAButton->SetFocus();
             face->SetDefault(true);
         },
         "default", clLime},
        {"disabled", [&] { face->SetEnabled(false); }, "disabled default", clLime},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(faceNow(), step.state);
        EXPECT_EQ(pixel(), step.colour);
    }
    EXPECT_EQ(face->lastRect, Rect(0, 0, 80, 25));
    // The press and release steps together make the single click; repainting, focus changes and
    // disabling add none.
    EXPECT_EQ(clicks, 1);
}

TEST(OwnerDraw, ListItemsAreDrawnThroughDrawItemOnAPreparedCanvas) {
    DrawLog log;
    Owned<TForm> form = makeForm();
    auto* list = new TMarkColumnList(form.get());
    list->SetBounds(10, 10, 150, 100);
    list->SetParent(form.get());
    list->SetItemHeight(18);
    for (const char* item : {"zero", "one", "two"}) {
        list->Items()->Add(item);
    }
    list->OnDrawItem = MethodOf<&DrawLog::draw>(&log);
    // Style() still reports a standard list, because owner drawing was asked for through the
    // window and not through the style property.
    EXPECT_EQ(list->Style(), lbStandard);
    EXPECT_EQ(list->ItemHeight(), 18); // its window is owner-drawn, so the height set counts
    list->SetItemIndex(1);
    form->Show();
    list->SetFocus();
    list->Repaint();

    struct Case {
        int index;
        TOwnerDrawState state;
        TColor brush;
        TColor font;
    };
    // The brush and font colours must already suit the state when the handler is called. Only item
    // 1 is both selected and focused.
    const Case cases[] = {
        {0, {}, clWindow, clWindowText},
        {1, {odSelected, odFocused}, clHighlight, clHighlightText},
        {2, {}, clWindow, clWindowText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const DrawLog::Entry* entry = log.find(c.index);
        ASSERT_NE(entry, nullptr);
        // Rows are 18 high and begin after the mark column, so item 1 covers y 18 to 36 from x 13
        // on.
        EXPECT_EQ(entry->rect, Rect(13, 18 * c.index, list->ClientWidth(), 18 * (c.index + 1)));
        EXPECT_EQ(entry->state, c.state);
        EXPECT_EQ(entry->brush, c.brush);
        EXPECT_EQ(entry->font, c.font);
    }
    TControlCanvas pixels(list);
    EXPECT_EQ(pixels.Pixels(5, 5), clBlue);                                 // the mark column
    // 18 + 9 is the middle of row 1. The highlight colour is a system colour, so ColorToRGB()
    // turns it into the value a pixel can hold.
    EXPECT_EQ(pixels.Pixels(100, 18 + 9), TColor(ColorToRGB(clHighlight))); // the selected line

    // Old entries are dropped so that find(0) can't return a paint from before the list was
    // disabled.
    log.entries.clear();
    list->SetEnabled(false);
    list->Repaint();
    ASSERT_NE(log.find(0), nullptr);
    EXPECT_TRUE(log.find(0)->state.Contains(odDisabled));
}

TEST(OwnerDraw, VariableHeightItemsAreMeasuredWhenAdded) {
    DrawLog log;
    Owned<TForm> form = makeForm();
    auto* list = new TListBox(form.get());
    // The extra 4 pixels go to the border and leave 60 for the items.
    list->SetBounds(0, 0, 120, 4 + 60);
    list->SetParent(form.get());
    // The handler and the style have to be set before the items are added, because each item is
    // measured at that moment.
    list->OnMeasureItem = MethodOf<&DrawLog::measure>(&log);
    list->SetStyle(lbOwnerDrawVariable);
    for (const char* item : {"a", "b", "c", "d", "e"}) {
        list->Items()->Add(item); // heights 10, 15, 20, 25, 30
    }
    EXPECT_EQ(log.measured, (std::vector<int>{0, 1, 2, 3, 4}));
    // Items 0 and 1 take 10 + 15 = 25, so item 2 runs from 25 to 25 + 20 = 45.
    EXPECT_EQ(list->ItemRect(2), Rect(0, 25, list->ClientWidth(), 45));
    EXPECT_EQ(list->ItemAtPos(Point(5, 26), true), 2);
    // Item 3 covers 45 to 70 and is cut off at 60, yet its visible part still counts as a hit.
    EXPECT_EQ(list->ItemAtPos(Point(5, 59), true), 3);
    EXPECT_EQ(list->Perform(LB_GETITEMHEIGHT, 4, 0), 30);
    EXPECT_EQ(list->visibleItems(), 3); // 10 + 15 + 20 fit in 60, the next does not
    list->SetTopIndex(4);
    EXPECT_EQ(list->TopIndex(), 3); // 25 + 30 is the last that fits
    // With item 3 on top, 10 + 15 + 20 = 45 pixels are scrolled away, so item 2 lies at 25 - 45 =
    // -20 and ends at 0.
    EXPECT_EQ(list->ItemRect(2), Rect(0, -20, list->ClientWidth(), 0));
    list->Items()->Delete(0);
    // The heights move along with their items: the former item 1 keeps its 15, where measuring it
    // anew as index 0 would have given 10.
    EXPECT_EQ(list->Perform(LB_GETITEMHEIGHT, 0, 0), 15);
}

TEST(OwnerDraw, AComboBoxDrawsItsChoiceInTheSelectionFieldAndItsListItems) {
    DrawLog log;
    Owned<TForm> form = makeForm();
    auto* combo = new TComboBox(form.get());
    combo->SetParent(form.get());
    combo->SetStyle(csOwnerDrawFixed);
    combo->SetItemHeight(14);
    combo->SetBounds(10, 10, 121, 30);
    // The requested 30 is ignored: 14 for the item plus 3 above and 3 below make 20.
    EXPECT_EQ(combo->Height(), 20); // the selection field and the border decide
    for (const char* item : {"255", "65280", "blue"}) {
        combo->Items()->Add(item);
    }
    combo->OnDrawItem = MethodOf<&DrawLog::draw>(&log);
    combo->SetItemIndex(1);
    form->Show();
    // Grabbing the widget renders it at once, which calls the drawing handler without waiting for
    // the event loop.
    combo->widget()->grab();
    const DrawLog::Entry* field = log.find(1);
    ASSERT_NE(field, nullptr);
    // The field lies inside the 3-pixel edge and leaves 16 on the right: x runs from 3 to 121 - 3
    // - 16 = 102, and y from 3 to 17, the item height of 14.
    EXPECT_EQ(field->rect, Rect(3, 3, 121 - 3 - 16, 17));
    EXPECT_TRUE(field->state.Contains(odComboBoxEdit));

    // Items of the open list start at x 0; the current one is drawn selected.
    log.entries.clear();
    combo->SetDroppedDown(true);
    auto* view = static_cast<QComboBox*>(combo->widget())->view();
    // The list's items are drawn by its own view, so it is the view's viewport that must be
    // grabbed, while the list is open.
    view->viewport()->grab();
    combo->SetDroppedDown(false);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const DrawLog::Entry* item = log.find(i);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->rect.Left, 0);
        EXPECT_EQ(item->rect.Height(), 14);
        // This flag tells the handler the selection field from a list row; both report index 1 for
        // the current choice.
        EXPECT_FALSE(item->state.Contains(odComboBoxEdit));
        EXPECT_EQ(item->state.Contains(odSelected), i == 1);
    }
}

} // namespace
