/*
 * Implements a tree control that draws its own rows, together with its nodes and their collection.
 * The structure lives in each node's child list and parent pointer plus the collection's list of
 * roots, and attach and detach edit both sides together. In a tree, changes of structure or
 * expansion lead to structureChanged, which drops the cached list of visible rows that painting,
 * hit testing, scrolling and keys index. Selecting and expanding go through selectNode and
 * expandNode, which ask the events first and can be refused. Between BeginUpdate and the last
 * EndUpdate, repaints and scroll bar updates wait.
 */
#include "vcl/widgets/TreeView.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/core/Format.h"
#include "vcl/core/StringRoutines.h"
#include "vcl/graphics/ImageList.h"
#include "vcl/widgets/DragManager.h"
#include "vcl/widgets/Drawing.h"
#include "vcl/widgets/Screen.h"
#include "vcl/widgets/ScrollRequest.h"
#include "vcl/widgets/VirtualKeys.h"

#include <algorithm>

namespace {

constexpr int LabelPadding = 2;
// Odd, so that the box has a middle pixel for the strokes of its plus and minus: with 9 the centre
// is at offset 4.
constexpr int ButtonSize = 9;

} // namespace

// TTreeNode

VCL_PUBLISH(TTreeNode, "ComCtrls") {}

TTreeNode::TTreeNode(TTreeNodes* AOwner) : owner_(AOwner) {}

TTreeNode::~TTreeNode() {
    // deleting_ tells the two ways out apart: deleteNode and TTreeNodes::Delete set it before they
    // free a node, so this block runs just for a direct delete.
    if (!deleting_ && owner_ != nullptr) {
        // Freed directly: leaves the tree as Delete does, without freeing itself again.
        deleting_ = true;
        while (!children_.empty()) {
            children_.front()->Delete();
        }
        // The deletion event comes after the children are gone but while the node is still
        // attached. Then the tree's three pointers to the node are cleared, as they would outlive
        // it.
        if (TCustomTreeView* tree = owner_->Owner()) {
            tree->Delete(this);
            if (tree->selected_ == this) {
                tree->selected_ = nullptr;
            }
            if (tree->dropTarget_ == this) {
                tree->dropTarget_ = nullptr;
            }
            if (tree->rightClickNode_ == this) {
                tree->rightClickNode_ = nullptr;
            }
        }
        owner_->detach(this);
        if (TCustomTreeView* tree = owner_->Owner()) {
            tree->structureChanged();
        }
    }
}

TCustomTreeView* TTreeNode::TreeView() const {
    return owner_ != nullptr ? owner_->Owner() : nullptr;
}

void TTreeNode::Assign(TPersistent* Source) {
    auto* node = dynamic_cast<TTreeNode*>(Source);
    if (node == nullptr) {
        TPersistent::Assign(Source);
        return;
    }
    // The text goes first, through SetText, which may re-sort the siblings; the rest is copied
    // field by field. Copied children are added to those already here, each recursing through
    // Assign. Expansion and selection are not carried over.
    SetText(node->text_);
    data_ = node->data_;
    imageIndex_ = node->imageIndex_;
    selectedIndex_ = node->selectedIndex_;
    stateIndex_ = node->stateIndex_;
    overlayIndex_ = node->overlayIndex_;
    hasChildren_ = node->hasChildren_;
    for (TTreeNode* child : node->children_) {
        owner_->AddChild(this, child->text_)->Assign(child);
    }
}

void TTreeNode::SetText(const String& Value) {
    if (Value == text_) {
        return;
    }
    text_ = Value;
    if (TCustomTreeView* tree = TreeView()) {
        // Sorts under parent_ rather than under this node, because new text changes its place
        // among its siblings, not the order of its children. A null parent_ sorts the roots.
        if (tree->SortType() == stText || tree->SortType() == stBoth) {
            tree->sortChildren(parent_, nullptr, 0, false);
        }
        tree->nodeChanged(this);
    }
}

void TTreeNode::SetImageIndex(int Value) {
    imageIndex_ = Value;
    if (TCustomTreeView* tree = TreeView()) {
        tree->nodeChanged(this);
    }
}

void TTreeNode::SetSelectedIndex(int Value) {
    selectedIndex_ = Value;
    if (TCustomTreeView* tree = TreeView()) {
        tree->nodeChanged(this);
    }
}

void TTreeNode::SetStateIndex(int Value) {
    stateIndex_ = Value;
    if (TCustomTreeView* tree = TreeView()) {
        tree->nodeChanged(this);
    }
}

void TTreeNode::SetHasChildren(bool Value) {
    hasChildren_ = Value;
    if (TCustomTreeView* tree = TreeView()) {
        tree->nodeChanged(this);
    }
}

void TTreeNode::SetExpanded(bool Value) {
    if (Value) {
        Expand(false);
    } else {
        Collapse(false);
    }
}

void TTreeNode::Expand(bool Recurse) {
    if (TCustomTreeView* tree = TreeView()) {
        // OnExpanding can refuse this node, but with Recurse the loop below goes on to its
        // children all the same.
        tree->expandNode(this, true);
    } else if (hasChildren_) {
        expanded_ = true;
    }
    if (Recurse) {
        // A copy, since event handlers run by a child's expansion may add or remove nodes here,
        // which would invalidate iterators into children_.
        const std::vector<TTreeNode*> children = children_;
        for (TTreeNode* child : children) {
            child->Expand(true);
        }
    }
}

void TTreeNode::Collapse(bool Recurse) {
    if (TCustomTreeView* tree = TreeView()) {
        tree->expandNode(this, false);
    } else {
        expanded_ = false;
    }
    if (Recurse) {
        const std::vector<TTreeNode*> children = children_;
        for (TTreeNode* child : children) {
            child->Collapse(true);
        }
    }
}

// Counts the steps up to the root, so a root is at level 0 and its grandchild at level 2.
int TTreeNode::Level() const {
    int level = 0;
    for (TTreeNode* p = parent_; p != nullptr; p = p->parent_) {
        ++level;
    }
    return level;
}

TTreeNode* TTreeNode::Item(int Index) const {
    if (Index < 0 || Index >= Count()) {
        throw EListError(Format(SListIndexError, {Index}));
    }
    return children_[static_cast<size_t>(Index)];
}

// Searches the parent's list, or the roots, from the start. The answer is -1 for a node without an
// owner or one that is not in its list.
int TTreeNode::Index() const {
    if (owner_ == nullptr) {
        return -1;
    }
    const std::vector<TTreeNode*>& siblings = owner_->siblingsOf(parent_);
    const auto at = std::find(siblings.begin(), siblings.end(), this);
    return at != siblings.end() ? static_cast<int>(at - siblings.begin()) : -1;
}

int TTreeNode::AbsoluteIndex() const {
    // Starts at -1 because the loop counts the node itself: the first root takes one round and
    // gives 0. GetPrev passes through collapsed branches too, so hidden nodes are counted.
    int index = -1;
    for (const TTreeNode* node = this; node != nullptr; node = node->GetPrev()) {
        ++index;
    }
    return index;
}

int TTreeNode::IndexOf(TTreeNode* Value) const {
    const auto at = std::find(children_.begin(), children_.end(), Value);
    return at != children_.end() ? static_cast<int>(at - children_.begin()) : -1;
}

// True for an ancestor at any depth but not for the node itself, which is why MoveTo and
// deleteNode compare with the node separately.
bool TTreeNode::HasAsParent(TTreeNode* Value) const {
    if (Value == nullptr) {
        return false;
    }
    for (TTreeNode* p = parent_; p != nullptr; p = p->parent_) {
        if (p == Value) {
            return true;
        }
    }
    return false;
}

TTreeNode* TTreeNode::getFirstChild() const {
    return children_.empty() ? nullptr : children_.front();
}

TTreeNode* TTreeNode::GetLastChild() const {
    return children_.empty() ? nullptr : children_.back();
}

