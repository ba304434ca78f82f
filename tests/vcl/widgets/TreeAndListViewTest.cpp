/*
 * Exercises tree views and list views through code, mouse, keys and form resources, checking both
 * their state and the exact order of their events. Listeners turn each event into a short string,
 * and small builders supply a form, a connected control and sample content. Tests drop the entries
 * caused by their setup before the step they examine. A tree subclass shows how a descendant can
 * take over right clicks, and the last test saves a window holding both controls to an image and
 * reads a pixel back.
 */
#include "TestForms.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/core/FormText.h"
#include "vcl/widgets/FormReader.h"
#include "vcl/widgets/ListView.h"
#include "vcl/widgets/Menu.h"
#include "vcl/widgets/TreeView.h"

#include <QtCore/Qt>

#include <gtest/gtest.h>

namespace {

// Stands in for a missing node, so that an event without one can still be logged.
std::string text(TTreeNode* node) {
    return node != nullptr ? node->Text() : "nil";
}

// Logs the tree's events with the node's text.
struct TreeListener : TObject {
    void change(TObject*, TTreeNode* node) { log.push_back("change " + text(node)); }
    // Logs the question even when the answer is no, so a refused change leaves a "changing" entry
    // with no "change" after it.
    void changing(TObject*, TTreeNode* node, bool& allow) {
        log.push_back("changing " + text(node));
        allow = allowChange;
    }
    void expanding(TObject*, TTreeNode* node, bool& allow) {
        log.push_back("expanding " + text(node));
        // Supplies a child only to a childless node called "lazy". Other nodes marked as having
        // children get none, and their expansion comes to nothing.
        if (node->Text() == "lazy" && node->Count() == 0 && giveChildren) {
            node->Owner()->AddChild(node, "loaded");
        }
        // Expansion is never vetoed here, so a node that stays closed does so for want of
        // children.
        allow = true;
    }
    void expanded(TObject*, TTreeNode* node) { log.push_back("expanded " + text(node)); }
    void collapsed(TObject*, TTreeNode* node) { log.push_back("collapsed " + text(node)); }
    void deletion(TObject*, TTreeNode* node) { log.push_back("deletion " + text(node)); }
    void click(TObject*) { log.push_back("click"); }
    void dblclick(TObject*) { log.push_back("dblclick"); }
    // Without this acceptance the tree would not be a valid target and no drop would follow.
    void dragOver(TObject*, TObject*, int, int, TDragState, bool& accept) { accept = true; }
    void dragDrop(TObject* sender, TObject*, int x, int y) {
        auto* tree = static_cast<TTreeView*>(sender);
        // Finds the node from the drop position, so the entry also shows that the coordinates are
        // relative to the tree.
        log.push_back("drop on " + text(tree->GetNodeAt(x, y)));
    }
    EventLog log;
    bool allowChange = true;
    bool giveChildren = true;
};

Owned<TForm> makeForm() {
    Owned<TForm> form(TForm::Create(nullptr, TCreateNew{}));
    form->SetBorderStyle(bsNone);
    form->SetBounds(0, 0, 400, 300);
    return form;
}

// Leaves the click, double-click and drag events unconnected; tests that need them connect them,
// and the logs of the others stay free of them.
TTreeView* makeTree(TForm* form, TreeListener& l) {
    auto* tree = new TTreeView(form);
    tree->SetName("Tree");
    tree->SetParent(form);
    tree->SetBounds(0, 0, 200, 200);
    tree->OnChange = MethodOf<&TreeListener::change>(&l);
    tree->OnChanging = MethodOf<&TreeListener::changing>(&l);
    tree->OnExpanding = MethodOf<&TreeListener::expanding>(&l);
    tree->OnExpanded = MethodOf<&TreeListener::expanded>(&l);
    tree->OnCollapsed = MethodOf<&TreeListener::collapsed>(&l);
    tree->OnDeletion = MethodOf<&TreeListener::deletion>(&l);
    return tree;
}

// root
//   a
//     a1
//   b
// other
struct SampleTree {
    explicit SampleTree(TTreeView* tree) {
        TTreeNodes* items = tree->Items();
        int data = 0;
        // Nodes are added in the order in which they are listed from top to bottom. Only root and
        // b are given a data pointer.
        root = items->AddObject(nullptr, "root", &data);
        a = items->AddChild(root, "a");
        a1 = items->AddChild(a, "a1");
        b = items->AddChildObject(root, "b", &data);
        // Add takes a sibling, not a parent, so this node lands on the top level after root.
        other = items->Add(root, "other");
    }
    TTreeNode* root;
    TTreeNode* a;
    TTreeNode* a1;
    TTreeNode* b;
    TTreeNode* other;
};

TPoint centre(const TRect& r) {
    return Point((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}

TEST(TreeViews, NodesKeepTheirOrderParentsAndLevels) {
    // The listener is declared before the form and so outlives it: events raised while the form is
    // torn down still find a live object.
    TreeListener l;
    Owned<TForm> form = makeForm();
    TTreeView* tree = makeTree(form.get(), l);
    SampleTree t(tree);
    EXPECT_EQ(tree->Items()->Count(), 5);
    // Items are numbered through all levels, children straight after their parent: root 0, a 1, a1
    // 2, b 3, other 4.
    EXPECT_EQ(tree->Items()->Item(2), t.a1);
    EXPECT_EQ(t.a1->Level(), 2);
    EXPECT_EQ(t.a1->Parent(), t.a);
    EXPECT_EQ(t.b->Index(), 1);
    EXPECT_EQ(t.other->AbsoluteIndex(), 4);
    EXPECT_EQ(t.root->getFirstChild(), t.a);
    EXPECT_EQ(t.a->getNextSibling(), t.b);
    EXPECT_EQ(t.a1->GetNext(), t.b);
    EXPECT_EQ(t.b->GetPrev(), t.a1);
    EXPECT_TRUE(t.root->HasChildren());
    EXPECT_FALSE(t.b->HasChildren());
    EXPECT_NE(t.b->Data(), nullptr);
    EXPECT_TRUE(t.a1->HasAsParent(t.root));
    // Nothing is expanded yet: two rows.
    EXPECT_FALSE(t.a1->IsVisible());
    // Two pixels into the second row. While root is closed that row belongs to other, although
    // four nodes come before it.
    EXPECT_EQ(tree->GetNodeAt(5, tree->RowHeight() + 2), t.other);
    EXPECT_EQ(tree->GetNodeAt(5, 3 * tree->RowHeight()), nullptr);
    // Building the tree raises none of the connected events.
    EXPECT_TRUE(l.log.empty());
}

TEST(TreeViews, SelectingFromCodeAsksAndReportsTheChange) {
    TreeListener l;
    Owned<TForm> form = makeForm();
    TTreeView* tree = makeTree(form.get(), l);
    SampleTree t(tree);
    tree->SetSelected(t.a1); // expands the parents on the way
    EXPECT_EQ(tree->Selected(), t.a1);
    EXPECT_TRUE(t.root->Expanded());
    EXPECT_TRUE(t.a->Expanded());
    t.a1->SetSelected(true); // already: nothing
    l.allowChange = false;
    t.b->SetSelected(true);
    EXPECT_EQ(tree->Selected(), t.a1);
    // The tree asks first, then opens the parents from the outside in, and reports the change
    // last. The refused move to b leaves just its question.
    EXPECT_EQ(l.log, (EventLog{"changing a1", "expanding root", "expanded root", "expanding a",
                               "expanded a", "change a1", "changing b"}));
    // Collapsing over the selection moves it to the collapsed node.
    l.allowChange = true;
    l.log.clear();
    t.a->Collapse(false);
    EXPECT_EQ(tree->Selected(), t.a);
    // The selection leaves the hidden child before the collapse is reported.
    EXPECT_EQ(l.log, (EventLog{"changing a", "change a", "collapsed a"}));
}

TEST(TreeViews, TheMouseAndKeysSelectAndExpand) {
    TreeListener l;
    Owned<TForm> form = makeForm();
    TTreeView* tree = makeTree(form.get(), l);
    tree->OnClick = MethodOf<&TreeListener::click>(&l);
    tree->OnDblClick = MethodOf<&TreeListener::dblclick>(&l);
    SampleTree t(tree);
    form->Show();

    // A press on the button expands without selecting (a click all the same).
    const int row = tree->RowHeight();
    // Half an indent from the left is where the button of a top-level node sits, and half a row
    // down is the middle of the first row.
    input::click(tree, tree->Indent() / 2, row / 2);
    EXPECT_TRUE(t.root->Expanded());
    EXPECT_EQ(tree->Selected(), nullptr);
    // A press on a label selects; the click follows the release.
    const TPoint b = centre(t.b->DisplayRect(true));
    input::press(tree, b.X, b.Y);
    // Checked before the release, to show that the press alone selects.
    EXPECT_EQ(tree->Selected(), t.b);
    input::release(tree, b.X, b.Y);
    EXPECT_TRUE(tree->Focused());
    // A double click on a node toggles it.
    const TPoint a = centre(t.a->DisplayRect(true));
    // Node a has a row to click on because the first click opened root.
    input::doubleClick(tree, a.X, a.Y);
    EXPECT_TRUE(t.a->Expanded());
    EXPECT_EQ(tree->Selected(), t.a);
    // Keys: Down to a1, Left to its parent, Left collapses, Up to root.
    input::key(tree, Qt::Key_Down);
    EXPECT_EQ(tree->Selected(), t.a1);
    input::key(tree, Qt::Key_Left);
    EXPECT_EQ(tree->Selected(), t.a);
    input::key(tree, Qt::Key_Left);
    EXPECT_FALSE(t.a->Expanded());
    input::key(tree, Qt::Key_Up);
    EXPECT_EQ(tree->Selected(), t.root);
    input::key(tree, Qt::Key_O, "o"); // the next node starting with "o"
    EXPECT_EQ(tree->Selected(), t.other);
    // The first line and its "click" come from the button, then b is selected and clicked. The
    // double click selects a, clicks, expands and ends with "dblclick". The keys give the rest;
    // the second Left adds only "collapsed a", since a is already selected.
    EXPECT_EQ(l.log, (EventLog{"expanding root", "expanded root", "click",       "changing b",
                               "change b",       "click",         "changing a",  "change a",
                               "click",          "expanding a",   "expanded a",  "dblclick",
                               "changing a1",    "change a1",     "changing a",  "change a",
                               "collapsed a",    "changing root", "change root", "changing other",
                               "change other"}));
}

TEST(TreeViews, DeletingTheSelectedNodeSelectsItsNextSibling) {
    TreeListener l;
    Owned<TForm> form = makeForm();
    TTreeView* tree = makeTree(form.get(), l);
    SampleTree t(tree);
    tree->SetSelected(t.a1);
    l.log.clear();
    // Takes the child along: a1 is reported before a, and the selection moves on to b after both
    // are gone.
    t.a->Delete();
    EXPECT_EQ(tree->Selected(), t.b);
    EXPECT_EQ(l.log, (EventLog{"deletion a1", "deletion a", "changing b", "change b"}));
    // The last child gone, the parent collapses and loses its button.
    l.log.clear();
    t.b->Delete();
    // With no sibling left, the selection falls back to the parent.
    EXPECT_EQ(tree->Selected(), t.root);
    EXPECT_FALSE(t.root->HasChildren());
    EXPECT_FALSE(t.root->Expanded());
    // Clearing moves the selection along the top level as each node goes.
    l.log.clear();
    tree->Items()->Clear();
    EXPECT_EQ(tree->Selected(), nullptr);
    EXPECT_EQ(tree->Items()->Count(), 0);
    // When root goes the selection passes to other. When other goes there is nothing left to
    // select, and no change to an empty selection is reported.
    EXPECT_EQ(l.log,
              (EventLog{"deletion root", "changing other", "change other", "deletion other"}));
}

TEST(TreeViews, NodesWithChildrenToComeGetThemWhenExpanding) {
    TreeListener l;
    Owned<TForm> form = makeForm();
    TTreeView* tree = makeTree(form.get(), l);
    TTreeNode* lazy = tree->Items()->Add(nullptr, "lazy");
    // Gives the node a button before it has children, so they can be added when it is first
    // opened.
    lazy->SetHasChildren(true);
    TTreeNode* empty = tree->Items()->Add(nullptr, "empty");
    empty->SetHasChildren(true);
    lazy->Expand(false);
    EXPECT_TRUE(lazy->Expanded());
    EXPECT_EQ(lazy->Count(), 1);
    empty->Expand(false);
    // The handler added nothing, so the node stays closed, loses its button and no "expanded"
    // follows.
    EXPECT_FALSE(empty->Expanded());
    EXPECT_FALSE(empty->HasChildren());
    EXPECT_EQ(l.log, (EventLog{"expanding lazy", "expanded lazy", "expanding empty"}));
}

TEST(TreeViews, MovingANodeKeepsItAndItsSelection) {
    TreeListener l;
    Owned<TForm> form = makeForm();
    TTreeView* tree = makeTree(form.get(), l);
    SampleTree t(tree);
    tree->SetSelected(t.a);
    l.log.clear();
    // The whole branch moves: a1 stays below a, and root keeps only b.
    t.a->MoveTo(t.other, naAddChild);
    EXPECT_EQ(t.a->Parent(), t.other);
    EXPECT_EQ(t.a->getFirstChild(), t.a1);
    EXPECT_EQ(tree->Selected(), t.a);
    EXPECT_EQ(t.root->Count(), 1);
    // Not under itself.
    t.other->MoveTo(t.a1, naAddChild);
    // After the first move a1 lies below other, so this move would close a loop. It is ignored,
    // and other stays on the top level.
    EXPECT_EQ(t.other->Parent(), nullptr);
    // Neither move shows up as a deletion or a change of selection, even though the selected node
    // was moved.
    EXPECT_TRUE(l.log.empty());
}

TEST(TreeViews, SortedTreesPlaceNewNodesByText) {
    TreeListener l;
    Owned<TForm> form = makeForm();
    TTreeView* tree = makeTree(form.get(), l);
    tree->SetSortType(stText);
    tree->Items()->Add(nullptr, "pear");
    tree->Items()->Add(nullptr, "Apple");
    tree->Items()->Add(nullptr, "fig");
    // Each node is placed as it is added, so "Apple" comes first although "pear" was added before
    // it.
    EXPECT_EQ(tree->Items()->Item(0)->Text(), "Apple");
    EXPECT_EQ(tree->Items()->Item(1)->Text(), "fig");
    tree->Items()->Item(0)->SetText("zucchini");
    // The new text moves the node: the order is now fig, pear, zucchini.
    EXPECT_EQ(tree->Items()->Item(2)->Text(), "zucchini");
}

// A tree that reports its right clicks itself, as the editor's map tree does.
class TRightClickTree : public TTreeView {
    VCL_CLASS(TRightClickTree, TTreeView)
public:
    using TTreeView::TTreeView;
    // Has to be set before the first right click, as the handlers write to it without a check.
    EventLog* log = nullptr;
    bool handle = true;

protected:
    // Takes the place of the tree's own handler for the message, so nothing that handler does on a
    // release happens here.
    void WMRButtonUp(TWMMouse& Message) {
        // The mouse-up event only, not the inherited handling.
        MouseUp(mbRight, {}, Message.XPos, Message.YPos);
        log->push_back("rbuttonup");
    }
    // A result of 1 tells the sender that the right click has been dealt with, which keeps the
    // menu from opening. Other notifications, and right clicks while handle is false, go on to the
    // inherited handler so that the tree keeps working.
    void CNNotify(TWMNotify& Message) {
        if (Message.NMHdr->code == NM_RCLICK && handle) {
            log->push_back("rclick");
            Message.Result = 1;
            return;
        }
        // The search for a handler starts at the parent class; starting at this class would lead
        // straight back here.
        dispatchFrom(inherited::classRecord(), &Message);
    }
};

// Ties the two methods to their messages. Without these entries the messages would go to the
// inherited handlers.
VCL_PUBLISH(TRightClickTree, "Tests") {
    VCL_MESSAGE(WM_RBUTTONUP, WMRButtonUp);
    VCL_MESSAGE(CN_NOTIFY, CNNotify);
}

TEST(TreeViews, RightClicksReportTheNodeToTheMenu) {
    TreeListener l;
    Owned<TForm> form = makeForm();
    TTreeView* tree = makeTree(form.get(), l);
    SampleTree t(tree);
    auto* menu = new TPopupMenu(form.get());
    tree->SetPopupMenu(menu);
    tree->SetRightClickSelect(true);
    tree->SetSelected(t.root);
    form->Show();
    l.log.clear();
    std::vector<std::string> seen;
    // Answers popup menus in place of a user: it notes which node counts as selected at that
    // moment and picks nothing. The earlier responder is kept so that it can be put back at the
    // end.
    TPopupResponder previous = SetPopupResponder([&](TPopupMenu*, TPoint) -> TMenuItem* {
        seen.push_back(text(tree->Selected()));
        return nullptr;
    });
    const TPoint other = centre(t.other->DisplayRect(true));
    input::click(tree, other.X, other.Y, input::Button::Right);
    // The menu saw the clicked node; the selection itself stays.
    EXPECT_EQ(seen, (std::vector<std::string>{"other"}));
    EXPECT_EQ(tree->Selected(), t.root);
    // The brief switch to the clicked node is not a change of selection, so no event is raised for
    // it.
    EXPECT_TRUE(l.log.empty());

    // A descendant that handles the notification keeps the menu shut, even when its own
    // release handling skips the inherited one.
    EventLog log;
    auto* custom = new TRightClickTree(form.get());
    // Set before any input can reach the tree, as its handlers need the log.
    custom->log = &log;
    custom->SetParent(form.get());
    custom->SetBounds(200, 0, 150, 150);
    custom->SetPopupMenu(menu);
    custom->Items()->Add(nullptr, "x");
    input::click(custom, 30, 3, input::Button::Right);
    EXPECT_EQ(log, (EventLog{"rbuttonup", "rclick"}));
    // Still the one entry from the first tree: this right click opened no menu.
    EXPECT_EQ(seen.size(), 1U);
    custom->handle = false;
    // The notification now reaches the inherited handler and the menu opens, even though the
    // release is still handled by the subclass.
    input::click(custom, 30, 3, input::Button::Right);
    EXPECT_EQ(seen.size(), 2U);
    // The responder captures locals of this test by reference, so it must not stay installed after
    // the test ends.
    SetPopupResponder(previous);
}

TEST(TreeViews, DraggingMarksTheNodeUnderTheMouseAndDropsThere) {
    TreeListener l;
    Owned<TForm> form = makeForm();
    TTreeView* tree = makeTree(form.get(), l);
    SampleTree t(tree);
    // Node b needs a visible row to be dragged from. The expansion events this causes are cleared
    // from the log below.
    t.root->Expand(false);
    tree->SetDragMode(dmAutomatic);
    tree->OnDragOver = MethodOf<&TreeListener::dragOver>(&l);
    tree->OnDragDrop = MethodOf<&TreeListener::dragDrop>(&l);
    form->Show();
    l.log.clear();
    const TPoint from = centre(t.b->DisplayRect(true));
    const TPoint to = centre(t.other->DisplayRect(true));
    input::press(tree, from.X, from.Y);
    EXPECT_EQ(tree->Selected(), t.b);
    // The first move goes far enough from the press to turn it into a drag; the second carries the
    // drag to the target.
    input::move(tree, from.X + 10, from.Y + 10, true);
    input::move(tree, to.X, to.Y, true);
    EXPECT_EQ(tree->DropTarget(), t.other);
    input::release(tree, to.X, to.Y);
    // The mark under the mouse lasts only as long as the drag.
    EXPECT_EQ(tree->DropTarget(), nullptr);
    // The press selects b, while dropping on other leaves the selection alone.
    EXPECT_EQ(l.log, (EventLog{"changing b", "change b", "drop on other"}));
}

TEST(TreeViews, ReadFromAResourceWithTheirEvents) {
    Owned<TForm> form(TForm::Create(nullptr, TCreateNew{}));
    ReadComponentResource(form.get(),
                          parseFormText(R"(object Form1: TForm
  object TreeView1: TTreeView
    Left = 0
    Top = 0
    Width = 150
    Height = 200
    DragMode = dmAutomatic
    HideSelection = False
    Indent = 19
    ReadOnly = True
    RightClickSelect = True
    TabOrder = 0
  end
end
)",
                                        "test.form"),
                          "test.form");
    // The cast gives null both for a missing component and for one of another class, and the
    // assertion then stops the test before the pointer is used.
    auto* tree = dynamic_cast<TTreeView*>(form->FindComponent("TreeView1"));
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->DragMode(), dmAutomatic);
    EXPECT_FALSE(tree->HideSelection());
    EXPECT_TRUE(tree->ReadOnly());
    EXPECT_TRUE(tree->RightClickSelect());
}

// List views.

struct ListListener : TObject {
    // A change other than ctState is logged as " text".
    void change(TObject*, TListItem* item, TItemChange change) {
        log.push_back(std::string("change ") + item->Caption() +
                      (change == ctState ? " state" : " text"));
    }
    void select(TObject*, TListItem* item, bool selected) {
        log.push_back("select " + item->Caption() + (selected ? " on" : " off"));
    }
    void column(TObject*, TListColumn* column) { log.push_back("column " + column->Caption()); }
    void dblclick(TObject*) { log.push_back("dblclick"); }
    EventLog log;
};

TListView* makeList(TForm* form, ListListener& l) {
    auto* list = new TListView(form);
    list->SetParent(form);
    list->SetBounds(0, 0, 250, 150);
    list->SetViewStyle(vsReport);
    list->SetRowSelect(true);
    TListColumn* first = list->Columns()->Add();
    first->SetCaption("Level");
    first->SetWidth(49);
    TListColumn* second = list->Columns()->Add();
    second->SetCaption("Skill");
    second->SetWidth(131);
    for (const char* caption : {"1", "5", "9"}) {
        TListItem* item = list->Items()->Add();
        item->SetCaption(caption);
        item->SubItems()->Add(std::string("skill ") + caption);
    }
    // Connected after the rows are filled in, so that building the list leaves the log empty.
    list->OnChange = MethodOf<&ListListener::change>(&l);
    list->OnSelectItem = MethodOf<&ListListener::select>(&l);
    list->OnColumnClick = MethodOf<&ListListener::column>(&l);
    list->OnDblClick = MethodOf<&ListListener::dblclick>(&l);
    return list;
}

TEST(ListViews, SelectionChangesFromCodeAndUserAreReported) {
    ListListener l;
    Owned<TForm> form = makeForm();
    TListView* list = makeList(form.get(), l);
    list->SetSelected(list->Items()->Item(1));
    list->SetItemFocused(list->Items()->Item(1));
    EXPECT_EQ(list->ItemIndex(), 1);
    // Selecting gives a state change and a select entry; moving the focus is a state change of its
    // own.
    EXPECT_EQ(l.log, (EventLog{"change 5 state", "select 5 on", "change 5 state"}));
    l.log.clear();

    form->Show();
    const TPoint third = centre(list->Items()->Item(2)->DisplayRect(drBounds));
    // The columns end at 49 + 131 = 180, so x = 200 lies to the right of both and hits the item
    // only because of RowSelect.
    input::click(list, 200, third.Y); // anywhere in the row with RowSelect
    EXPECT_EQ(list->Selected(), list->Items()->Item(2));
    EXPECT_EQ(list->ItemFocused(), list->Items()->Item(2));
    // The old item reports losing the selection and the focus separately, whereas the new one
    // reports a single state change for both.
    EXPECT_EQ(l.log, (EventLog{"change 5 state", "select 5 off", "change 5 state", "change 9 state",
                               "select 9 on"}));
    l.log.clear();
    input::key(list, Qt::Key_Home);
    EXPECT_EQ(list->ItemIndex(), 0);
    // A press below the rows clears the selection.
    input::click(list, 20, 140);
    EXPECT_EQ(list->Selected(), nullptr);
    EXPECT_EQ(list->SelCount(), 0);
    input::doubleClick(list, 20, third.Y);
    // The selecting entries before it are not compared; what counts is that the double click is
    // reported last.
    EXPECT_EQ(l.log.back(), "dblclick");
}

TEST(ListViews, ColumnsRowsAndScrolling) {
    ListListener l;
    Owned<TForm> form = makeForm();
    TListView* list = makeList(form.get(), l);
    EXPECT_EQ(list->Items()->Item(1)->SubItems()->Get(0), "skill 5");
    const int rows = list->VisibleRowCount();
    // The header takes its height from the client area, and the integer division counts whole rows
    // only.
    EXPECT_EQ(rows, (list->ClientHeight() - list->HeaderHeight()) / list->RowHeight());
    // With the three rows from the builder this makes 23 items, so the last index is 22.
    for (int i = 0; i < 20; ++i) {
        list->Items()->Add()->SetCaption("x");
    }
    // Making the last item visible scrolls it to the bottom row.
    TListItem* last = list->Items()->Item(22);
    last->MakeVisible(false);
    // If six rows fitted, the top item would be 23 - 6 = 17 and rows 17 to 22 would be on show.
    EXPECT_EQ(list->TopItem(), list->Items()->Item(23 - list->VisibleRowCount()));
    EXPECT_EQ(list->GetItemAt(10, last->DisplayRect(drBounds).Top + 1), last);
    // A click on a column caption.
    form->Show();
    // The first column ends at 49 and the second at 180, so x = 100 is over "Skill", and y = 3 is
    // in the header.
    input::click(list, 100, 3);
    EXPECT_EQ(l.log.back(), "column Skill");
    // Deleting keeps the other items.
    list->Items()->Delete(0);
    EXPECT_EQ(list->Items()->Count(), 22);
    EXPECT_EQ(list->Items()->Item(0)->Caption(), "5");
}

TEST(ListViews, SortedByTextKeepCaptionOrder) {
    ListListener l;
    Owned<TForm> form = makeForm();
    TListView* list = makeList(form.get(), l);
    list->SetSortType(stText);
    // The item is added before it has a caption, so it can reach its place only when the caption
    // is set.
    list->Items()->Add()->SetCaption("0");
    EXPECT_EQ(list->Items()->Item(0)->Caption(), "0");
    list->Items()->Item(0)->SetCaption("7");
    // Renaming sorts again: 1, 5, 7, 9 puts the item at index 2.
    EXPECT_EQ(list->Items()->Item(2)->Caption(), "7");
}

TEST(ListViews, ColumnsComeFromTheResource) {
    Owned<TForm> form(TForm::Create(nullptr, TCreateNew{}));
    ReadComponentResource(form.get(),
                          parseFormText(R"(object Form1: TForm
  object ListView1: TListView
    Left = 8
    Top = 8
    Width = 250
    Height = 150
    Columns = <
      item
        Caption = 'Folder'
        Width = 88
      end
      item
        Caption = 'Title'
        Width = 149
      end>
    ColumnClick = False
    ReadOnly = True
    RowSelect = True
    SortType = stText
    TabOrder = 0
    ViewStyle = vsReport
  end
end
)",
                                        "test.form"),
                          "test.form");
    auto* list = dynamic_cast<TListView*>(form->FindComponent("ListView1"));
    ASSERT_NE(list, nullptr);
    // Asserted, not just expected, because the lines below index both columns.
    ASSERT_EQ(list->Columns()->Count(), 2);
    EXPECT_EQ(list->Column(1)->Width(), 149);
    EXPECT_EQ(list->Column(0)->Caption(), "Folder");
    EXPECT_FALSE(list->ColumnClick());
    EXPECT_EQ(list->SortType(), stText);
    EXPECT_EQ(list->ViewStyle(), vsReport);
}

} // namespace

