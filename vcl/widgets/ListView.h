#pragma once

#include "vcl/core/Collection.h"
#include "vcl/core/StringList.h"
#include "vcl/graphics/ImageList.h"
#include "vcl/widgets/ControlCanvas.h"
#include "vcl/widgets/WinControl.h"

#include <memory>
#include <vector>

class TCustomImageList;
class TCustomListView;
class TListItems;

enum TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };
VCL_ENUM_NAMES(TViewStyle, "vsIcon", "vsSmallIcon", "vsList", "vsReport")
enum TItemChange { ctText, ctImage, ctState };
enum TDisplayCode { drBounds, drIcon, drLabel, drSelectBounds };
enum TItemState { isNone, isCut, isDropHilited, isFocused, isSelected, isActivating };
using TItemStates = TSet<TItemState>;
enum TSearchDirection { sdLeft, sdRight, sdAbove, sdBelow, sdAll };

/** A column of a list view in report style: its caption, width and alignment. */
class TListColumn : public TCollectionItem {
    VCL_CLASS(TListColumn, TCollectionItem)
public:
    explicit TListColumn(TCollection* Collection);
    void Assign(TPersistent* Source) override;

    const String& Caption() const { return caption_; }
    void SetCaption(const String& Value);
    int Width() const { return width_; }
    void SetWidth(int Value);
    int MinWidth() const { return minWidth_; }
    void SetMinWidth(int Value) { minWidth_ = Value; }
    int MaxWidth() const { return maxWidth_; }
    void SetMaxWidth(int Value) { maxWidth_ = Value; }
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment Value);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool Value);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int Value) { imageIndex_ = Value; }

private:
    String caption_;
    int width_ = 50;
    int minWidth_ = 0;
    int maxWidth_ = 0;
    TAlignment alignment_ = taLeftJustify;
    bool autoSize_ = false;
    int imageIndex_ = -1;
};

class TListColumns : public TCollection {
    VCL_CLASS(TListColumns, TCollection)
public:
    explicit TListColumns(TCustomListView* ListView = nullptr);
    TListColumn* Add() { return static_cast<TListColumn*>(TCollection::Add()); }
    TListColumn* Items(int Index) const {
        return static_cast<TListColumn*>(TCollection::Items(Index));
    }
    TCustomListView* Owner() const { return listView_; }

protected:
    void Update(TCollectionItem* Item) override;

private:
    TCustomListView* listView_;
};

/** A row of a list view: its caption, the texts of the further columns, data and state. */
class TListItem : public TPersistent {
    VCL_CLASS(TListItem, TPersistent)
public:
    explicit TListItem(TListItems* AOwner);
    ~TListItem() override;
    void Assign(TPersistent* Source) override;

    const String& Caption() const { return caption_; }
    void SetCaption(const String& Value);
    TStrings* SubItems() const { return subItems_.get(); }
    void SetSubItems(TStrings* Value) { subItems_->Assign(Value); }
    void* Data() const { return data_; }
    void SetData(void* Value);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int Value);
    int StateIndex() const { return stateIndex_; }
    void SetStateIndex(int Value) { stateIndex_ = Value; }
    bool Selected() const { return selected_; }
    void SetSelected(bool Value);
    bool Focused() const { return focused_; }
    void SetFocused(bool Value);
    bool Cut() const { return cut_; }
    void SetCut(bool Value) { cut_ = Value; }
    bool DropTarget() const { return dropTarget_; }
    void SetDropTarget(bool Value) { dropTarget_ = Value; }

    int Index() const;
    TListItems* Owner() const { return owner_; }
    TCustomListView* ListView() const;
    /** Deletes the item (OnDeletion). */
    void Delete();
    /** Scrolls the item into view (with PartialOK a partly shown item is left as it is). */
    void MakeVisible(bool PartialOK);
    TRect DisplayRect(TDisplayCode Code) const;
    void Update();

private:
    friend class TListItems;
    friend class TCustomListView;
    void subItemsChanged(TObject* Sender);

    TListItems* owner_;
    String caption_;
    std::unique_ptr<TStringList> subItems_;
    void* data_ = nullptr;
    int imageIndex_ = -1;
    int stateIndex_ = -1;
    bool selected_ = false;
    bool focused_ = false;
    bool cut_ = false;
    bool dropTarget_ = false;
    bool deleting_ = false;
};

/** The rows of a list view. */
class TListItems : public TPersistent {
    VCL_CLASS(TListItems, TPersistent)
public:
    explicit TListItems(TCustomListView* AOwner = nullptr);
    ~TListItems() override;
    void Assign(TPersistent* Source) override;