TTreeNode* TTreeNode::getNextSibling() const {
    if (owner_ == nullptr) {
        return nullptr;
    }
    const std::vector<TTreeNode*>& siblings = owner_->siblingsOf(parent_);
    const auto at = std::find(siblings.begin(), siblings.end(), this);
    return at != siblings.end() && at + 1 != siblings.end() ? *(at + 1) : nullptr;
}

TTreeNode* TTreeNode::getPrevSibling() const {
    if (owner_ == nullptr) {
        return nullptr;
    }
    const std::vector<TTreeNode*>& siblings = owner_->siblingsOf(parent_);
    const auto at = std::find(siblings.begin(), siblings.end(), this);
    return at != siblings.end() && at != siblings.begin() ? *(at - 1) : nullptr;
}

TTreeNode* TTreeNode::GetNextChild(TTreeNode* Value) const {
    return Value != nullptr ? Value->getNextSibling() : nullptr;
}

TTreeNode* TTreeNode::GetPrevChild(TTreeNode* Value) const {
    return Value != nullptr ? Value->getPrevSibling() : nullptr;
}

// Walks depth first: the first child, else the next sibling of this node or of its nearest
// ancestor that has one. With roots A (children B and C) and D the order is A, B, C, D; from C the
// climb reaches A, whose sibling is D.
TTreeNode* TTreeNode::GetNext() const {
    if (!children_.empty()) {
        return children_.front();
    }
    for (const TTreeNode* node = this; node != nullptr; node = node->parent_) {
        if (TTreeNode* next = node->getNextSibling()) {
            return next;
        }
    }
    return nullptr;
}

// The reverse of GetNext: the last, deepest descendant of the previous sibling, or the parent when
// there is no such sibling. With the same roots, D gives C and B gives A.
TTreeNode* TTreeNode::GetPrev() const {
    TTreeNode* node = getPrevSibling();
    if (node == nullptr) {
        return parent_;
    }
    while (!node->children_.empty()) {
        node = node->children_.back();
    }
    return node;
}

bool TTreeNode::IsVisible() const {
    for (TTreeNode* p = parent_; p != nullptr; p = p->parent_) {
        if (!p->expanded_) {
            return false;
        }
    }
    return true;
}

// GetNext limited to open branches: children count only if this node is expanded. The climb need
// not test the ancestors, since IsVisible has already found them all expanded.
TTreeNode* TTreeNode::GetNextVisible() const {
    if (!IsVisible()) {
        return nullptr;
    }
    if (expanded_ && !children_.empty()) {
        return children_.front();
    }
    for (const TTreeNode* node = this; node != nullptr; node = node->parent_) {
        if (TTreeNode* next = node->getNextSibling()) {
            return next;
        }
    }
    return nullptr;
}

TTreeNode* TTreeNode::GetPrevVisible() const {
    if (!IsVisible()) {
        return nullptr;
    }
    TTreeNode* node = getPrevSibling();
    if (node == nullptr) {
        return parent_;
    }
    // Stops at a collapsed node, whose descendants have no row.
    while (node->expanded_ && !node->children_.empty()) {
        node = node->children_.back();
    }
    return node;
}

bool TTreeNode::Selected() const {
    const TCustomTreeView* tree = TreeView();
    // Uses rawSelected and not the tree's Selected, which can answer with the right-clicked node
    // while its menu is being asked for.
    return tree != nullptr && tree->rawSelected() == this;
}

void TTreeNode::SetSelected(bool Value) {
    TCustomTreeView* tree = TreeView();
    if (tree == nullptr) {
        return;
    }
    // Clearing works only on the node that holds the selection, so false on another node leaves
    // the selection alone.
    if (Value) {
        tree->selectNode(this);
    } else if (tree->rawSelected() == this) {
        tree->selectNode(nullptr);
    }
}

bool TTreeNode::Focused() const {
    return Selected();
}

void TTreeNode::SetFocused(bool Value) {
    // Focus follows the selection here. False is ignored, so it does not clear the selection.
    if (Value) {
        SetSelected(true);
    }
}

bool TTreeNode::DropTarget() const {
    const TCustomTreeView* tree = TreeView();
    return tree != nullptr && tree->DropTarget() == this;
}

void TTreeNode::SetDropTarget(bool Value) {
    if (TCustomTreeView* tree = TreeView()) {
        if (Value) {
            tree->SetDropTarget(this);
        } else if (tree->DropTarget() == this) {
            tree->SetDropTarget(nullptr);
        }
    }
}

void TTreeNode::Delete() {
    if (!deleting_ && owner_ != nullptr) {
        owner_->Delete(this);
    }
}

void TTreeNode::DeleteChildren() {
    // Each Delete takes the front node out of children_, which ends the loop; an iterator would
    // not survive that.
    while (!children_.empty()) {
        children_.front()->Delete();
    }
}

void TTreeNode::MoveTo(TTreeNode* Destination, TNodeAttachMode Mode) {
    // A node cannot be placed relative to itself or to one of its own descendants: attached below
    // itself it would form a ring cut off from the roots. Such calls return with nothing changed.
    if (owner_ == nullptr || Destination == this ||
        (Destination != nullptr && Destination->HasAsParent(this))) {
        return;
    }
    // detach clears parent_, so the old parent is remembered first. If its last child has left, it
    // gives up its button and its expanded state, as in deleteNode.
    TTreeNode* oldParent = parent_;
    owner_->detach(this);
    if (oldParent != nullptr && oldParent->children_.empty()) {
        oldParent->hasChildren_ = false;
        oldParent->expanded_ = false;
    }
    owner_->attach(this, Destination, Mode);
    if (TCustomTreeView* tree = TreeView()) {
        // Under a text sort the place chosen by Mode yields to the sorted one.
        if (tree->SortType() == stText || tree->SortType() == stBoth) {
            tree->sortChildren(parent_, nullptr, 0, false);
        }
        tree->structureChanged();
    }
}

void TTreeNode::MakeVisible() {
    if (TCustomTreeView* tree = TreeView()) {
        tree->makeNodeVisible(this);
    }
}

TRect TTreeNode::DisplayRect(bool TextOnly) const {
    const TCustomTreeView* tree = TreeView();
    return tree != nullptr ? tree->nodeRect(this, TextOnly) : TRect{};
}

bool TTreeNode::AlphaSort(bool ARecurse) {
    return CustomSort(nullptr, 0, ARecurse);
}

bool TTreeNode::CustomSort(TTVCompare SortProc, LPARAM Data, bool ARecurse) {
    if (TCustomTreeView* tree = TreeView()) {
        tree->sortChildren(this, SortProc, Data, ARecurse);
        return true;
    }
    return false;
}

// TTreeNodes

VCL_PUBLISH(TTreeNodes, "ComCtrls") {}

TTreeNodes::TTreeNodes(TCustomTreeView* AOwner) : owner_(AOwner) {}

// For a tree's own items the loop finds nothing, as the tree's destructor has emptied roots_
// before. It frees the nodes of a collection that has no tree.
TTreeNodes::~TTreeNodes() {
    while (!roots_.empty()) {
        TTreeNode* node = roots_.front();
        node->Delete();
    }
}

void TTreeNodes::Assign(TPersistent* Source) {
    auto* nodes = dynamic_cast<TTreeNodes*>(Source);
    if (nodes == nullptr) {
        TPersistent::Assign(Source);
        return;
    }
    Clear();
    // Each root is created with its text and then filled by TTreeNode::Assign, which brings along
    // the subtree below it.
    for (TTreeNode* node : nodes->roots_) {
        AddChild(nullptr, node->Text())->Assign(node);
    }
}

// Walks the whole tree on each call, collapsed branches included. Item does the same up to its
// index, so a long loop is cheaper with GetNext than with Item(i).
int TTreeNodes::Count() const {
    int count = 0;
    for (TTreeNode* node = GetFirstNode(); node != nullptr; node = node->GetNext()) {
        ++count;
    }
    return count;
}

TTreeNode* TTreeNodes::Item(int Index) const {
    TTreeNode* node = GetFirstNode();
    for (int i = 0; i < Index && node != nullptr; ++i) {
        node = node->GetNext();
    }
    // The walk ends on null when Index is at or past the count. A negative Index skips the loop
    // and needs its own test.
    if (Index < 0 || node == nullptr) {
        throw EListError(Format(SListIndexError, {Index}));
    }
    return node;
}