#include "vcl/widgets/GuiText.h"
#include "vcl/widgets/Screenshot.h"

#include <QDir>
#include <QImage>

namespace {

TEST(Screenshots, SaveWhatTheWindowShows) {
    TreeListener tl;
    ListListener ll;
    Owned<TForm> form = makeForm();
    // Wide enough for both controls: the list starts at 205 and is 250 wide, so it ends at 455.
    form->SetBounds(0, 0, 460, 220);
    TTreeView* tree = makeTree(form.get(), tl);
    SampleTree t(tree);
    // Keeps the selection visible in the picture whichever control has the focus.
    tree->SetHideSelection(false);
    // Also opens root and a, without which the label checked below would not be on show.
    tree->SetSelected(t.a1);
    TListView* list = makeList(form.get(), ll);
    list->SetLeft(205);
    list->SetHideSelection(false);
    list->SetItemIndex(1);
    form->Show();
    const String file =
        vcl::ansiText(QDir::temp().filePath(QStringLiteral("questloom-screenshot-test.png")));
    SaveWindowImage(form.get(), file);
    QImage image(vcl::qtText(file));
    // The picture is already in memory, and removing the file before the assertions means that a
    // failed one leaves nothing behind.
    QFile::remove(vcl::qtText(file));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 460);
    EXPECT_EQ(image.height(), 220);
    // The selected label shows in the selection colour.
    const TColorRef face = ColorToRGB(tree->Focused() ? clHighlight : clBtnFace);
    const TRect label = t.a1->DisplayRect(true);
    // A point just inside the corner of the label, 3 pixels across and 4 down. The tree stands at
    // (0, 0) on the form, so its coordinates serve for the image too.
    const QColor inLabel = image.pixelColor(label.Left + 1 + 2, label.Top + 2 + 2);
    EXPECT_EQ(RGB(inLabel.red(), inLabel.green(), inLabel.blue()), face);
}

} // namespace