    TCustomListView* Owner() const { return owner_; }
    int Count() const { return static_cast<int>(items_.size()); }
    TListItem* Item(int Index) const;
    int IndexOf(const TListItem* Value) const;
    /** A new item at the end (OnInsert). */
    TListItem* Add();
    TListItem* Insert(int Index);
    /** The item at Index goes (OnDeletion); the other items keep their selection. */
    void Delete(int Index);
    void Clear();
    void BeginUpdate();
    void EndUpdate();

    // Used by the list view.
    std::vector<TListItem*>& items() { return items_; }

private:
    TCustomListView* owner_;
    std::vector<TListItem*> items_;
    int updateCount_ = 0;
};

using TLVChangeEvent = TMethodPointer<void(TObject* Sender, TListItem* Item, TItemChange Change)>;
using TLVChangingEvent =
    TMethodPointer<void(TObject* Sender, TListItem* Item, TItemChange Change, bool& AllowChange)>;
using TLVSelectItemEvent = TMethodPointer<void(TObject* Sender, TListItem* Item, bool Selected)>;
using TLVColumnClickEvent = TMethodPointer<void(TObject* Sender, TListColumn* Column)>;
using TLVCompareEvent = TMethodPointer<void(TObject* Sender, TListItem* Item1, TListItem* Item2,
                                            int Data, int& Compare)>;
using TLVDeletedEvent = TMethodPointer<void(TObject* Sender, TListItem* Item)>;
/** A comparison for CustomSort: below zero when Item1 comes first. */
using TLVCompare = int (*)(TListItem* Item1, TListItem* Item2, LPARAM Data);

/**
 * A list view, painted on its canvas in report style (every ViewStyle shows as a report):
 * a header with the columns' captions, then one row per item with its caption (and small
 * image) in the first column and its SubItems in the others. The selected rows are
 * highlighted (the whole row with RowSelect, else the caption), also without the focus unless
 * HideSelection.
 *
 * Every change of an item's selection or focus, from the user or from code, fires OnChanging
 * and OnChange (ctState), and OnSelectItem when the selection changed; a caption set from code
 * fires them with ctText. A left or right press selects the item under the mouse (anywhere in
 * the row with RowSelect) and focuses it, a press on empty space clears the selection; the
 * arrow keys, Home, End, PgUp, PgDn and typed letters move the selection. A press on a column
 * caption fires OnColumnClick when ColumnClick; dragging the edge between two captions resizes
 * the column. With SortType by text the items stay in caption order (OnCompare when set).
 */
class TCustomListView : public TWinControl {
    VCL_CLASS(TCustomListView, TWinControl)
    friend class TListItem;

public:
    explicit TCustomListView(TComponent* AOwner);
    ~TCustomListView() override;

