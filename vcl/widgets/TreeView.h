#pragma once

#include "vcl/graphics/ImageList.h"
#include "vcl/widgets/ControlCanvas.h"
#include "vcl/widgets/WinControl.h"

#include <memory>
#include <vector>

class TCustomImageList;
class TCustomTreeView;
class TTreeNodes;
class TTreeNode;

enum TNodeAttachMode { naAdd, naAddFirst, naAddChild, naAddChildFirst, naInsert };
VCL_ENUM_NAMES(TNodeAttachMode, "naAdd", "naAddFirst", "naAddChild", "naAddChildFirst", "naInsert")

enum THitTest {
    htAbove,
    htBelow,
    htNowhere,
    htOnItem,
    htOnButton,
    htOnIcon,
    htOnIndent,
    htOnLabel,
    htOnRight,
    htOnStateIcon,
    htToLeft,
    htToRight
};
using THitTests = TSet<THitTest>;

/** A comparison for CustomSort: below zero when Node1 comes first. */
using TTVCompare = int (*)(TTreeNode* Node1, TTreeNode* Node2, LPARAM Data);

/**
 * A node of a tree view: its text, data, images and children. Nodes are made by the tree's
 * Items (Add, AddChild, ...) and deleted with Delete, which deletes the children first.
 */
class TTreeNode : public TPersistent {
    VCL_CLASS(TTreeNode, TPersistent)
public:
    explicit TTreeNode(TTreeNodes* AOwner);
    ~TTreeNode() override;
    /** Takes the text, data, images and state of another node, and copies of its children. */
    void Assign(TPersistent* Source) override;

    const String& Text() const { return text_; }
    void SetText(const String& Value);
    void* Data() const { return data_; }
    void SetData(void* Value) { data_ = Value; }
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int Value);
    int SelectedIndex() const { return selectedIndex_; }
    void SetSelectedIndex(int Value);
    int StateIndex() const { return stateIndex_; }
    void SetStateIndex(int Value);
    int OverlayIndex() const { return overlayIndex_; }
    void SetOverlayIndex(int Value) { overlayIndex_ = Value; }

    /** Whether the node shows an expand button: set when it has children, cleared when the
     *  last one goes; may be set without children (they are added when it expands). */
    bool HasChildren() const { return hasChildren_; }
    void SetHasChildren(bool Value);
    bool Expanded() const { return expanded_; }
    void SetExpanded(bool Value);
    /** Expands (asking CanExpand, then Expand with OnExpanded), with Recurse the children too. */
    void Expand(bool Recurse);
    void Collapse(bool Recurse);

    TTreeNode* Parent() const { return parent_; }
    int Level() const;
    int Count() const { return static_cast<int>(children_.size()); }
    TTreeNode* Item(int Index) const;
    /** The index among its siblings. */
    int Index() const;
    /** The index in the tree's order (depth first). */
    int AbsoluteIndex() const;
    int IndexOf(TTreeNode* Value) const;
    bool HasAsParent(TTreeNode* Value) const;

    TTreeNode* getFirstChild() const;
    TTreeNode* GetLastChild() const;
    TTreeNode* getNextSibling() const;
    TTreeNode* getPrevSibling() const;
    TTreeNode* GetNextChild(TTreeNode* Value) const;
    TTreeNode* GetPrevChild(TTreeNode* Value) const;
    /** The next node in the tree's order (depth first), or nil. */
    TTreeNode* GetNext() const;
    TTreeNode* GetPrev() const;
    TTreeNode* GetNextVisible() const;
    TTreeNode* GetPrevVisible() const;
    /** True when all its parents are expanded. */
    bool IsVisible() const;

    bool Selected() const;
    void SetSelected(bool Value);
    bool Focused() const;
    void SetFocused(bool Value);
    bool DropTarget() const;
    void SetDropTarget(bool Value);
    bool Deleting() const { return deleting_; }

    /** Deletes the node and its children (OnDeletion for each, children first). */
    void Delete();
    void DeleteChildren();
    /** Moves the node (with its children) as Mode tells relative to Destination; the node
     *  stays the same object and keeps its selection, firing no change or deletion events. */
    void MoveTo(TTreeNode* Destination, TNodeAttachMode Mode);
    /** Expands its parents and scrolls it into view. */
    void MakeVisible();
    /** The node's row, or with TextOnly its label, in client coordinates; empty when the
     *  node is not in an expanded part. */
    TRect DisplayRect(bool TextOnly) const;
    bool AlphaSort(bool ARecurse = false);
    bool CustomSort(TTVCompare SortProc, LPARAM Data, bool ARecurse = false);

    TTreeNodes* Owner() const { return owner_; }
    TCustomTreeView* TreeView() const;

