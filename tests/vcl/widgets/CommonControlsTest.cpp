/*
 * Exercises tab controls, page controls, splitters, status bars and tool bars on small forms,
 * built either in code or from form text run through the resource reader. Simulated mouse and
 * keyboard input goes to a window, and a Listener bound to the events records what fired and in
 * which order. The tests then compare that log and the controls' bounds with exact values, so they
 * depend on the borderless forms' known sizes. Handlers are attached before a change made from
 * code wherever the test must prove that the change raises nothing.
 */
#include "TestForms.h"
#include "vcl/core/FormText.h"
#include "vcl/widgets/Button.h"
#include "vcl/widgets/FormReader.h"
#include "vcl/widgets/Panel.h"
#include "vcl/widgets/Splitter.h"
#include "vcl/widgets/StatusBar.h"
#include "vcl/widgets/TabControl.h"
#include "vcl/widgets/ToolBar.h"

#include <QtCore/Qt>

#include <gtest/gtest.h>

namespace {

// Writes each event with its sender's name to one log, so the order across different events can be
// compared as a whole.
struct Listener : TObject {
    void change(TObject* s) { log.push_back("change " + name(s)); }
    // Logs before it answers, so a refused change still leaves its "changing" entry.
    void changing(TObject* s, bool& allow) {
        log.push_back("changing " + name(s));
        allow = allowChange;
    }
    void click(TObject* s) { log.push_back("click " + name(s)); }
    void moved(TObject* s) { log.push_back("moved " + name(s)); }
    // The unchecked cast requires each sender to be a component.
    static std::string name(TObject* s) { return static_cast<TComponent*>(s)->Name(); }
    EventLog log;
    bool allowChange = true;
};

Owned<TForm> makeForm() {
    Owned<TForm> form(TForm::Create(nullptr, TCreateNew{}));
    form->SetBorderStyle(bsNone);
    form->SetBounds(0, 0, 400, 300);
    return form;
}

// Parses the form text and applies it to an empty form, which thereby becomes the root and owner
// of the components the text describes.
Owned<TForm> readForm(const char* text) {
    Owned<TForm> form(TForm::Create(nullptr, TCreateNew{}));
    ReadComponentResource(form.get(), parseFormText(text, "test.form"), "test.form");
    return form;
}

// A name that is absent or belongs to another type gives null and a test failure carrying the
// name.
template <class T>
T* find(TComponent* root, const char* name) {
    auto* component = dynamic_cast<T*>(root->FindComponent(name));
    EXPECT_NE(component, nullptr) << name;
    return component;
}

TPoint centre(const TRect& r) {
    return Point((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}

TEST(TabControls, ChangeOnlyWhenTheUserPicksATab) {
    Listener l;
    Owned<TForm> form = makeForm();
    auto* tabs = new TTabControl(form.get());
    tabs->SetName("Tabs");
    tabs->SetParent(form.get());
    tabs->SetBounds(0, 0, 300, 200);
    tabs->Tabs()->Add("One");
    tabs->Tabs()->Add("Two");
    tabs->Tabs()->Add("Three");
    tabs->OnChange = MethodOf<&Listener::change>(&l);
    tabs->OnChanging = MethodOf<&Listener::changing>(&l);
    tabs->SetTabIndex(1); // from code: no events
    EXPECT_EQ(tabs->TabIndex(), 1);
    form->Show();

    // The rectangle is asked for after Show and its middle is clicked, so the test does not depend
    // on tab widths, which follow the captions.
    const TPoint third = centre(tabs->TabRect(2));
    input::click(tabs, third.X, third.Y);
    EXPECT_EQ(tabs->TabIndex(), 2);
    // A refusal keeps the tab.
    l.allowChange = false;
    const TPoint first = centre(tabs->TabRect(0));
    input::click(tabs, first.X, first.Y);
    EXPECT_EQ(tabs->TabIndex(), 2);
    // The arrow keys move between the tabs as the user's choice.
    l.allowChange = true;
    tabs->SetFocus();
    input::key(tabs, Qt::Key_Left);
    EXPECT_EQ(tabs->TabIndex(), 1);
    // The click on the third tab gives a changing and change pair, the refused click a changing
    // alone, and the arrow key another pair.
    EXPECT_EQ(l.log, (EventLog{"changing Tabs", "change Tabs", "changing Tabs", "changing Tabs",
                               "change Tabs"}));
    // The display area lies inside the frame below the tabs.
    EXPECT_GE(tabs->DisplayRect().Top, tabs->TabRect(0).Bottom);
}

TEST(TabControls, MultiLineTabsKeepTheSelectedRowNextToTheArea) {
    Owned<TForm> form = makeForm();
    auto* tabs = new TTabControl(form.get());
    tabs->SetParent(form.get());
    // With tabs 50 wide, 120 leaves room for two in a row: A and B, then C and D.
    tabs->SetBounds(0, 0, 120, 200);
    tabs->SetMultiLine(true);
    tabs->SetTabWidth(50);
    for (const char* caption : {"A", "B", "C", "D"}) {
        tabs->Tabs()->Add(caption);
    }
    tabs->SetTabIndex(0);
    // Two tabs to a row; the first row holds the selection and lies below the other.
    EXPECT_GT(tabs->TabRect(0).Top, tabs->TabRect(2).Top);
    EXPECT_EQ(tabs->TabRect(0).Top, tabs->TabRect(1).Top);
    // Choosing D swaps the rows, so its row is now the lower one. Positions read before a
    // selection change no longer hold after it.
    tabs->SetTabIndex(3);
    EXPECT_GT(tabs->TabRect(3).Top, tabs->TabRect(0).Top);
    // Hit testing has to follow the moved rows: B's current centre must still map to index 1.
    EXPECT_EQ(tabs->IndexOfTabAt(centre(tabs->TabRect(1)).X, centre(tabs->TabRect(1)).Y), 1);
}

// ActivePage names TabSheet2 before that object appears in the text, so the reader can resolve the
// reference no earlier than when the sheet exists.
const char* const pagesForm = R"(object Form1: TForm
  Left = 0
  Top = 0
  Width = 400
  Height = 300
  BorderStyle = bsNone
  object PageControl1: TPageControl
    Left = 0
    Top = 0
    Width = 300
    Height = 200
    ActivePage = TabSheet2
    TabOrder = 0
    object TabSheet1: TTabSheet
      Caption = 'First'
      object Button1: TButton
        Left = 8
        Top = 8
        Width = 75
        Height = 25
        Caption = 'One'
        TabOrder = 0
      end
    end
    object TabSheet2: TTabSheet
      Caption = 'Second'
      ImageIndex = 1
      object Button2: TButton
        Left = 8
        Top = 8
        Width = 75
        Height = 25
        Caption = 'Two'
        TabOrder = 0
      end
    end
  end
end
)";

TEST(PageControls, PagesFromTheResourceShowTheActivePageOnly) {
    Listener l;
    Owned<TForm> form = readForm(pagesForm);
    auto* pages = find<TPageControl>(form.get(), "PageControl1");
    auto* sheet1 = find<TTabSheet>(form.get(), "TabSheet1");
    auto* sheet2 = find<TTabSheet>(form.get(), "TabSheet2");
    // Stops the test here on a wrong count, before pages are fetched by index.
    ASSERT_EQ(pages->PageCount(), 2);
    EXPECT_EQ(pages->Pages(0), sheet1);
    EXPECT_EQ(sheet1->PageControl(), pages);
    EXPECT_EQ(sheet2->ImageIndex(), 1);
    EXPECT_EQ(pages->ActivePage(), sheet2);
    EXPECT_FALSE(sheet1->Visible());
    EXPECT_TRUE(sheet2->Visible());
    // The page fills the area inside the frame.
    EXPECT_EQ(sheet2->BoundsRect(), pages->DisplayRect());

    pages->OnChange = MethodOf<&Listener::change>(&l);
    pages->OnChanging = MethodOf<&Listener::changing>(&l);
    pages->SetActivePage(sheet1); // from code: no events
    // Leaves the second page active, so the click on the first tab below is a real change.
    pages->SetActivePageIndex(1);
    EXPECT_TRUE(l.log.empty());
    form->Show();
    const TPoint first = centre(pages->TabRect(0));
    input::click(pages, first.X, first.Y);
    EXPECT_EQ(pages->ActivePage(), sheet1);
    EXPECT_TRUE(sheet1->Showing());
    EXPECT_FALSE(sheet2->Showing());

    // Ctrl+Tab turns the pages while the focus is on the page.
    find<TButton>(form.get(), "Button1")->SetFocus();
    // The key goes to the button inside the page, not to the page control, which still has to
    // receive it and raise the same two events as a click.
    input::key(find<TButton>(form.get(), "Button1"), Qt::Key_Tab, "\t", false, true);
    EXPECT_EQ(pages->ActivePage(), sheet2);
    EXPECT_EQ(l.log, (EventLog{"changing PageControl1", "change PageControl1",
                               "changing PageControl1", "change PageControl1"}));

    // A hidden tab is skipped; its page stays in the list.
    sheet1->SetTabVisible(false);
    // TabIndex counts the tabs that show: with the first one hidden the second moves from 1 to 0,
    // and the hidden one reports -1. PageCount still counts both.
    EXPECT_EQ(sheet2->TabIndex(), 0);
    EXPECT_EQ(sheet1->TabIndex(), -1);
    EXPECT_EQ(pages->PageCount(), 2);
}

TEST(PageControls, TheFirstPageIsActiveWhenNoneWasChosen) {
    Owned<TForm> form = makeForm();
    auto* pages = new TPageControl(form.get());
    pages->SetParent(form.get());
    auto* a = new TTabSheet(form.get());
    a->SetPageControl(pages);
    auto* b = new TTabSheet(form.get());
    b->SetPageControl(pages);
    // The first sheet to join becomes active, and adding a second does not take that over.
    EXPECT_EQ(pages->ActivePage(), a);
    b->SetPageIndex(0);
    EXPECT_EQ(pages->Pages(0), b);
    // Deleting a sheet must also take it out of the page control's list and leave the remaining
    // sheet active, with no pointer to the deleted one.
    delete a;
    EXPECT_EQ(pages->PageCount(), 1);
    EXPECT_EQ(pages->ActivePage(), b);
}

TEST(Splitters, ResizeTheirNeighbourWithinMinSize) {
    Listener l;
    Owned<TForm> form = makeForm();
    form->SetBounds(0, 0, 300, 100);
    auto* left = new TPanel(form.get());
    left->SetParent(form.get());
    left->SetAlign(alLeft);
    left->SetWidth(100);
    auto* splitter = new TSplitter(form.get());
    splitter->SetName("Splitter1");
    splitter->SetParent(form.get());
    // Puts the splitter to the right of the 100 wide panel, which makes that panel the neighbour
    // it resizes.
    splitter->SetLeft(100);
    auto* rest = new TPanel(form.get());
    rest->SetParent(form.get());
    rest->SetAlign(alClient);
    splitter->OnMoved = MethodOf<&Listener::moved>(&l);
    form->Show();
    ASSERT_EQ(splitter->Left(), 100);
    EXPECT_EQ(splitter->Cursor(), crHSplit);

    // The splitter is windowless: the form's window takes its mouse input.
    input::press(form.get(), 101, 50);
    // The press was 1 pixel inside the splitter, and the drag counts from there: 141 - 101 = 40,
    // so the panel grows from 100 to 140.
    input::move(form.get(), 141, 50, true);
    EXPECT_EQ(left->Width(), 140);
    EXPECT_EQ(splitter->Left(), 140);
    // Not beyond the far side minus MinSize (300 - 3 - 30).
    input::move(form.get(), 400, 50, true);
    EXPECT_EQ(left->Width(), 267);
    input::release(form.get(), 400, 50);
    // 267 for the panel and 3 for the splitter leave the client panel exactly its 30 of the form's
    // 300.
    EXPECT_EQ(rest->Width(), 30);

    // Down to MinSize it snaps shut, unless AutoSnap is off.
    splitter->SetAutoSnap(false);
    input::press(form.get(), splitter->Left() + 1, 50);
    // The pointer asks for a width far below 30; without snapping the panel stops at the minimum.
    input::move(form.get(), 5, 50, true);
    input::release(form.get(), 5, 50);
    EXPECT_EQ(left->Width(), 30);
    splitter->SetAutoSnap(true);
    input::press(form.get(), splitter->Left() + 1, 50);
    // Five pixels left of the splitter asks for less than the current 30, which is under the
    // minimum, so the panel closes to 0.
    input::move(form.get(), splitter->Left() - 5, 50, true);
    input::release(form.get(), splitter->Left() - 5, 50);
    EXPECT_EQ(left->Width(), 0);

    // A disabled splitter does not move.
    left->SetWidth(100);
    splitter->SetEnabled(false);
    const int before = left->Width();
    input::press(form.get(), splitter->Left() + 1, 50);
    input::move(form.get(), splitter->Left() + 40, 50, true);
    input::release(form.get(), splitter->Left() + 40, 50);
    EXPECT_EQ(left->Width(), before);
    // Four entries match the four widths the drags produced, 140, 267, 30 and 0. The first drag
    // gave two of them, so the event is not counted per drag, and the disabled splitter added
    // none.
    EXPECT_EQ(l.log.size(), 4U);
}

TEST(Splitters, TopAlignedOnesTakeTheVerticalCursorWhenLoaded) {
    Owned<TForm> form = readForm(R"(object Form1: TForm
  object Splitter1: TSplitter
    Left = 0
    Top = 0
    Width = 200
    Height = 3
    Cursor = crVSplit
    Align = alTop
  end
  object Splitter2: TSplitter
    Left = 0
    Top = 0
    Width = 200
    Height = 3
    Align = alBottom
  end
end
)");
    EXPECT_EQ(find<TSplitter>(form.get(), "Splitter1")->Cursor(), crVSplit);
    // Splitter2 states no cursor, so this one has to come from its bottom alignment; a
    // left-aligned splitter has crHSplit.
    EXPECT_EQ(find<TSplitter>(form.get(), "Splitter2")->Cursor(), crVSplit);
}

TEST(StatusBars, PanelsFromTheResourceTheLastToTheEnd) {
    Owned<TForm> form = readForm(R"(object Form1: TForm
  Left = 0
  Top = 0
  Width = 400
  Height = 300
  BorderStyle = bsNone
  object StatusBar1: TStatusBar
    Left = 0
    Top = 281
    Width = 400
    Height = 19
    Panels = <
      item
        Text = 'Map'
        Width = 100
      end
      item
        Alignment = taCenter
        Width = 50
      end>
    SimplePanel = False
  end
end
)");
    auto* bar = find<TStatusBar>(form.get(), "StatusBar1");
    ASSERT_EQ(bar->Panels()->Count(), 2);
    EXPECT_EQ(bar->Panels()->Items(0)->Text(), "Map");
    EXPECT_EQ(bar->Panels()->Items(1)->Alignment(), taCenter);
    // The text sets no Align, so this is the status bar's own default, and it is what keeps the
    // bar in place when the form grows.
    EXPECT_EQ(bar->Align(), alBottom);
    EXPECT_EQ(bar->BoundsRect(), Rect(0, 281, 400, 300));
    EXPECT_EQ(bar->PanelRect(0).Left, 0);
    EXPECT_EQ(bar->PanelRect(1).Left, 100);
    // By its own Width of 50 the last panel would end at 150; it is stretched to 2 pixels short of
    // the bar's right edge at 400.
    EXPECT_EQ(bar->PanelRect(1).Right, 398);
    // The form grows: the bar stays at the bottom across the whole width.
    form->SetBounds(0, 0, 500, 350);
    // The height stays 19, so the top moves to 350 - 19 = 331.
    EXPECT_EQ(bar->BoundsRect(), Rect(0, 331, 500, 350));
}

TEST(ToolBars, LayButtonsOutLeftToRightAndWrap) {
    Listener l;
    Owned<TForm> form = makeForm();
    auto* bar = new TToolBar(form.get());
    bar->SetParent(form.get());
    EXPECT_EQ(bar->Align(), alTop);
    EXPECT_EQ(bar->Width(), form->ClientWidth());
    // While aligned to the top the bar takes the form's full width, so alignment must go before
    // the narrow bounds can hold. Removing the edge borders lets the buttons start at 0,0.
    bar->SetAlign(alNone);
    bar->SetEdgeBorders({});
    bar->SetBounds(0, 0, 70, 60);
    std::vector<TToolButton*> buttons;
    for (int i = 0; i < 4; ++i) {
        auto* button = new TToolButton(form.get());
        button->SetName("ToolButton" + std::to_string(i + 1));
        // Left rises with each button and is set before the button joins the bar; the expected
        // layout follows that order, although the bar then replaces these positions.
        button->SetLeft(i * 30);
        button->SetParent(bar);
        buttons.push_back(button);
    }
    buttons[1]->SetStyle(tbsSeparator);
    buttons[2]->SetStyle(tbsCheck);
    buttons[2]->OnClick = MethodOf<&Listener::click>(&l);
    EXPECT_EQ(bar->ButtonCount(), 4);
    EXPECT_EQ(buttons[0]->BoundsRect(), Rect(0, 0, 23, 22));
    // A separator is 8 wide instead of 23, which shifts the next button to 31.
    EXPECT_EQ(buttons[1]->BoundsRect(), Rect(23, 0, 31, 22));
    EXPECT_EQ(buttons[2]->BoundsRect(), Rect(31, 0, 54, 22));
    // The third button ends at 54, and 54 + 23 = 77 exceeds the bar's 70, so the fourth starts a
    // new row at 22, one button height down.
    EXPECT_EQ(buttons[3]->BoundsRect(), Rect(0, 22, 23, 44)); // wrapped

    // A check button latches and comes up again.
    form->Show();
    // The input goes to the bar's window; x 40 lies within the third button's 31 to 54, and the
    // bar has to pass the click on.
    input::click(bar, 40, 10);
    EXPECT_TRUE(buttons[2]->Down());
    input::click(bar, 40, 10);
    EXPECT_FALSE(buttons[2]->Down());
    // Releasing the latch counts as a click too, so two clicks give two entries.
    EXPECT_EQ(l.log, (EventLog{"click ToolButton3", "click ToolButton3"}));
}

} // namespace