    TListColumns* Columns() const { return columns_.get(); }
    void SetColumns(TListColumns* Value) { columns_->Assign(Value); }
    TListColumn* Column(int Index) const { return columns_->Items(Index); }
    TListItems* Items() const { return items_.get(); }
    void SetItems(TListItems* Value) { items_->Assign(Value); }
    TViewStyle ViewStyle() const { return viewStyle_; }
    void SetViewStyle(TViewStyle Value);
    bool RowSelect() const { return rowSelect_; }
    void SetRowSelect(bool Value);
    /** Captions are never edited in place here; the flag is kept for the forms that set it. */
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool Value) { readOnly_ = Value; }
    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool Value) { multiSelect_ = Value; }
    bool HideSelection() const { return hideSelection_; }
    void SetHideSelection(bool Value);
    bool ShowColumnHeaders() const { return showColumnHeaders_; }
    void SetShowColumnHeaders(bool Value);
    bool ColumnClick() const { return columnClick_; }
    void SetColumnClick(bool Value) { columnClick_ = Value; }
    bool GridLines() const { return gridLines_; }
    void SetGridLines(bool Value);
    TCustomImageList* SmallImages() const { return smallImages_; }
    void SetSmallImages(TCustomImageList* Value);
    TCustomImageList* LargeImages() const { return largeImages_; }
    void SetLargeImages(TCustomImageList* Value);
    TSortType SortType() const { return sortType_; }
    void SetSortType(TSortType Value);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle Value);
    TCanvas* Canvas() const { return canvas_.get(); }

    /** The first selected item, or nil; setting it selects that one item. */
    TListItem* Selected() const;
    void SetSelected(TListItem* Value);
    TListItem* ItemFocused() const;
    void SetItemFocused(TListItem* Value);
    int ItemIndex() const;
    void SetItemIndex(int Value);
    int SelCount() const;
    TListItem* TopItem() const;
    /** How many whole rows the client area shows below the header. */
    int VisibleRowCount() const;
    /** The item in the row at a client point, or nil. */
    TListItem* GetItemAt(int X, int Y) const;
    /** The next item after StartItem (nil: from the start) that has all of States. */
    TListItem* GetNextItem(TListItem* StartItem, TSearchDirection Direction, TItemStates States);
    void Scroll(int DX, int DY);
    bool AlphaSort();
    bool CustomSort(TLVCompare SortProc, LPARAM Data);
    void Clear() { items_->Clear(); }
    bool IsEditing() const { return false; }
    /** The height of the column captions (0 without them). */
    int HeaderHeight() const;
    int RowHeight() const;

    TRect BorderInsets() const override;
    LRESULT dialogCode() const override { return DLGC_WANTARROWS | DLGC_WANTCHARS; }

    TLVChangeEvent OnChange;
    TLVChangingEvent OnChanging;
    TLVSelectItemEvent OnSelectItem;
    TLVColumnClickEvent OnColumnClick;
    TLVCompareEvent OnCompare;
    TLVDeletedEvent OnDeletion;
    TLVDeletedEvent OnInsert;

    // Used by the items and columns.
    void columnsChanged();
    void itemInserted(TListItem* Item);
    void itemDeleting(TListItem* Item);
    void itemsChanged();
    void itemChanged(TListItem* Item);
    void captionChanged(TListItem* Item);
    bool changeItemState(TListItem* Item, bool Selected, bool Focused);
    void makeItemVisible(TListItem* Item, bool PartialOK);
    TRect itemRect(const TListItem* Item, TDisplayCode Code) const;
    void updatingChanged(bool Updating);

protected:
    virtual bool CanChange(TListItem* Item, TItemChange Change);
    virtual void Change(TListItem* Item, TItemChange Change);
    virtual void DoSelectItem(TListItem* Item, bool Selected);
    virtual void ColClick(TListColumn* Column);
    virtual void Delete(TListItem* Item);
    virtual void InsertItem(TListItem* Item);
    virtual TListItem* CreateListItem();

    void PaintWindow() override;
    void defaultWindowProc(TMessage& Message) override;
    void Resize() override;
    void FontChanged(TObject* Sender) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void CMEnter(TMessage& Message);
    void CMExit(TMessage& Message);

private:
    friend class TListItems;
    int rowOf(const TListItem* Item) const { return items_->IndexOf(Item); }
    int totalColumnsWidth() const;
    int columnLeft(int Index) const;
    int lastTopIndex() const;
    void setTopIndex(int Value);
    void setScrollX(int Value);
    void updateScrollBars();
    void invalidateItem(const TListItem* Item);
    void chooseItem(TListItem* Item, TShiftState Shift);
    void keyDown(Word Key, TShiftState Shift);
    void typeAhead(char Key);
    int dividerAt(int X) const;
    int columnAt(int X) const;
    void paintHeader();
    void paintItem(TListItem* Item, int Top);
    void sortIfNeeded();
    void imagesChanged(TObject* Sender);

    std::unique_ptr<TListColumns> columns_;
    std::unique_ptr<TListItems> items_;
    std::unique_ptr<TControlCanvas> canvas_;
    TViewStyle viewStyle_ = vsIcon;
    bool rowSelect_ = false;
    bool readOnly_ = false;
    bool multiSelect_ = false;
    bool hideSelection_ = true;
    bool showColumnHeaders_ = true;
    bool columnClick_ = true;
    bool gridLines_ = false;
    TCustomImageList* smallImages_ = nullptr;
    TCustomImageList* largeImages_ = nullptr;
    // The small pictures' changes repaint the list (the large ones are not shown).
    TChangeLink smallImagesLink_;
    TChangeLink largeImagesLink_;
    TSortType sortType_ = stNone;
    TBorderStyle borderStyle_ = bsSingle;
    int topIndex_ = 0;
    int scrollX_ = 0;
    bool updating_ = false;
    bool sorting_ = false;
    // Header tracking: the column being resized or pressed (-1: none).
    int resizing_ = -1;
    int resizeStart_ = 0;
    int pressedColumn_ = -1;
    TListItem* anchor_ = nullptr;
};

class TListView : public TCustomListView {
    VCL_CLASS(TListView, TCustomListView)
public:
    using TCustomListView::TCustomListView;
};