private:
    friend class TTreeNodes;
    friend class TCustomTreeView;

    TTreeNodes* owner_;
    TTreeNode* parent_ = nullptr;
    std::vector<TTreeNode*> children_;
    String text_;
    void* data_ = nullptr;
    int imageIndex_ = -1;
    int selectedIndex_ = -1;
    int stateIndex_ = -1;
    int overlayIndex_ = -1;
    bool hasChildren_ = false;
    bool expanded_ = false;
    bool deleting_ = false;
};

/**
 * The nodes of a tree view. Add and Insert work among the siblings of a node (nil: the top
 * level), AddChild among the children of one; with the tree's SortType by text a new node
 * goes to its place in the order. Item and Count go through all nodes depth first.
 */
class TTreeNodes : public TPersistent {
    VCL_CLASS(TTreeNodes, TPersistent)
public:
    explicit TTreeNodes(TCustomTreeView* AOwner = nullptr);
    ~TTreeNodes() override;
    void Assign(TPersistent* Source) override;

    TCustomTreeView* Owner() const { return owner_; }
    int Count() const;
    TTreeNode* Item(int Index) const;
    TTreeNode* GetFirstNode() const;

    TTreeNode* Add(TTreeNode* Sibling, const String& S);
    TTreeNode* AddObject(TTreeNode* Sibling, const String& S, void* Ptr);
    TTreeNode* AddFirst(TTreeNode* Sibling, const String& S);
    TTreeNode* AddObjectFirst(TTreeNode* Sibling, const String& S, void* Ptr);
    TTreeNode* AddChild(TTreeNode* Parent, const String& S);
    TTreeNode* AddChildObject(TTreeNode* Parent, const String& S, void* Ptr);
    TTreeNode* AddChildFirst(TTreeNode* Parent, const String& S);
    TTreeNode* AddChildObjectFirst(TTreeNode* Parent, const String& S, void* Ptr);
    /** A new node before Sibling (nil: the last top-level one). */
    TTreeNode* Insert(TTreeNode* Sibling, const String& S);
    TTreeNode* InsertObject(TTreeNode* Sibling, const String& S, void* Ptr);
    void Delete(TTreeNode* Node);
    /**
     * Deletes every node, the top-level ones in order. As the system's tree does, deleting a
     * selected node selects its next sibling (else its parent, else its previous sibling)
     * with OnChanging and OnChange, so a tree that is cleared while a node is selected
     * reports the selection moving along; a handler that must not run then checks a flag (or
     * the tree's Enabled).
     */
    void Clear();
    void BeginUpdate();
    void EndUpdate();

    // Used by the tree view.
    const std::vector<TTreeNode*>& roots() const { return roots_; }
    std::vector<TTreeNode*>& siblingsOf(TTreeNode* Parent);
    void attach(TTreeNode* Node, TTreeNode* Relative, TNodeAttachMode Mode);
    void detach(TTreeNode* Node);

private:
    TTreeNode* addNode(TTreeNode* Relative, const String& S, void* Ptr, TNodeAttachMode Mode);

    TCustomTreeView* owner_;
    std::vector<TTreeNode*> roots_;
    int updateCount_ = 0;
};

using TTVChangedEvent = TMethodPointer<void(TObject* Sender, TTreeNode* Node)>;
using TTVChangingEvent = TMethodPointer<void(TObject* Sender, TTreeNode* Node, bool& AllowChange)>;
using TTVExpandingEvent =
    TMethodPointer<void(TObject* Sender, TTreeNode* Node, bool& AllowExpansion)>;
using TTVCollapsingEvent =
    TMethodPointer<void(TObject* Sender, TTreeNode* Node, bool& AllowCollapse)>;