TTreeNode* TTreeNodes::GetFirstNode() const {
    return roots_.empty() ? nullptr : roots_.front();
}

// Null stands for the level above the roots, so roots_ can be handled like any list of children.
// The reference is to the live vector: whoever edits it must keep parent_ and hasChildren_ in
// step.
std::vector<TTreeNode*>& TTreeNodes::siblingsOf(TTreeNode* Parent) {
    return Parent != nullptr ? Parent->children_ : roots_;
}

// Links Node at the place that Mode gives relative to Relative. naAdd, naAddFirst and naInsert
// choose a place on Relative's own level, the child modes one below it. With a null Relative all
// of them work on the roots. Node must not be in a list already, since an old entry is not removed
// here.
void TTreeNodes::attach(TTreeNode* Node, TTreeNode* Relative, TNodeAttachMode Mode) {
    TTreeNode* parent = nullptr;
    std::vector<TTreeNode*>* list = &roots_;
    size_t at = roots_.size();
    switch (Mode) {
    case naAdd:
    case naAddFirst:
    case naInsert:
        parent = Relative != nullptr ? Relative->parent_ : nullptr;
        list = &siblingsOf(parent);
        if (Mode == naAdd) {
            at = list->size();
        } else if (Mode == naAddFirst) {
            at = 0;
        } else {
            // Goes before Relative: with siblings a, b, c and Relative b, at is 1 and the list
            // becomes a, Node, b, c. A null Relative is not found, which gives the end of the
            // list.
            const auto found = std::find(list->begin(), list->end(), Relative);
            at = static_cast<size_t>(found - list->begin());
        }
        break;
    case naAddChild:
    case naAddChildFirst:
        parent = Relative;
        list = &siblingsOf(parent);
        at = Mode == naAddChild ? list->size() : 0;
        break;
    }
    list->insert(list->begin() + static_cast<std::ptrdiff_t>(at), Node);
    Node->parent_ = parent;
    // From now on the parent can show a button. detach does not undo this; MoveTo and deleteNode
    // clear the flag when the last child leaves.
    if (parent != nullptr) {
        parent->hasChildren_ = true;
    }
}

void TTreeNodes::detach(TTreeNode* Node) {
    std::vector<TTreeNode*>& list = siblingsOf(Node->parent_);
    list.erase(std::remove(list.begin(), list.end(), Node), list.end());
    Node->parent_ = nullptr;
}

TTreeNode* TTreeNodes::addNode(TTreeNode* Relative, const String& S, void* Ptr,
                               TNodeAttachMode Mode) {
    // The adding methods all come here. The node is filled and attached before nodeAdded, which
    // may sort by its text and fires OnAddition. owner_ is set again below, so whatever node
    // CreateNode returned belongs to this collection.
    TTreeNode* node = owner_ != nullptr ? owner_->CreateNode() : new TTreeNode(this);
    node->owner_ = this;
    node->text_ = S;
    node->data_ = Ptr;
    attach(node, Relative, Mode);
    if (owner_ != nullptr) {
        owner_->nodeAdded(node);
    }
    return node;
}

TTreeNode* TTreeNodes::Add(TTreeNode* Sibling, const String& S) {
    return addNode(Sibling, S, nullptr, naAdd);
}

TTreeNode* TTreeNodes::AddObject(TTreeNode* Sibling, const String& S, void* Ptr) {
    return addNode(Sibling, S, Ptr, naAdd);
}

TTreeNode* TTreeNodes::AddFirst(TTreeNode* Sibling, const String& S) {
    return addNode(Sibling, S, nullptr, naAddFirst);
}

TTreeNode* TTreeNodes::AddObjectFirst(TTreeNode* Sibling, const String& S, void* Ptr) {
    return addNode(Sibling, S, Ptr, naAddFirst);
}

TTreeNode* TTreeNodes::AddChild(TTreeNode* Parent, const String& S) {
    return addNode(Parent, S, nullptr, naAddChild);
}

TTreeNode* TTreeNodes::AddChildObject(TTreeNode* Parent, const String& S, void* Ptr) {
    return addNode(Parent, S, Ptr, naAddChild);
}

TTreeNode* TTreeNodes::AddChildFirst(TTreeNode* Parent, const String& S) {
    return addNode(Parent, S, nullptr, naAddChildFirst);
}

TTreeNode* TTreeNodes::AddChildObjectFirst(TTreeNode* Parent, const String& S, void* Ptr) {
    return addNode(Parent, S, Ptr, naAddChildFirst);
}

TTreeNode* TTreeNodes::Insert(TTreeNode* Sibling, const String& S) {
    // Without a sibling there is nothing to insert before, so the node is appended to the roots.
    return addNode(Sibling, S, nullptr, Sibling != nullptr ? naInsert : naAdd);
}

TTreeNode* TTreeNodes::InsertObject(TTreeNode* Sibling, const String& S, void* Ptr) {
    return addNode(Sibling, S, Ptr, Sibling != nullptr ? naInsert : naAdd);
}

void TTreeNodes::Delete(TTreeNode* Node) {
    if (Node == nullptr || Node->deleting_) {
        return;
    }
    // A tree does the deletion itself, as it has events, selection and rows to look after. The
    // steps below are the bare version for a collection without a tree.
    if (owner_ != nullptr) {
        owner_->deleteNode(Node, true);
        return;
    }
    Node->deleting_ = true;
    while (!Node->children_.empty()) {
        Delete(Node->children_.front());
    }
    detach(Node);
    delete Node;
}

