#include "data/views/MapTreeNodes.h"

#include "data/LD_MapTree.h"
#include "vcl/widgets/TreeView.h"

#include <unordered_map>
#include <vector>

namespace {

TVekMapTreeItem* itemOf(const TTreeNode* Node) {
    return static_cast<TVekMapTreeItem*>(Node->Data());
}

/** Keeps the view from repainting and counting rows for each node added. */
class UpdateBracket {
public:
    explicit UpdateBracket(TTreeNodes* Nodes) : nodes_(Nodes) { nodes_->BeginUpdate(); }
    ~UpdateBracket() { nodes_->EndUpdate(); }
    UpdateBracket(const UpdateBracket&) = delete;
    UpdateBracket& operator=(const UpdateBracket&) = delete;

private:
    TTreeNodes* nodes_;
};

/**
 * Calls Visit for every node in tree order (depth first) until it answers false.
 * TTreeNode::GetNext searches the siblings for each step; this walk takes one step per node,
 * so a tree of thousands of maps reads at once.
 */
template <class Visit>
void forEachNode(TCustomTreeView* TreeView, Visit&& visit) {
    struct Level {
        const std::vector<TTreeNode*>* roots;
        const TTreeNode* parent;
        int next;
    };
    std::vector<Level> stack{{&TreeView->Items()->roots(), nullptr, 0}};
    while (!stack.empty()) {
        Level& level = stack.back();
        const int count =
            level.parent != nullptr ? level.parent->Count() : static_cast<int>(level.roots->size());
        if (level.next >= count) {
            stack.pop_back();
            continue;
        }
        TTreeNode* node = level.parent != nullptr ? level.parent->Item(level.next)
                                                  : (*level.roots)[static_cast<size_t>(level.next)];
        ++level.next;
        if (!visit(node)) {
            return;
        }
        if (node->Count() > 0) {
            stack.push_back({nullptr, node, 0});
        }
    }
}

/** The nodes made so far, by item ID, and the placing of new ones. */
class NodePlacer {
public:
    explicit NodePlacer(TTreeNodes* Nodes) : nodes_(Nodes) {}

    TTreeNode* nodeOf(Integer ID) const {
        const auto at = nodesByID_.find(ID);
        return at != nodesByID_.end() ? at->second : nullptr;
    }

    /** A node for the item: at the top level when Parent is nil, else its last child. */
    TTreeNode* place(TVekMapTreeItem* Item, TTreeNode* Parent) {
        TTreeNode* node = Parent != nullptr ? nodes_->AddChildObject(Parent, Item->Name, Item)
                                            : nodes_->AddObject(nullptr, Item->Name, Item);
        node->SetImageIndex(Item->ItemType);
        node->SetSelectedIndex(Item->ItemType);
        nodesByID_.emplace(Item->ID, node);
        return node;
    }

private:
    TTreeNodes* nodes_;
    std::unordered_map<Integer, TTreeNode*> nodesByID_;
};

/**
 * Places an item that has no node yet under its parent's node, placing its parents first
 * while they have none. The chain of parents stops at a parent with a node, at the root, at
 * a parent that does not exist and at one already on the chain (a circle). The item it stops
 * at goes to the top level in the last three cases (in a circle, the first of its items the
 * chain reached; the rest of the circle comes below it in its own turn), so a damaged file
 * can neither loop nor lose an item.
 */
void placeWithParents(NodePlacer& Placer, TVekMapTreeItem* Item,
                      const std::unordered_map<Integer, TVekMapTreeItem*>& Items) {
    std::vector<TVekMapTreeItem*> chain;
    std::unordered_map<Integer, size_t> onChain;
    TTreeNode* anchor = nullptr;
    for (TVekMapTreeItem* current = Item;;) {
        onChain.emplace(current->ID, chain.size());
        chain.push_back(current);
        if (current->ID == 0) {
            break;
        }
        if (TTreeNode* parentNode = Placer.nodeOf(current->ParentID)) {
            anchor = parentNode;
            break;
        }
        const auto parent = Items.find(current->ParentID);
        if (parent == Items.end()) {
            break;
        }
        if (const auto met = onChain.find(parent->first); met != onChain.end()) {
            chain.resize(met->second + 1);
            break;
        }
        current = parent->second;
    }
    TTreeNode* parentNode = anchor;
    for (auto at = chain.rbegin(); at != chain.rend(); ++at) {
        parentNode = Placer.place(*at, parentNode);
    }
}

} // namespace

void FillTreeView(TVekMapTree& MapTree, TCustomTreeView* TreeView, Boolean IncludeAreas) {
    TTreeNodes* nodes = TreeView->Items();
    nodes->Clear();
    UpdateBracket bracket(nodes);
    NodePlacer placer(nodes);

    for (TVekMapTreeItem* item : MapTree.TreeOrder) {
        // An item listed twice keeps its first node: ReadTreeView would list it twice again.
        if ((item->ItemType == mtArea && !IncludeAreas) || placer.nodeOf(item->ID) != nullptr) {
            continue;
        }
        if (item->Depth == 0) {
            placer.place(item, nullptr);
        } else if (TTreeNode* parentNode = placer.nodeOf(item->ParentID)) {
            placer.place(item, parentNode);
        }
    }

    std::unordered_map<Integer, TVekMapTreeItem*> items;
    items.reserve(static_cast<size_t>(MapTree.Count()));
    for (Integer i = 0; i < MapTree.Count(); ++i) {
        auto* item = static_cast<TVekMapTreeItem*>(MapTree.TCatalog::GetItem(i));
        items.emplace(item->ID, item);
    }
    for (Integer i = 0; i < MapTree.Count(); ++i) {
        auto* item = static_cast<TVekMapTreeItem*>(MapTree.TCatalog::GetItem(i));
        if (placer.nodeOf(item->ID) == nullptr) {
            placeWithParents(placer, item, items);
        }
    }

    std::vector<TTreeNode*> expanded;
    forEachNode(TreeView, [&](TTreeNode* node) {
        if (itemOf(node)->Expanded) {
            expanded.push_back(node);
        }
        return true;
    });
    for (TTreeNode* node : expanded) {
        node->Expand(false);
    }
}

void ReadTreeView(TVekMapTree& MapTree, TCustomTreeView* TreeView) {
    MapTree.TreeOrder.clear();
    forEachNode(TreeView, [&](TTreeNode* node) {
        TVekMapTreeItem* item = itemOf(node);
        if (item == nullptr) {
            return true;
        }
        MapTree.TreeOrder.push_back(item);
        if (const TTreeNode* parent = node->Parent(); parent != nullptr && itemOf(parent)) {
            item->ParentID = itemOf(parent)->ID;
        }
        item->Depth = node->Level();
        item->Expanded = node->Expanded() ? 1 : 0;
        return true;
    });
}

void SelectCurrentNode(const TVekMapTree& MapTree, TCustomTreeView* TreeView) {
    TTreeNode* found = nullptr;
    forEachNode(TreeView, [&](TTreeNode* node) {
        if (itemOf(node) != nullptr && itemOf(node)->ID == MapTree.CurrentMapID) {
            found = node;
        }
        return found == nullptr;
    });
    if (found != nullptr) {
        TreeView->SetSelected(found);
    }
}