using TTVExpandedEvent = TMethodPointer<void(TObject* Sender, TTreeNode* Node)>;
using TTVCompareEvent = TMethodPointer<void(TObject* Sender, TTreeNode* Node1, TTreeNode* Node2,
                                            int Data, int& Compare)>;

/**
 * A tree view, painted on its canvas: each node's row with lines, expand button, image and
 * label; the selected label highlighted (also without the focus unless HideSelection).
 *
 * Selecting a node, whether the user clicks or moves with the keys or code sets Selected,
 * asks OnChanging and then fires OnChange. A left press selects the node under the mouse
 * (on its label or image, anywhere in the row with RowSelect) and a press on the button
 * expands or collapses; a double click on a node toggles it; Left, Right, Up, Down, Home,
 * End, PgUp, PgDn, '+', '-', '*' and typed letters move and expand as the system's tree does.
 *
 * The right button: after its release the tree sends itself CN_NOTIFY with NM_RCLICK (also
 * when a descendant handles WM_RBUTTONUP without the inherited handling); unless that is
 * handled (nonzero Result) the context menu follows. With RightClickSelect, Selected answers
 * the node under the mouse while that menu is asked for (the selection itself does not move);
 * the right-clicked node is highlighted from the press until then.
 *
 * Expanding from code or by the user asks CanExpand (OnExpanding) first; a node marked
 * HasChildren without children gets them there, or loses its button.
 */
class TCustomTreeView : public TWinControl {
    VCL_CLASS(TCustomTreeView, TWinControl)
public:
    explicit TCustomTreeView(TComponent* AOwner);
    ~TCustomTreeView() override;

    TTreeNodes* Items() const { return items_.get(); }
    void SetItems(TTreeNodes* Value) { items_->Assign(Value); }
    TTreeNode* Selected() const;
    void SetSelected(TTreeNode* Value);
    TTreeNode* TopItem() const;
    void SetTopItem(TTreeNode* Value);
    TTreeNode* DropTarget() const { return dropTarget_; }
    void SetDropTarget(TTreeNode* Value);
    TCustomImageList* Images() const { return images_; }
    void SetImages(TCustomImageList* Value);
    TCustomImageList* StateImages() const { return stateImages_; }
    void SetStateImages(TCustomImageList* Value);
    int Indent() const { return indent_; }
    void SetIndent(int Value);
    bool ShowRoot() const { return showRoot_; }
    void SetShowRoot(bool Value);
    bool ShowLines() const { return showLines_; }
    void SetShowLines(bool Value);
    bool ShowButtons() const { return showButtons_; }
    void SetShowButtons(bool Value);
    bool HideSelection() const { return hideSelection_; }
    void SetHideSelection(bool Value);
    /** Labels are never edited in place here; the flag is kept for the forms that set it. */
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool Value) { readOnly_ = Value; }
    bool RightClickSelect() const { return rightClickSelect_; }
    void SetRightClickSelect(bool Value) { rightClickSelect_ = Value; }
    bool RowSelect() const { return rowSelect_; }
    void SetRowSelect(bool Value);
    bool HotTrack() const { return hotTrack_; }
    void SetHotTrack(bool Value) { hotTrack_ = Value; }
    bool AutoExpand() const { return autoExpand_; }
    void SetAutoExpand(bool Value) { autoExpand_ = Value; }
    TSortType SortType() const { return sortType_; }
    void SetSortType(TSortType Value);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle Value);
    TCanvas* Canvas() const { return canvas_.get(); }

    /** The node in the row at a client point, or nil. */
    TTreeNode* GetNodeAt(int X, int Y);
    THitTests GetHitTestInfoAt(int X, int Y);
    void FullExpand();
    void FullCollapse();
    bool AlphaSort(bool ARecurse = true);
    bool CustomSort(TTVCompare SortProc, LPARAM Data, bool ARecurse = true);
    bool IsEditing() const { return false; }
    /** How many whole rows the client area shows. */
    int VisibleCount() const;
    /** The height of a row. */
    int RowHeight() const;

    TRect BorderInsets() const override;
    LRESULT dialogCode() const override { return DLGC_WANTARROWS | DLGC_WANTCHARS; }
    void WndProc(TMessage& Message) override;

    TTVChangedEvent OnChange;
    TTVChangingEvent OnChanging;
    TTVExpandingEvent OnExpanding;
    TTVExpandedEvent OnExpanded;
    TTVCollapsingEvent OnCollapsing;
    TTVExpandedEvent OnCollapsed;
    TTVExpandedEvent OnDeletion;
    TTVExpandedEvent OnAddition;
    TTVExpandedEvent OnGetImageIndex;
    TTVExpandedEvent OnGetSelectedIndex;
    TTVCompareEvent OnCompare;

    // Used by the nodes.
    void nodeAdded(TTreeNode* Node);
    void nodeChanged(TTreeNode* Node);
    void structureChanged();
    void deleteNode(TTreeNode* Node, bool MoveSelection);
    bool expandNode(TTreeNode* Node, bool Expand);
    void selectNode(TTreeNode* Node);
    void makeNodeVisible(TTreeNode* Node);
    TRect nodeRect(const TTreeNode* Node, bool TextOnly) const;
    int compareNodes(TTreeNode* Node1, TTreeNode* Node2, LPARAM Data);
    void sortChildren(TTreeNode* Parent, TTVCompare SortProc, LPARAM Data, bool Recurse);
    TTreeNode* rawSelected() const { return selected_; }
    void updatingChanged(bool Updating);
    /** Makes the node objects (a descendant may make its own class of node). */
    virtual TTreeNode* CreateNode();

