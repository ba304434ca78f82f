#pragma once

// The map tree's tree-view routines. They belong to TVekMapTree, but they work on the class
// library's tree view, and the data model's library links no widgets: so they live here, as
// free functions taking the tree.

#include "vcl/core/SystemTypes.h"

class TCustomTreeView;
class TVekMapTree;

/**
 * Rebuilds the view's nodes from the tree. Each node carries its TVekMapTreeItem as Data, the
 * item's name as text and its ItemType as image and selected image. The items come in
 * TreeOrder (areas only with IncludeAreas): depth 0 at the top level, any other as the last
 * child of its parent's node when that has one. Then every item still without a node, by
 * ascending ID and whatever IncludeAreas says: the root at the top level, any other as the last
 * child of its parent's node (the parent placed first when it is still without one). An item
 * whose parent does not exist, or whose parents lead round in a circle, goes to the top level
 * instead (in a circle the first of its items reached). Last, the nodes of items with Expanded
 * set are expanded.
 */
void FillTreeView(TVekMapTree& MapTree, TCustomTreeView* TreeView, Boolean IncludeAreas);

/**
 * Takes the order, parents, depths and expanded states back from the view: TreeOrder becomes
 * the nodes' items in tree order (depth first); an item under a parent node gets that node's
 * item as ParentID; Depth is the node's level and Expanded its expanded state. Nodes without
 * an item are passed over.
 */
void ReadTreeView(TVekMapTree& MapTree, TCustomTreeView* TreeView);

/** Selects the first node, in tree order, whose item has the ID CurrentMapID; none: nothing. */
void SelectCurrentNode(const TVekMapTree& MapTree, TCustomTreeView* TreeView);