void TTreeNodes::Clear() {
    // One update around the loop makes the scroll bar and repaint wait until all roots are gone.
    // The catch closes the update before rethrowing; otherwise the tree would stay frozen after an
    // event handler throws.
    BeginUpdate();
    try {
        while (!roots_.empty()) {
            Delete(roots_.front());
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TTreeNodes::BeginUpdate() {
    // Nesting is counted: only the step from 0 to 1 freezes the tree, and only the step back to 0
    // releases it. EndUpdate ignores a call without a matching BeginUpdate, so the count does not
    // go below 0.
    if (updateCount_++ == 0 && owner_ != nullptr) {
        owner_->updatingChanged(true);
    }
}

void TTreeNodes::EndUpdate() {
    if (updateCount_ > 0 && --updateCount_ == 0 && owner_ != nullptr) {
        owner_->updatingChanged(false);
    }
}

// TCustomTreeView

VCL_PUBLISH(TCustomTreeView, "ComCtrls") {
    // The handlers are found by message number. Each hands its message on to the inherited class
    // with dispatchFrom, CNNotify only if it has not dealt with the message itself.
    VCL_MESSAGE(CM_ENTER, CMEnter);
    VCL_MESSAGE(CM_EXIT, CMExit);
    VCL_MESSAGE(CN_NOTIFY, CNNotify);
}

VCL_PUBLISH(TTreeView, "ComCtrls") {
    // Properties and events are published on TTreeView and not on TCustomTreeView, so another
    // descendant can choose its own set.
    VCL_PROPERTY(AutoExpand);
    VCL_PROPERTY(BorderStyle);
    VCL_PROPERTY(HideSelection);
    VCL_PROPERTY(HotTrack);
    VCL_PROPERTY(Images);
    VCL_PROPERTY(Indent);
    VCL_PROPERTY(ReadOnly);
    VCL_PROPERTY(RightClickSelect);
    VCL_PROPERTY(RowSelect);
    VCL_PROPERTY(ShowButtons);
    VCL_PROPERTY(ShowLines);
    VCL_PROPERTY(ShowRoot);
    VCL_PROPERTY(SortType);
    VCL_PROPERTY(StateImages);
    VCL_EVENT(OnAddition);
    VCL_EVENT(OnChange);
    VCL_EVENT(OnChanging);
    VCL_EVENT(OnCollapsed);
    VCL_EVENT(OnCollapsing);
    VCL_EVENT(OnCompare);
    VCL_EVENT(OnDeletion);
    VCL_EVENT(OnExpanded);
    VCL_EVENT(OnExpanding);
    VCL_EVENT(OnGetImageIndex);
    VCL_EVENT(OnGetSelectedIndex);
}

TCustomTreeView::TCustomTreeView(TComponent* AOwner)
    : TWinControl(AOwner), items_(std::make_unique<TTreeNodes>(this)),
      canvas_(std::make_unique<TControlCanvas>(this)) {
    controlStyle_ = {csClickEvents, csDoubleClicks, csSetCaption, csOpaque};
    defaultBounds(0, 0, 121, 97);
    defaultColor(clWindow, false);
    SetTabStop(true);
    SetWindowScrollBars(false, true);
    // Both links share one handler, since a change in either list calls for the same refresh.
    imagesLink_.OnChange = MethodOf<&TCustomTreeView::imagesChanged>(this);
    stateImagesLink_.OnChange = MethodOf<&TCustomTreeView::imagesChanged>(this);
}

TCustomTreeView::~TCustomTreeView() {
    // The nodes go with their deletion events, the selection staying put.
    selected_ = nullptr;
    // With updating_ set, structureChanged returns before it touches the scroll bar or asks for a
    // repaint. OnDeletion still fires for every node.
    updating_ = true;
    while (!items_->roots().empty()) {
        deleteNode(items_->roots().front(), false);
    }
}

TTreeNode* TCustomTreeView::CreateNode() {
    return new TTreeNode(items_.get());
}

TRect TCustomTreeView::BorderInsets() const {
    if (borderStyle_ != bsSingle) {
        return TRect{};
    }
    const int edge = Ctl3D() ? 2 : 1;
    return TRect{edge, edge, edge, edge};
}

void TCustomTreeView::SetBorderStyle(TBorderStyle Value) {
    borderStyle_ = Value;
    // The border takes its width from the client area, so the alignment of children and the number
    // of rows that fit are worked out again.
    Realign();
    updateScrollBar();
    Invalidate();
}

void TCustomTreeView::SetImages(TCustomImageList* Value) {
    SetImageListProperty(images_, Value, imagesLink_, this);
    imagesChanged(nullptr);
}

void TCustomTreeView::SetStateImages(TCustomImageList* Value) {
    SetImageListProperty(stateImages_, Value, stateImagesLink_, this);
    imagesChanged(nullptr);
}

void TCustomTreeView::imagesChanged(TObject*) {
    // Row height depends on the height of the images, so another list can alter how many rows fit.
    updateScrollBar();
    Invalidate();
}

void TCustomTreeView::Notification(TComponent* AComponent, TOperation Operation) {
    TWinControl::Notification(AComponent, Operation);
    if (Operation == opRemove) {
        // The tree holds plain pointers to the image lists. When a list is being removed its
        // pointer is dropped here, before RowHeight or paintRow would read it again.
        if (AComponent == images_) {
            images_ = nullptr;
            Invalidate();
        }
        if (AComponent == stateImages_) {
            stateImages_ = nullptr;
            Invalidate();
        }
    }
}

void TCustomTreeView::SetIndent(int Value) {
    indent_ = std::max(Value, 0);
    Invalidate();
}

void TCustomTreeView::SetShowRoot(bool Value) {
    showRoot_ = Value;
    Invalidate();
}

void TCustomTreeView::SetShowLines(bool Value) {
    showLines_ = Value;
    Invalidate();
}

void TCustomTreeView::SetShowButtons(bool Value) {
    showButtons_ = Value;
    Invalidate();
}

void TCustomTreeView::SetHideSelection(bool Value) {
    hideSelection_ = Value;
    Invalidate();
}

void TCustomTreeView::SetRowSelect(bool Value) {
    rowSelect_ = Value;
    Invalidate();
}

void TCustomTreeView::SetSortType(TSortType Value) {
    if (Value == sortType_) {
        return;
    }
    sortType_ = Value;
    // stData sorts only with an OnCompare handler, which alone knows how to compare the data. The
    // remaining values leave the present order as it is.
    if (Value == stText || Value == stBoth || (Value == stData && OnCompare)) {
        AlphaSort(true);
    }
}

void TCustomTreeView::FontChanged(TObject* Sender) {
    TWinControl::FontChanged(Sender);
    // A new font changes the row height, and with it the page size and the last possible top row.
    updateScrollBar();
}

void TCustomTreeView::Resize() {
    updateScrollBar();
    TWinControl::Resize();
}

// Nodes and rows.

const std::vector<TTreeNode*>& TCustomTreeView::rows() const {
    // The list is built on first use after structureChanged and then kept. Code that changes
    // expanded_ or a child list must call structureChanged, or the list goes on holding nodes that
    // are hidden or freed. The returned reference changes with the next rebuild, so loops that can
    // run event handlers take a copy.
    if (!rowsValid_) {
        rows_.clear();
        for (TTreeNode* node = items_->GetFirstNode(); node != nullptr;
             node = node->GetNextVisible()) {
            rows_.push_back(node);
        }
        rowsValid_ = true;
    }
    return rows_;
}

int TCustomTreeView::rowOf(const TTreeNode* Node) const {
    // The result is -1 for null and for a node hidden in a collapsed branch.
    const std::vector<TTreeNode*>& all = rows();
    const auto at = std::find(all.begin(), all.end(), Node);
    return at != all.end() ? static_cast<int>(at - all.begin()) : -1;
}

int TCustomTreeView::RowHeight() const {
    // The canvas has a font of its own, so the control's is copied before measuring. A text height
    // of 13 gives rows of 16, and images 16 high raise them to 17. The minimum of 1 matters
    // because callers divide by the result.
    canvas_->Font()->Assign(Font());
    int height = canvas_->TextHeight("Wg") + 3;
    if (images_ != nullptr) {
        height = std::max(height, images_->Height() + 1);
    }
    return std::max(height, 1);
}

int TCustomTreeView::VisibleCount() const {
    // Counts whole rows: a client height of 100 with rows of 16 gives 6, leaving out the cut
    // seventh. The minimum of 1 keeps a tiny window scrolling.
    return std::max(1, ClientHeight() / RowHeight());
}

int TCustomTreeView::lastTopRow() const {
    // The top row that puts the last row at the bottom: 20 rows with 6 visible give 14. It is 0
    // when all rows fit.
    return std::max(0, static_cast<int>(rows().size()) - VisibleCount());
}

void TCustomTreeView::updateScrollBar() {
    if (updating_) {
        return;
    }
    const int count = static_cast<int>(rows().size());
    TScrollInfo info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    // The range includes its upper end, hence count - 1. When all rows fit, a range of 0 with a
    // page of 1 leaves the bar nothing to scroll.
    info.nMax = std::max(0, count - 1);
    info.nPage = static_cast<Cardinal>(VisibleCount());
    if (count <= VisibleCount()) {
        info.nMax = 0;
        info.nPage = 1;
    }
    // Rows may have gone or the window may have grown, so the top row is pulled back into range
    // before it is reported.
    topRow_ = std::clamp(topRow_, 0, lastTopRow());
    info.nPos = topRow_;
    SetScrollInfo(SB_VERT, info, true);
}

void TCustomTreeView::setTopRow(int Row) {
    // Callers such as the wheel and the scroll bar may pass a row beyond either end. A row that
    // does not change costs no repaint.
    Row = std::clamp(Row, 0, lastTopRow());
    if (Row != topRow_) {
        topRow_ = Row;
        SetScrollPos(SB_VERT, Row, true);
        Invalidate();
    }
}

TTreeNode* TCustomTreeView::TopItem() const {
    const std::vector<TTreeNode*>& all = rows();
    return topRow_ < static_cast<int>(all.size()) ? all[static_cast<size_t>(topRow_)] : nullptr;
}

void TCustomTreeView::SetTopItem(TTreeNode* Value) {
    // A node without a row is ignored; its parents are not opened, unlike in makeNodeVisible.
    const int row = rowOf(Value);
    if (row >= 0) {
        setTopRow(row);
    }
}

void TCustomTreeView::structureChanged() {
    // The cache is dropped even during an update, because rows() may be asked for before it ends.
    // Just the scroll bar and the repaint wait.
    rowsValid_ = false;
    if (updating_) {
        return;
    }
    updateScrollBar();
    Invalidate();
}

void TCustomTreeView::updatingChanged(bool Updating) {
    updating_ = Updating;
    if (!Updating) {
        structureChanged();
    }
}

void TCustomTreeView::nodeChanged(TTreeNode* Node) {
    // One row is enough: a new text or image index does not change which rows there are.
    invalidateNode(Node);
}

void TCustomTreeView::nodeAdded(TTreeNode* Node) {
    if (sortType_ == stText || sortType_ == stBoth) {
        // The new node goes before the first sibling that sorts after it.
        std::vector<TTreeNode*>& siblings = items_->siblingsOf(Node->Parent());
        // attach has already placed the node, so it is taken out before the search. upper_bound
        // puts it behind equal texts and case is ignored: "b" added to a, B, c lands between B and
        // c.
        siblings.erase(std::remove(siblings.begin(), siblings.end(), Node), siblings.end());
        const auto at = std::upper_bound(
            siblings.begin(), siblings.end(), Node,
            [](TTreeNode* a, TTreeNode* b) { return AnsiCompareText(a->Text(), b->Text()) < 0; });
        siblings.insert(at, Node);
    }
    if (Node->Parent() != nullptr) {
        nodeChanged(Node->Parent());
    }
    structureChanged();
    // Comes last, so the handler finds the node in its place and rows() already due for a rebuild.
    Added(Node);
}

void TCustomTreeView::Added(TTreeNode* Node) {
    if (OnAddition) {
        OnAddition(this, Node);
    }
}

void TCustomTreeView::Delete(TTreeNode* Node) {
    if (OnDeletion) {
        OnDeletion(this, Node);
    }
}

void TCustomTreeView::deleteNode(TTreeNode* Node, bool MoveSelection) {
    if (Node == nullptr || Node->deleting_) {
        return;
    }
    TTreeNode* next = nullptr;
    // The successor is picked while the node is still linked, also when the selection lies deeper
    // inside it. The next sibling comes first, then the parent, then the previous sibling, which
    // is thus left for the last root: with roots a and b, deleting a selected b selects a.
    if (MoveSelection && selected_ != nullptr &&
        (selected_ == Node || selected_->HasAsParent(Node))) {
        next = Node->getNextSibling();
        if (next == nullptr) {
            next = Node->Parent();
        }
        if (next == nullptr) {
            next = Node->getPrevSibling();
        }
    }
    // Set before the children go. It makes a second deletion from an event handler return at once,
    // keeps the children's pass from editing this node's flags, and tells the destructor that the
    // work is done here.
    Node->deleting_ = true;
    while (!Node->children_.empty()) {
        deleteNode(Node->children_.front(), false);
    }
    // Children are reported before their parent, and the node is still linked and readable during
    // the event.
    Delete(Node);
    if (selected_ == Node) {
        selected_ = nullptr;
    }
    if (dropTarget_ == Node) {
        dropTarget_ = nullptr;
    }
    if (rightClickNode_ == Node) {
        rightClickNode_ = nullptr;
    }
    TTreeNode* parent = Node->Parent();
    items_->detach(Node);
    if (parent != nullptr && !parent->deleting_ && parent->children_.empty()) {
        // The last child gone, its parent loses its button and collapses.
        parent->hasChildren_ = false;
        parent->expanded_ = false;
    }
    delete Node;
    structureChanged();
    // The selection was cleared with the deleted node, so selectNode sees a change and asks
    // OnChanging. If that refuses, nothing is selected.
    if (next != nullptr) {
        selectNode(next);
    }
}

// Selection.

TTreeNode* TCustomTreeView::Selected() const {
    // While the right-click menu is being asked for, the clicked node answers as the selected one,
    // although selected_ itself does not change.
    if (rightClickMenu_ && rightClickNode_ != nullptr) {
        return rightClickNode_;
    }
    return selected_;
}

void TCustomTreeView::SetSelected(TTreeNode* Value) {
    selectNode(Value);
}

bool TCustomTreeView::CanChange(TTreeNode* Node) {
    bool allow = true;
    if (OnChanging) {
        OnChanging(this, Node, allow);
    }
    return allow;
}

void TCustomTreeView::Change(TTreeNode* Node) {
    if (OnChange) {
        OnChange(this, Node);
    }
}

void TCustomTreeView::selectNode(TTreeNode* Node) {
    // Selecting the same node again fires no change events but scrolls it back into view.
    if (Node == selected_) {
        if (Node != nullptr) {
            makeNodeVisible(Node);
        }
        return;
    }
    if (!CanChange(Node)) {
        return;
    }
    // Both rows are repainted: the old one before selected_ moves on, the new one after it has
    // been brought into view. OnChange comes last, with the new selection in effect.
    invalidateNode(selected_);
    selected_ = Node;
    if (Node != nullptr) {
        makeNodeVisible(Node);
        invalidateNode(Node);
    }
    Change(Node);
}

void TCustomTreeView::makeNodeVisible(TTreeNode* Node) {
    std::vector<TTreeNode*> parents;
    for (TTreeNode* p = Node->Parent(); p != nullptr; p = p->Parent()) {
        parents.push_back(p);
    }
    // Goes from the root downwards. A handler can refuse to open a parent; the node then has no
    // row and the scrolling below is skipped.
    for (auto it = parents.rbegin(); it != parents.rend(); ++it) {
        if (!(*it)->expanded_) {
            expandNode(*it, true);
        }
    }
    const int row = rowOf(Node);
    if (row < 0) {
        return;
    }
    if (row < topRow_) {
        setTopRow(row);
    } else if (row >= topRow_ + VisibleCount()) {
        // Scrolls no further than needed: a row below the window becomes the last whole one. Row
        // 12 with 6 visible gives top row 7, which shows rows 7 to 12.
        setTopRow(row - VisibleCount() + 1);
    }
}

void TCustomTreeView::SetDropTarget(TTreeNode* Value) {
    if (Value != dropTarget_) {
        invalidateNode(dropTarget_);
        dropTarget_ = Value;
        invalidateNode(Value);
    }
}

// Expanding.

bool TCustomTreeView::CanExpand(TTreeNode* Node) {
    bool allow = true;
    if (OnExpanding) {
        OnExpanding(this, Node, allow);
    }
    return allow;
}

void TCustomTreeView::Expand(TTreeNode* Node) {
    if (OnExpanded) {
        OnExpanded(this, Node);
    }
}

bool TCustomTreeView::CanCollapse(TTreeNode* Node) {
    bool allow = true;
    if (OnCollapsing) {
        OnCollapsing(this, Node, allow);
    }
    return allow;
}

void TCustomTreeView::Collapse(TTreeNode* Node) {
    if (OnCollapsed) {
        OnCollapsed(this, Node);
    }
}

bool TCustomTreeView::expandNode(TTreeNode* Node, bool Expand) {
    if (Expand) {
        // hasChildren_ can be true before there are children, set through SetHasChildren to show a
        // button; an OnExpanding handler can then add them on demand. A node with neither is
        // refused without an event.
        if (Node->expanded_ || (!Node->hasChildren_ && Node->children_.empty())) {
            return false;
        }
        if (!CanExpand(Node)) {
            return false;
        }
        if (Node->children_.empty()) {
            // Nothing came: the button goes.
            Node->hasChildren_ = false;
            invalidateNode(Node);
            return false;
        }
        Node->expanded_ = true;
        structureChanged();
        // The rows are dropped before this event, so a handler already finds the children among
        // them. The this-> is needed because the parameter Expand hides the method.
        this->Expand(Node);
        return true;
    }
    if (!Node->expanded_ || !CanCollapse(Node)) {
        return false;
    }
    Node->expanded_ = false;
    structureChanged();
    // A selection hidden inside moves to the collapsed node.
    if (selected_ != nullptr && selected_->HasAsParent(Node)) {
        // OnChanging can refuse the move, and then the selection stays on the hidden node.
        selectNode(Node);
    }
    Collapse(Node);
    return true;
}

void TCustomTreeView::FullExpand() {
    // Walks the roots only, as Expand(true) goes down the branches by itself.
    for (TTreeNode* node = items_->GetFirstNode(); node != nullptr; node = node->getNextSibling()) {
        node->Expand(true);
    }
}

void TCustomTreeView::FullCollapse() {
    for (TTreeNode* node = items_->GetFirstNode(); node != nullptr; node = node->getNextSibling()) {
        node->Collapse(true);
    }
}

// Sorting.

void TCustomTreeView::GetImageIndex(TTreeNode* Node) {
    if (OnGetImageIndex) {
        OnGetImageIndex(this, Node);
    }
}

void TCustomTreeView::GetSelectedIndex(TTreeNode* Node) {
    if (OnGetSelectedIndex) {
        OnGetSelectedIndex(this, Node);
    }
}

int TCustomTreeView::compareNodes(TTreeNode* Node1, TTreeNode* Node2, LPARAM Data) {
    // A handler, if set, decides alone, by the sign of its result. Otherwise the texts are
    // compared with regard to case.
    if (OnCompare) {
        int result = 0;
        OnCompare(this, Node1, Node2, static_cast<int>(Data), result);
        return result;
    }
    return AnsiCompareStr(Node1->Text(), Node2->Text());
}

void TCustomTreeView::sortChildren(TTreeNode* Parent, TTVCompare SortProc, LPARAM Data,
                                   bool Recurse) {
    std::vector<TTreeNode*>& list = items_->siblingsOf(Parent);
    // Stable, so nodes that compare equal keep their order. SortProc takes precedence over
    // compareNodes, and a negative result puts a before b.
    std::stable_sort(list.begin(), list.end(), [&](TTreeNode* a, TTreeNode* b) {
        return (SortProc != nullptr ? SortProc(a, b, Data) : compareNodes(a, b, Data)) < 0;
    });
    if (Recurse) {
        const std::vector<TTreeNode*> nodes = list;
        for (TTreeNode* node : nodes) {
            sortChildren(node, SortProc, Data, true);
        }
    }
    structureChanged();
}

bool TCustomTreeView::AlphaSort(bool ARecurse) {
    sortChildren(nullptr, nullptr, 0, ARecurse);
    return true;
}

bool TCustomTreeView::CustomSort(TTVCompare SortProc, LPARAM Data, bool ARecurse) {
    sortChildren(nullptr, SortProc, Data, ARecurse);
    return true;
}

// Geometry.

int TCustomTreeView::contentLeft(const TTreeNode* Node) const {
    // The left edge of images and label, behind the columns for lines and buttons. With an indent
    // of 19, a node at level 2 starts at 57 if the roots have a column of their own and at 38 if
    // not.
    return (Node->Level() + (showRoot_ ? 1 : 0)) * indent_;
}

TRect TCustomTreeView::nodeRect(const TTreeNode* Node, bool TextOnly) const {
    const int row = rowOf(Node);
    if (row < 0) {
        return TRect{};
    }
    const int height = RowHeight();
    // Counted from topRow_, so a row scrolled off gives a negative top or one below the client
    // area. Only a node without a row gives the empty rectangle.
    const int top = (row - topRow_) * height;
    if (!TextOnly) {
        return Rect(0, top, ClientWidth(), top + height);
    }
    int left = contentLeft(Node);
    // The same widths in the same order appear in GetHitTestInfoAt and paintRow. Change them
    // together, or clicks no longer match what is drawn.
    if (stateImages_ != nullptr && Node->StateIndex() >= 0) {
        left += stateImages_->Width();
    }
    if (images_ != nullptr) {
        left += images_->Width() + 1;
    }
    canvas_->Font()->Assign(Font());
    const int width = canvas_->TextWidth(Node->Text()) + 2 * LabelPadding;
    return Rect(left, top, left + width, top + height);
}

void TCustomTreeView::invalidateNode(const TTreeNode* Node) {
    // During an update the repaint is left to structureChanged at its end. The size test below
    // drops the empty rectangle of a hidden node.
    if (Node != nullptr && !updating_) {
        const TRect rect = nodeRect(Node, false);
        if (rect.Right > rect.Left && rect.Bottom > rect.Top) {
            invalidateArea(rect);
        }
    }
}

THitTests TCustomTreeView::GetHitTestInfoAt(int X, int Y) {
    THitTests result;
    const TRect client = ClientRect();
    // Outside the client area two answers can combine, such as above and to the left; no node is
    // looked for then.
    if (Y < client.Top) {
        result.Include(htAbove);
    }
    if (Y >= client.Bottom) {
        result.Include(htBelow);
    }
    if (X < client.Left) {
        result.Include(htToLeft);
    }
    if (X >= client.Right) {
        result.Include(htToRight);
    }
    if (!result.Empty()) {
        return result;
    }
    TTreeNode* node = GetNodeAt(X, Y);
    if (node == nullptr) {
        return THitTests{htNowhere};
    }
    const int content = contentLeft(node);
    const TRect label = nodeRect(node, true);
    if (X < content) {
        // The whole last column before the content counts as the button, not just the drawn box.
        // With an indent of 19, roots shown and level 1, the content begins at 38, so X from 19 to
        // 37 hits the button.
        const bool button = showButtons_ && node->HasChildren() && X >= content - indent_ &&
                            (showRoot_ || node->Level() > 0);
        return THitTests{button ? htOnButton : htOnIndent};
    }
    int x = content;
    if (stateImages_ != nullptr && node->StateIndex() >= 0) {
        if (X < x + stateImages_->Width()) {
            return THitTests{htOnItem, htOnStateIcon};
        }
        x += stateImages_->Width();
    }
    if (images_ != nullptr) {
        // The extra pixel is the gap that nodeRect leaves between image and label; a click there
        // counts as the icon.
        if (X < x + images_->Width() + 1) {
            return THitTests{htOnItem, htOnIcon};
        }
    }
    if (X < label.Right) {
        return THitTests{htOnItem, htOnLabel};
    }
    return THitTests{htOnRight};
}

TTreeNode* TCustomTreeView::GetNodeAt(int X, int Y) {
    const TRect client = ClientRect();
    if (X < client.Left || X >= client.Right || Y < client.Top || Y >= client.Bottom) {
        return nullptr;
    }
    // With top row 3 and rows of 16, a Y of 40 lies 2 rows down and gives row 5. The space below
    // the last row gives null.
    const int row = topRow_ + Y / RowHeight();
    const std::vector<TTreeNode*>& all = rows();
    return row < static_cast<int>(all.size()) ? all[static_cast<size_t>(row)] : nullptr;
}

// Painting.

void TCustomTreeView::paintRow(TTreeNode* Node, int Top) {
    TCanvas* canvas = canvas_.get();
    const int height = RowHeight();
    const int level = Node->Level();
    const int content = contentLeft(Node);
    const int middle = Top + height / 2;
    const bool focused = Focused();
    // While rightClickNode_ is set, that node takes the highlight and the selected one is drawn
    // plain, so the selection seems to have moved although it has not.
    const bool highlighted = Node == dropTarget_ || Node == rightClickNode_;
    const bool selected = Node == selected_ && rightClickNode_ == nullptr;
    const bool showSelected = selected && (focused || !hideSelection_);

    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(Rect(0, Top, ClientWidth(), Top + height));

    const auto dotted = [&](int x1, int y1, int x2, int y2) {
        // The system's tree lines: every other pixel.
        if (x1 == x2) {
            for (int y = y1; y < y2; ++y) {
                // The parity is taken from client coordinates and not from the start of the line,
                // so the dots of neighbouring rows join up evenly.
                if (((x1 + y) & 1) == 0) {
                    canvas->SetPixels(x1, y, clGrayText);
                }
            }
        } else {
            for (int x = x1; x < x2; ++x) {
                if (((x + y1) & 1) == 0) {
                    canvas->SetPixels(x, y1, clGrayText);
                }
            }
        }
    };
    // Without a column for the roots, level 0 has neither lines nor a button, and the first column
    // belongs to level 1.
    const int firstColumn = showRoot_ ? 0 : 1;
    if (showLines_) {
        // The lines of the ancestors that have siblings below.
        TTreeNode* ancestor = Node->Parent();
        for (int l = level - 1; l >= firstColumn && ancestor != nullptr; --l) {
            if (ancestor->getNextSibling() != nullptr) {
                // The centre of the ancestor's own column, the same x that the ancestor's row
                // uses. With an indent of 19 and roots shown, level 0 is at 9 and level 1 at 28.
                const int x = (l + (showRoot_ ? 1 : 0) - 1) * indent_ + indent_ / 2;
                dotted(x, Top, x, Top + height);
            }
            ancestor = ancestor->Parent();
        }
        if (level >= firstColumn) {
            const int x = content - indent_ + indent_ / 2;
            // The first root has nothing above it, so its line starts at the middle. A last
            // sibling's line ends there, with + 1 because dotted leaves out its end.
            const bool above = Node->getPrevSibling() != nullptr || Node->Parent() != nullptr;
            dotted(x, above ? Top : middle, x,
                   Node->getNextSibling() != nullptr ? Top + height : middle + 1);
            dotted(x, middle, content, middle);
        }
    }
    if (showButtons_ && Node->HasChildren() && level >= firstColumn) {
        // Drawn after the lines, so that the box covers them. With an indent of 19 the box begins
        // 5 pixels into the column, and its centre, 4 further on, falls on the line at 9.
        const int x = content - indent_ + (indent_ - ButtonSize) / 2;
        const int y = middle - ButtonSize / 2;
        const TRect box = Rect(x, y, x + ButtonSize, y + ButtonSize);
        canvas->Brush()->SetColor(clWindow);
        canvas->FillRect(box);
        canvas->Brush()->SetColor(clGrayText);
        canvas->FrameRect(box);
        canvas->Pen()->SetColor(clWindowText);
        canvas->MoveTo(x + 2, middle);
        // LineTo leaves out its end point, so the stroke covers offsets 2 to 6, centred on 4. A
        // collapsed node gets the second stroke that makes it a plus.
        canvas->LineTo(x + ButtonSize - 2, middle);
        if (!Node->Expanded()) {
            canvas->MoveTo(x + ButtonSize / 2, y + 2);
            canvas->LineTo(x + ButtonSize / 2, y + ButtonSize - 2);
        }
    }
    int x = content;
    if (stateImages_ != nullptr && Node->StateIndex() >= 0) {
        stateImages_->Draw(canvas, x, Top + (height - stateImages_->Height()) / 2,
                           Node->StateIndex(), Enabled());
        x += stateImages_->Width();
    }
    if (images_ != nullptr) {
        // The events come right before the indexes are read, so a handler can supply them for this
        // draw. An index outside the list draws nothing, though nodeRect still keeps the space.
        GetImageIndex(Node);
        GetSelectedIndex(Node);
        const int index = selected ? Node->SelectedIndex() : Node->ImageIndex();
        if (index >= 0 && index < images_->Count()) {
            images_->Draw(canvas, x, Top + (height - images_->Height()) / 2, index, Enabled());
        }
    }
    TRect label = nodeRect(Node, true);
    if (rowSelect_) {
        label.Right = ClientWidth();
    }
    canvas->Font()->Assign(Font());
    canvas->Brush()->SetStyle(bsSolid);
    // Full highlight is for a marked node or a focused selection. A selection shown without focus
    // gets the button face colour and keeps its normal text colour.
    if (highlighted || (showSelected && focused)) {
        canvas->Brush()->SetColor(clHighlight);
        canvas->Font()->SetColor(clHighlightText);
        canvas->FillRect(label);
    } else if (showSelected) {
        canvas->Brush()->SetColor(clBtnFace);
        canvas->FillRect(label);
    }
    if (!Enabled()) {
        // Set after the highlight colours, so that a disabled tree has grey text in a selected row
        // too.
        canvas->Font()->SetColor(clGrayText);
    }
    // With a solid brush the text would paint its own background over the fill.
    canvas->Brush()->SetStyle(bsClear);
    TRect text = label;
    text.Left += LabelPadding;
    DrawText(canvas, Node->Text(), text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    canvas->Brush()->SetStyle(bsSolid);
    if (selected && focused) {
        canvas->DrawFocusRect(label);
    }
}

void TCustomTreeView::PaintWindow() {
    const TRect client = ClientRect();
    const int height = RowHeight();
    // A copy, because the image events fired by paintRow may change the tree and make rows()
    // rebuild its vector during the loop.
    const std::vector<TTreeNode*> all = rows();
    int y = 0;
    for (size_t row = static_cast<size_t>(topRow_); row < all.size() && y < client.Bottom;
         ++row, y += height) {
        paintRow(all[row], y);
    }
    // Each row fills its own background, so just the strip below the last one remains. The control
    // is csOpaque and has to cover its whole area itself.
    if (y < client.Bottom) {
        canvas_->Brush()->SetStyle(bsSolid);
        canvas_->Brush()->SetColor(Color());
        canvas_->FillRect(Rect(0, y, client.Right, client.Bottom));
    }
}

void TCustomTreeView::CMEnter(TMessage& Message) {
    // The colours and the focus rectangle of the selected row depend on the focus, so it is
    // repainted on entering and on leaving.
    invalidateNode(selected_);
    dispatchFrom(inherited::classRecord(), &Message);
}

void TCustomTreeView::CMExit(TMessage& Message) {
    invalidateNode(selected_);
    dispatchFrom(inherited::classRecord(), &Message);
}

// Dragging over the tree marks the node under the mouse.

void TCustomTreeView::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) {
    TWinControl::DragOver(Source, X, Y, State, Accept);
    // The node under the mouse shows as the drop target while the drop would be accepted.
    SetDropTarget(State == dsDragLeave || !Accept ? nullptr : GetNodeAt(X, Y));
}

void TCustomTreeView::DragDrop(TObject* Source, int X, int Y) {
    // The inherited call comes first, so drop handlers can still ask for the drop target.
    TWinControl::DragDrop(Source, X, Y);
    SetDropTarget(nullptr);
}

void TCustomTreeView::DoEndDrag(TObject* Target, int X, int Y) {
    SetDropTarget(nullptr);
    TWinControl::DoEndDrag(Target, X, Y);
}

// Input.

void TCustomTreeView::keyDown(Word Key) {
    // A reference is enough here: each key picks its node from the list before it calls anything
    // that can rebuild it.
    const std::vector<TTreeNode*>& all = rows();
    if (all.empty()) {
        return;
    }
    TTreeNode* current = selected_;
    const int row = current != nullptr ? rowOf(current) : -1;
    const int count = static_cast<int>(all.size());
    // One row less than a page, so that a row of the old view stays in sight.
    const int page = std::max(1, VisibleCount() - 1);
    const auto rowNode = [&](int r) {
        return all[static_cast<size_t>(std::clamp(r, 0, count - 1))];
    };
    switch (Key) {
    case VK_UP:
        // Without a visible selection row is -1: Up then has its own case for the first row, and
        // Down reaches it by -1 + 1. At either end the clamp in rowNode keeps the selection where
        // it is.
        selectNode(row < 0 ? rowNode(0) : rowNode(row - 1));
        break;
    case VK_DOWN:
        selectNode(rowNode(row + 1));
        break;
    case VK_HOME:
        selectNode(rowNode(0));
        break;
    case VK_END:
        selectNode(rowNode(count - 1));
        break;
    case VK_PRIOR:
        selectNode(rowNode(std::max(row, 0) - page));
        break;
    case VK_NEXT:
        selectNode(rowNode(std::max(row, 0) + page));
        break;
    case VK_LEFT:
        if (current == nullptr) {
            break;
        }
        // Left closes an open node first and climbs to the parent on the next press. Right works
        // the other way: it opens, then steps to the first child.
        if (current->Expanded()) {
            expandNode(current, false);
        } else if (current->Parent() != nullptr) {
            selectNode(current->Parent());
        }
        break;
    case VK_RIGHT:
        if (current == nullptr) {
            break;
        }
        if (!current->Expanded() && current->HasChildren()) {
            expandNode(current, true);
        } else if (current->Expanded() && current->getFirstChild() != nullptr) {
            selectNode(current->getFirstChild());
        }
        break;
    case VK_ADD:
        if (current != nullptr) {
            expandNode(current, true);
        }
        break;
    case VK_SUBTRACT:
        if (current != nullptr) {
            expandNode(current, false);
        }
        break;
    case VK_MULTIPLY:
        if (current != nullptr) {
            // Opens the whole branch, where VK_ADD opens a single level.
            current->Expand(true);
        }
        break;
    default:
        break;
    }
}

void TCustomTreeView::typeAhead(char Key) {
    const std::vector<TTreeNode*> all = rows();
    if (all.empty()) {
        return;
    }
    const int count = static_cast<int>(all.size());
    const int start = selected_ != nullptr ? rowOf(selected_) : -1;
    const String prefix(1, Key);
    for (int step = 1; step <= count; ++step) {
        // Starts behind the selected row and wraps round, ending with that row itself. With 5 rows
        // and row 3 selected the order is 4, 0, 1, 2, 3. Adding count keeps the sum positive: with
        // nothing selected, (-1 + 1 + 5) % 5 gives row 0.
        TTreeNode* node = all[static_cast<size_t>((start + step + count) % count)];
        if (!node->Text().empty() && SameText(node->Text().substr(0, 1), prefix)) {
            selectNode(node);
            return;
        }
    }
}

void TCustomTreeView::WndProc(TMessage& Message) {
    const Cardinal msg = Message.Msg;
    const TPoint at =
        Point(reinterpret_cast<TWMMouse&>(Message).XPos, reinterpret_cast<TWMMouse&>(Message).YPos);
    if ((msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK) && DragMode() == dmAutomatic &&
        !ComponentState().Contains(csDesigning) && !vcl::DragManager::active()) {
        // Automatic dragging: the press selects as usual, then a press on a node begins
        // dragging it.
        controlState_.Include(csLButtonDown);
        // This path goes straight to Dispatch and past TWinControl::WndProc, which is why the
        // button state is set by hand above.
        Dispatch(&Message);
        // The mode is asked again, as a handler of the press may have changed it. The hit test
        // uses the layout as the press has left it.
        if (DragMode() == dmAutomatic && GetHitTestInfoAt(at.X, at.Y).Contains(htOnItem)) {
            BeginDrag(false);
        }
        return;
    }
    TWinControl::WndProc(Message);
    if (msg == WM_RBUTTONUP && rightClickPending_) {
        // The system's tree reports the right click once the button is up, whatever the
        // handlers of the release did; unless that is handled, the context menu follows.
        rightClickPending_ = false;
        // The pending flag is down before anything is sent, so a release that arrives during the
        // handlers does not report the same click again.
        NMHDR header;
        header.hwndFrom = HandleAllocated() ? Handle() : nullptr;
        header.code = NM_RCLICK;
        const LRESULT handled = Perform(CN_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
        // CNNotify answers 1 when it has asked for the menu itself; otherwise the request goes out
        // from here. The handle is tested again because a handler may have destroyed the window.
        if (handled == 0 && HandleAllocated()) {
            const TPoint screen = ClientToScreen(at);
            Perform(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Handle()),
                    MAKELPARAM(screen.X, screen.Y));
        }
        // The mark lasts until the menu requests return. deleteNode clears the pointer if a
        // handler removes the node, hence the test.
        if (rightClickNode_ != nullptr) {
            invalidateNode(rightClickNode_);
            rightClickNode_ = nullptr;
        }
    }
}

void TCustomTreeView::CNNotify(TWMNotify& Message) {
    if (Message.NMHdr != nullptr && Message.NMHdr->code == NM_RCLICK && rightClickSelect_) {
        // Selected answers the clicked node while the menu is asked for.
        const TPoint at = ScreenToClient(Mouse->CursorPos());
        rightClickNode_ = GetNodeAt(at.X, at.Y);
        const TPoint screen = Mouse->CursorPos();
        // Raised just around Perform and lowered on an exception too, or Selected would go on
        // answering with the clicked node.
        rightClickMenu_ = true;
        try {
            Perform(WM_CONTEXTMENU, HandleAllocated() ? reinterpret_cast<WPARAM>(Handle()) : 0,
                    MAKELPARAM(screen.X, screen.Y));
        } catch (...) {
            rightClickMenu_ = false;
            throw;
        }
        rightClickMenu_ = false;
        Message.Result = 1;
        return;
    }
    dispatchFrom(inherited::classRecord(), &Message);
}

void TCustomTreeView::defaultWindowProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        TWinControl::defaultWindowProc(Message);
        const auto& mouse = reinterpret_cast<TWMMouse&>(Message);
        if (CanFocus() && !Focused()) {
            SetFocus();
        }
        // Hit and node are taken together, before selecting or expanding can move the rows.
        const THitTests hit = GetHitTestInfoAt(mouse.XPos, mouse.YPos);
        TTreeNode* node = GetNodeAt(mouse.XPos, mouse.YPos);
        if (node == nullptr) {
            return;
        }
        if (hit.Contains(htOnButton)) {
            expandNode(node, !node->Expanded());
            return;
        }
        if (hit.Contains(htOnItem) || rowSelect_) {
            selectNode(node);
            // OnChanging may have refused the selection, and then the node is not opened
            // automatically.
            if (autoExpand_ && selected_ == node) {
                expandNode(node, true);
            }
            if (Message.Msg == WM_LBUTTONDBLCLK) {
                expandNode(node, !node->Expanded());
            }
        }
        return;
    }
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: {
        TWinControl::defaultWindowProc(Message);
        const auto& mouse = reinterpret_cast<TWMMouse&>(Message);
        if (CanFocus() && !Focused()) {
            SetFocus();
        }
        // The old and the new mark are both repainted, while selected_ is left alone. WndProc
        // finds rightClickPending_ when the button is released.
        invalidateNode(rightClickNode_);
        rightClickNode_ = GetNodeAt(mouse.XPos, mouse.YPos);
        invalidateNode(rightClickNode_);
        rightClickPending_ = true;
        return;
    }
    case WM_RBUTTONUP:
        // The right click is reported by WndProc (NM_RCLICK), not as the usual menu request.
        return;
    case WM_KEYDOWN: {
        const auto& key = reinterpret_cast<TWMKey&>(Message);
        keyDown(key.CharCode);
        return;
    }
    case WM_CHAR: {
        const auto& key = reinterpret_cast<TWMKey&>(Message);
        // Control characters and the space are not searched for. The signs +, - and * belong to
        // the numeric keys with which keyDown opens and closes nodes.
        if (key.CharCode > ' ' && key.CharCode != '+' && key.CharCode != '-' &&
            key.CharCode != '*') {
            typeAhead(static_cast<char>(key.CharCode));
        }
        return;
    }
    case WM_MOUSEWHEEL: {
        const auto& wheel = reinterpret_cast<TWMMouseWheel&>(Message);
        // setTopRow clamps the sum, so the wheel stops at either end. The result of 1 reports the
        // message as handled.
        setTopRow(topRow_ + vcl::detail::wheelScrollRows(wheel));
        Message.Result = 1;
        return;
    }
    case WM_VSCROLL: {
        const auto& scroll = reinterpret_cast<TWMScroll&>(Message);
        // Without a target value the view stays where it is.
        if (const auto target = vcl::detail::scrollRequestTarget(
                scroll, {topRow_, 1, VisibleCount(), lastTopRow()})) {
            setTopRow(*target);
        }
        return;
    }
    default:
        break;
    }
    TWinControl::defaultWindowProc(Message);
}