protected:
    virtual bool CanChange(TTreeNode* Node);
    virtual void Change(TTreeNode* Node);
    virtual bool CanExpand(TTreeNode* Node);
    virtual void Expand(TTreeNode* Node);
    virtual bool CanCollapse(TTreeNode* Node);
    virtual void Collapse(TTreeNode* Node);
    virtual void Delete(TTreeNode* Node);
    virtual void Added(TTreeNode* Node);
    virtual void GetImageIndex(TTreeNode* Node);
    virtual void GetSelectedIndex(TTreeNode* Node);

    void PaintWindow() override;
    void defaultWindowProc(TMessage& Message) override;
    void Resize() override;
    void FontChanged(TObject* Sender) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) override;
    void DragDrop(TObject* Source, int X, int Y) override;
    void DoEndDrag(TObject* Target, int X, int Y) override;
    void CMEnter(TMessage& Message);
    void CMExit(TMessage& Message);
    void CNNotify(TWMNotify& Message);

private:
    friend class TTreeNode;
    const std::vector<TTreeNode*>& rows() const;
    int rowOf(const TTreeNode* Node) const;
    int lastTopRow() const;
    void setTopRow(int Row);
    void updateScrollBar();
    void invalidateNode(const TTreeNode* Node);
    void keyDown(Word Key);
    void typeAhead(char Key);
    void paintRow(TTreeNode* Node, int Top);
    int contentLeft(const TTreeNode* Node) const;
    void imagesChanged(TObject* Sender);

    std::unique_ptr<TTreeNodes> items_;
    std::unique_ptr<TControlCanvas> canvas_;
    TTreeNode* selected_ = nullptr;
    TTreeNode* dropTarget_ = nullptr;
    TTreeNode* rightClickNode_ = nullptr;
    bool rightClickPending_ = false;
    bool rightClickMenu_ = false;
    TCustomImageList* images_ = nullptr;
    TCustomImageList* stateImages_ = nullptr;
    // The image lists' changes repaint the tree.
    TChangeLink imagesLink_;
    TChangeLink stateImagesLink_;
    int indent_ = 19;
    bool showRoot_ = true;
    bool showLines_ = true;
    bool showButtons_ = true;
    bool hideSelection_ = true;
    bool readOnly_ = false;
    bool rightClickSelect_ = false;
    bool rowSelect_ = false;
    bool hotTrack_ = false;
    bool autoExpand_ = false;
    TSortType sortType_ = stNone;
    TBorderStyle borderStyle_ = bsSingle;
    int topRow_ = 0;
    mutable std::vector<TTreeNode*> rows_;
    mutable bool rowsValid_ = false;
    bool updating_ = false;
};

class TTreeView : public TCustomTreeView {
    VCL_CLASS(TTreeView, TCustomTreeView)
public:
    using TCustomTreeView::TCustomTreeView;
};
