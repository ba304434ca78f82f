#include "data/views/MapTreeNodes.h"

#include "MapTreeBuilding.h"
#include "data/LD_MapTree.h"
#include "vcl/core/AnsiText.h"
#include "vcl/widgets/Form.h"
#include "vcl/widgets/TreeView.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

TVekMapTreeItem* itemOf(const TTreeNode* node) {
    return static_cast<TVekMapTreeItem*>(node->Data());
}

/**
 * A node as "ID:text@image", "+" when expanded, then its children in parentheses; "!" marks a
 * selected image that is not the image. The ID comes from the node's item, so the data is
 * checked too.
 */
std::string describe(const TTreeNode* node) {
    std::string text = std::to_string(itemOf(node)->ID) + ":" + node->Text() + "@" +
                       std::to_string(node->ImageIndex());
    if (node->SelectedIndex() != node->ImageIndex()) {
        text += "!";
    }
    if (node->Expanded()) {
        text += "+";
    }
    if (node->Count() > 0) {
        text += "(";
        for (int i = 0; i < node->Count(); ++i) {
            text += (i > 0 ? " " : "") + describe(node->Item(i));
        }
        text += ")";
    }
    return text;
}

std::string describe(TTreeView* view) {
    std::string text;
    for (TTreeNode* node = view->Items()->GetFirstNode(); node != nullptr;
         node = node->getNextSibling()) {
        text += (text.empty() ? "" : " ") + describe(node);
    }
    return text;
}

/** An item put into the catalogue as a damaged file may hold it; listed in TreeOrder when
 *  Listed is set. */
TVekMapTreeItem* rawItem(TVekMapTree& tree, Integer ID, Integer parent, Integer depth, Byte type,
                         bool listed) {
    auto* item = static_cast<TVekMapTreeItem*>(tree.ItemByID(ID));
    item->ParentID = parent;
    item->Depth = depth;
    item->ItemType = type;
    item->Name = "M" + std::to_string(ID);
    if (listed) {
        tree.TreeOrder.push_back(item);
    }
    return item;
}

struct ChangeLog : TObject {
    void change(TObject*, TTreeNode* node) {
        changes.push_back(node != nullptr ? itemOf(node)->ID : -1);
    }
    std::vector<Integer> changes;
};

class MapTreeNodesTest : public testing::Test {
protected:
    MapTreeNodesTest() {
        form->SetBounds(0, 0, 300, 400);
        view = new TTreeView(form.get());
        view->SetParent(form.get());
        view->SetBounds(0, 0, 300, 400);
        view->OnChange = MethodOf<&ChangeLog::change>(&log);
    }

    /**
     * Game (expanded): Town (expanded; its area Square, then Inn), Field (Cave under it).
     * Areas are added before maps, so the order shows where they go without IncludeAreas.
     */
    void buildTree() {
        tree.ClearTree();
        addItem(tree, 0, 0, mtRoot, "Game", 1);
        addItem(tree, 0, 1, mtMap, "城镇"_ansi, 1);
        addItem(tree, 1, 3, mtArea, "Square");
        addItem(tree, 1, 2, mtMap, "Inn");
        addItem(tree, 0, 4, mtMap, "Field");
        addItem(tree, 4, 5, mtMap, "Cave");
    }

    struct FormDeleter {
        void operator()(TForm* f) const { delete f; }
    };
    std::unique_ptr<TForm, FormDeleter> form{TForm::Create(nullptr, TCreateNew{})};
    TTreeView* view = nullptr;
    ChangeLog log;
    TVekMapTree tree;
};

TEST_F(MapTreeNodesTest, FillBuildsTheNodesInTreeOrderWithAreasWhenAsked) {
    buildTree();
    const std::string town = "1:" + "城镇"_ansi + "@1+";
    FillTreeView(tree, view, true);
    EXPECT_EQ(describe(view), "0:Game@0+(" + town + "(3:Square@2 2:Inn@1) 4:Field@1(5:Cave@1))");

    // Without areas they still come, but after their map's ordered children; the old nodes
    // are gone.
    FillTreeView(tree, view, false);
    EXPECT_EQ(describe(view), "0:Game@0+(" + town + "(2:Inn@1 3:Square@2) 4:Field@1(5:Cave@1))");
    EXPECT_EQ(view->Items()->Count(), 6);
}

TEST_F(MapTreeNodesTest, ReadTakesBackOrderParentsDepthsAndExpandedStates) {
    buildTree();
    FillTreeView(tree, view, true);
    ReadTreeView(tree, view);
    EXPECT_EQ(orderOf(tree), (std::vector<Integer>{0, 1, 3, 2, 4, 5}));

    // Field (with Cave) is dragged under Inn, Town collapsed, Inn expanded.
    TTreeNode* field = view->Items()->GetFirstNode()->Item(1);
    TTreeNode* inn = view->Items()->GetFirstNode()->Item(0)->Item(1);
    field->MoveTo(inn, naAddChild);
    inn->Expand(false);
    view->Items()->GetFirstNode()->Item(0)->Collapse(false);
    ReadTreeView(tree, view);

    EXPECT_EQ(orderOf(tree), (std::vector<Integer>{0, 1, 3, 2, 4, 5}));
    struct Expected {
        Integer id, parent, depth;
        Byte expanded;
    };
    for (const Expected& e : {Expected{0, 0, 0, 1}, Expected{1, 0, 1, 0}, Expected{3, 1, 2, 0},
                              Expected{2, 1, 2, 1}, Expected{4, 2, 3, 0}, Expected{5, 4, 4, 0}}) {
        const TVekMapTreeItem* item = tree.FindItem(e.id);
        EXPECT_EQ(item->ParentID, e.parent) << e.id;
        EXPECT_EQ(item->Depth, e.depth) << e.id;
        EXPECT_EQ(item->Expanded, e.expanded) << e.id;
    }

    // What was read builds the same view again.
    const std::string moved = describe(view);
    FillTreeView(tree, view, true);
    EXPECT_EQ(describe(view), moved);
}

