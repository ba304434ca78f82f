/*
 * Checks three behaviours of a tree view: sorting with a caller's comparison, reporting a
 * selection made from code, and colouring the selected label. The tests put a tree on a borderless
 * form, fill it through its Items and compare what the tree then answers. The sorting and
 * colouring tests run a table of cases and build a fresh form for each one, so no order, selection
 * or focus carries over. The sorting test passes folderOrder to CustomSort and reads the result
 * back as one string through childrenOf.
 */
#include "TestForms.h"
#include "vcl/core/StringRoutines.h"
#include "vcl/widgets/ControlCanvas.h"
#include "vcl/widgets/Edit.h"
#include "vcl/widgets/TreeView.h"

#include <gtest/gtest.h>

namespace {

TTreeView* makeTree(TForm* form) {
    return addControl<TTreeView>(form, "Tree", 0, 0, 200, 280);
}

// Folders first, then by name without case: the order a folder view's shell comparison gives.
// A node's Data points at its kind (0 folder, 1 file).
int folderOrder(TTreeNode* a, TTreeNode* b, LPARAM descending) {
    const int kindA = *static_cast<const int*>(a->Data());
    const int kindB = *static_cast<const int*>(b->Data());
    if (kindA != kindB) {
        return kindA - kindB;
    }
    const int byName = CompareText(a->Text(), b->Text());
    return descending != 0 ? -byName : byName;
}

// Walks one level only, from the first child of the parent, or from the first root node when the
// parent is null. A space follows each name, the last one too, so the expected strings end with a
// space and a level without nodes gives an empty string.
std::string childrenOf(TTreeNodes* items, TTreeNode* parent) {
    std::string text;
    for (TTreeNode* n = parent ? parent->getFirstChild() : items->GetFirstNode(); n != nullptr;
         n = n->getNextSibling()) {
        text += n->Text() + " ";
    }
    return text;
}

TEST(TreeViews, CustomSortOrdersSiblingsByTheComparisonAndItsData) {
    // Nodes keep the addresses of these two values, not copies, so they are static and outlive the
    // forms.
    static int folder = 0;
    static int file = 1;
    struct Case {
        const char* name;
        bool byNode; // sort one node's children instead of the whole tree
        bool recurse;
        // Handed to folderOrder untouched; 1 turns "Alpha.mid zeta.mid" into "zeta.mid Alpha.mid".
        LPARAM descending;
        const char* top;
        const char* inside; // children of "Music"
    };
    const Case cases[] = {
        {"top level only", false, false, 0, "Music Panorama a.txt B.txt ", "zeta.mid Alpha.mid "},
        {"every level", false, true, 0, "Music Panorama a.txt B.txt ", "Alpha.mid zeta.mid "},
        {"the comparison's data", false, true, 1, "Panorama Music B.txt a.txt ",
         "zeta.mid Alpha.mid "},
        {"one node's children", true, false, 0, "B.txt Panorama a.txt Music ",
         "Alpha.mid zeta.mid "},
    };
    for (const Case& c : cases) {
        Owned<TForm> form = makeBorderlessForm(300, 300);
        TTreeView* tree = makeTree(form.get());
        TTreeNodes* items = tree->Items();
        items->AddObject(nullptr, "B.txt", &file);
        items->AddObject(nullptr, "Panorama", &folder);
        items->AddObject(nullptr, "a.txt", &file);
        TTreeNode* music = items->AddObject(nullptr, "Music", &folder);
        items->AddChildObject(music, "zeta.mid", &file);
        items->AddChildObject(music, "Alpha.mid", &file);
        if (c.byNode) {
            music->CustomSort(&folderOrder, c.descending, c.recurse);
        } else {
            tree->CustomSort(&folderOrder, c.descending, c.recurse);
        }
        EXPECT_EQ(childrenOf(items, nullptr), c.top) << c.name;
        EXPECT_EQ(childrenOf(items, music), c.inside) << c.name;
        // The rows on the screen follow the new order.
        music->Expand(false);
        // The point lies in the topmost row, so it must hit whichever node the sort put first.
        EXPECT_EQ(tree->GetNodeAt(5, 1), items->GetFirstNode()) << c.name;
    }
}

TEST(TreeViews, SelectingFromCodeReportsTheChangeAlsoWhileTheTreeIsDisabled) {
    // A handler that must stay quiet while the tree is rebuilt tests Enabled itself; the tree
    // reports every selection, as the system's tree does.
    struct Listener : TObject {
        void change(TObject* Sender, TTreeNode* Node) {
            log.push_back((static_cast<TControl*>(Sender)->Enabled() ? "enabled " : "disabled ") +
                          Node->Text());
        }
        EventLog log;
    } listener;
    // Declared after the listener and so destroyed before it: the tree's handler never outlives
    // the object it calls.
    Owned<TForm> form = makeBorderlessForm(300, 300);
    TTreeView* tree = makeTree(form.get());
    tree->OnChange = MethodOf<&Listener::change>(&listener);
    TTreeNode* first = tree->Items()->Add(nullptr, "MAP0001");
    TTreeNode* second = tree->Items()->Add(nullptr, "MAP0002");
    form->Show();
    tree->SetEnabled(false);
    // Selecting the second node first makes both later log entries real changes. One selection
    // goes through the tree and the other through the node, and both must report.
    tree->SetSelected(second);
    tree->SetEnabled(true);
    first->SetSelected(true);
    EXPECT_EQ(listener.log, (EventLog{"disabled MAP0002", "enabled MAP0001"}));
}

TEST(TreeViews, TheSelectionShowsWithoutTheFocusOnlyWhenNotHidden) {
    struct Case {
        bool hideSelection;
        bool focused;
        TColor label; // under the selected node's text
    };
    const Case cases[] = {
        {false, true, clHighlight},
        {false, false, clBtnFace},
        {true, false, clWindow},
        {true, true, clHighlight},
    };
    for (const Case& c : cases) {
        Owned<TForm> form = makeBorderlessForm(300, 300);
        TTreeView* tree = makeTree(form.get());
        // A known background, so that a hidden selection can be recognised by its label having the
        // plain window colour.
        tree->SetColor(clWindow);
        tree->SetIndent(19);
        // Gives the focus somewhere else to go; its left edge at 210 keeps it clear of the tree,
        // which is 200 wide.
        auto* other = addControl<TEdit>(form.get(), "Other", 210, 0, 80, 20);
        TTreeNode* node = tree->Items()->Add(nullptr, "MAP0001");
        tree->Items()->Add(nullptr, "MAP0002");
        tree->SetHideSelection(c.hideSelection);
        tree->SetSelected(node);
        form->Show();
        if (c.focused) {
            tree->SetFocus();
        } else {
            other->SetFocus();
        }
        tree->Repaint();
        const TRect label = node->DisplayRect(true);
        // The text starts after the indent (one level, with the root's column).
        EXPECT_GE(label.Left, 19);
        TControlCanvas canvas(tree);
        // Reads a pixel just inside the label's top right corner to get its background. Pixels
        // gives a real colour, so the system colour of the case goes through ColorToRGB before the
        // two are compared.
        EXPECT_EQ(canvas.Pixels(label.Right - 2, label.Top + 1), TColor(ColorToRGB(c.label)))
            << c.hideSelection << c.focused;
    }
}

} // namespace