TEST_F(MapTreeNodesTest, ALeafCannotStayExpanded) {
    buildTree();
    tree.FindItem(5)->Expanded = 1;
    FillTreeView(tree, view, true);
    ReadTreeView(tree, view);
    EXPECT_EQ(tree.FindItem(5)->Expanded, 0);
    EXPECT_EQ(tree.FindItem(1)->Expanded, 1);
}

TEST_F(MapTreeNodesTest, SelectCurrentNodeSelectsTheCurrentItemsNode) {
    buildTree();
    FillTreeView(tree, view, true);
    tree.CurrentMapID = 5;
    SelectCurrentNode(tree, view);
    ASSERT_NE(view->Selected(), nullptr);
    EXPECT_EQ(itemOf(view->Selected())->ID, 5);
    EXPECT_TRUE(view->Selected()->IsVisible()) << "its collapsed parent opened";

    tree.CurrentMapID = 3;
    SelectCurrentNode(tree, view);
    EXPECT_EQ(itemOf(view->Selected())->ID, 3);

    // An ID without a node leaves the selection.
    tree.CurrentMapID = 77;
    SelectCurrentNode(tree, view);
    EXPECT_EQ(itemOf(view->Selected())->ID, 3);
    EXPECT_EQ(log.changes, (std::vector<Integer>{5, 3}));
}

// A damaged file can hold parents that do not exist, parents that lead round in a circle
// and an order that does not list every item. The fill must end, place every item once and
// put the items whose parents lead nowhere at the top level.
struct DamagedCase {
    const char* name;
    void (*build)(TVekMapTree& tree);
    const char* view;
};

const DamagedCase damagedCases[] = {
    {"an orphan in the order: the order's rule leaves it to the second pass",
     [](TVekMapTree& t) {
         rawItem(t, 0, 0, 0, mtRoot, true);
         rawItem(t, 1, 0, 1, mtMap, true);
         rawItem(t, 2, 99, 1, mtMap, true);
     },
     "0:M0@0(1:M1@1) 2:M2@1"},
    {"an orphan with a child, neither in the order",
     [](TVekMapTree& t) {
         rawItem(t, 0, 0, 0, mtRoot, true);
         rawItem(t, 3, 5, 2, mtArea, false);
         rawItem(t, 5, 42, 1, mtMap, false);
     },
     "0:M0@0 5:M5@1(3:M3@2)"},
    {"two maps each other's parent",
     [](TVekMapTree& t) {
         rawItem(t, 0, 0, 0, mtRoot, true);
         rawItem(t, 1, 2, 1, mtMap, true);
         rawItem(t, 2, 1, 2, mtMap, true);
     },
     "0:M0@0 1:M1@1(2:M2@1)"},
    {"a circle entered from outside it",
     [](TVekMapTree& t) {
         rawItem(t, 0, 0, 0, mtRoot, true);
         rawItem(t, 1, 7, 3, mtMap, false);
         rawItem(t, 6, 7, 2, mtMap, false);
         rawItem(t, 7, 6, 1, mtMap, false);
     },
     "0:M0@0 7:M7@1(1:M1@1 6:M6@1)"},
    {"a map that is its own parent",
     [](TVekMapTree& t) {
         rawItem(t, 0, 0, 0, mtRoot, true);
         rawItem(t, 4, 4, 1, mtMap, true);
     },
     "0:M0@0 4:M4@1"},
    {"a parent listed after its child, and a root missing from the order",
     [](TVekMapTree& t) {
         rawItem(t, 0, 0, 0, mtRoot, false);
         rawItem(t, 2, 9, 2, mtMap, true);
         rawItem(t, 9, 0, 1, mtMap, false);
     },
     "0:M0@0(9:M9@1(2:M2@1))"},
};

TEST_F(MapTreeNodesTest, DamagedParentsEndAtTheTopLevel) {
    for (const DamagedCase& c : damagedCases) {
        SCOPED_TRACE(c.name);
        tree.ClearTree();
        c.build(tree);
        FillTreeView(tree, view, false);
        EXPECT_EQ(describe(view), c.view);
        EXPECT_EQ(view->Items()->Count(), tree.Count());

        // Read back, the tree is whole again: each item once, every depth its node's level.
        ReadTreeView(tree, view);
        EXPECT_EQ(tree.TreeOrder.size(), static_cast<size_t>(tree.Count()));
        FillTreeView(tree, view, false);
        EXPECT_EQ(describe(view), c.view);
    }
}

TEST_F(MapTreeNodesTest, AnItemListedTwiceGetsOneNode) {
    buildTree();
    tree.TreeOrder.push_back(tree.FindItem(2));
    FillTreeView(tree, view, true);
    EXPECT_EQ(view->Items()->Count(), 6);
    ReadTreeView(tree, view);
    EXPECT_EQ(orderOf(tree), (std::vector<Integer>{0, 1, 3, 2, 4, 5}));
}

} // namespace
