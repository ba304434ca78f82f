/*
 * Runs a report-style list control that lays out, paints and scrolls its own header and rows.
 * Columns and items report each change to the view, which recomputes the scroll ranges or
 * repaints, and a Begin/EndUpdate bracket holds back the scroll-bar work until the end. Layout has
 * no cache: the header height, row height and column offsets are measured again for painting, hit
 * testing and scrolling alike, so the three agree. Mouse and keyboard choices go through
 * chooseItem to changeItemState, where events are raised and can refuse a change. Sorting reorders
 * the item vector itself, so an item's index is simply its current place in it.
 */
#include "vcl/widgets/ListView.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/core/Format.h"
#include "vcl/core/StringRoutines.h"
#include "vcl/graphics/ImageList.h"
#include "vcl/widgets/Drawing.h"
#include "vcl/widgets/ScrollRequest.h"
#include "vcl/widgets/VirtualKeys.h"

#include <algorithm>

namespace {

// Pixels kept free before the caption in the first cell, and at the right end of each row cell.
constexpr int CaptionPadding = 2;
// Pixels kept free before the text of the later cells, and on both sides of a header caption.
constexpr int SubItemPadding = 6;
// Reach of a column divider to either side: with 3, a divider at x = 100 is grabbed from 97 to
// 103.
constexpr int DividerSlop = 3;

} // namespace

// TListColumn

VCL_PUBLISH(TListColumn, "ComCtrls") {
    VCL_PROPERTY(Alignment);
    VCL_PROPERTY(AutoSize);
    VCL_PROPERTY(Caption);
    VCL_PROPERTY(ImageIndex);
    VCL_PROPERTY(MaxWidth);
    VCL_PROPERTY(MinWidth);
    VCL_PROPERTY(Width);
}

TListColumn::TListColumn(TCollection* Collection) : TCollectionItem(Collection) {
    // The collection heard of the item while it was a bare item; now it is a column.
    Changed(true);
}

// Copies the fields directly and notifies once at the end, so the width arrives as the source had
// it without passing through the limits in SetWidth. A source that is no column is left to the
// base class.
void TListColumn::Assign(TPersistent* Source) {
    if (auto* other = dynamic_cast<TListColumn*>(Source)) {
        caption_ = other->caption_;
        width_ = other->width_;
        minWidth_ = other->minWidth_;
        maxWidth_ = other->maxWidth_;
        alignment_ = other->alignment_;
        autoSize_ = other->autoSize_;
        imageIndex_ = other->imageIndex_;
        Changed(false);
        return;
    }
    TCollectionItem::Assign(Source);
}

void TListColumn::SetCaption(const String& Value) {
    caption_ = Value;
    Changed(false);
}

// A limit of 0 or less is switched off. The minimum is applied first and the maximum second, so
// the maximum wins if they conflict: with limits 50 and 40, a width of 30 becomes 50 and then 40.
// Without a minimum, -5 ends as 0, which keeps the column offsets from running backwards.
void TListColumn::SetWidth(int Value) {
    if (minWidth_ > 0 && Value < minWidth_) {
        Value = minWidth_;
    }
    if (maxWidth_ > 0 && Value > maxWidth_) {
        Value = maxWidth_;
    }
    width_ = std::max(Value, 0);
    Changed(true);
}

void TListColumn::SetAlignment(TAlignment Value) {
    alignment_ = Value;
    Changed(false);
}

void TListColumn::SetAutoSize(bool Value) {
    autoSize_ = Value;
    Changed(true);
}

// TListColumns

VCL_PUBLISH(TListColumns, "ComCtrls") {}

TListColumns::TListColumns(TCustomListView* ListView)
    : TCollection(TListColumn::classRecord()), listView_(ListView) {}

// Ignores which item changed, because any column change can move the others and alter the
// horizontal range. While a column's base constructor runs, the cast yields null for it and the
// view is not told; the column's own constructor reports again once the cast succeeds.
void TListColumns::Update(TCollectionItem*) {
    for (int i = 0; i < Count(); ++i) {
        if (dynamic_cast<TListColumn*>(TCollection::Items(i)) == nullptr) {
            return; // a column still being made
        }
    }
    if (listView_ != nullptr) {
        listView_->columnsChanged();
    }
}

// TListItem

VCL_PUBLISH(TListItem, "ComCtrls") {}

// The change handler makes an edit of the sub-item strings repaint the item's row without a call
// from the user of the item.
TListItem::TListItem(TListItems* AOwner)
    : owner_(AOwner), subItems_(std::make_unique<TStringList>()) {
    subItems_->OnChange = MethodOf<&TListItem::subItemsChanged>(this);
}

// Two ways lead here. TListItems::Delete sets deleting_ and does the list work itself, so the
// block below is skipped; a plain delete of the item finds the flag clear and leaves the list
// here. The string handler is unhooked first so that it cannot call into an item being destroyed.
TListItem::~TListItem() {
    subItems_->OnChange = nullptr;
    if (!deleting_ && owner_ != nullptr) {
        // Freed directly: leaves the list as Delete does.
        deleting_ = true;
        const int index = Index();
        if (TCustomListView* view = ListView()) {
            view->itemDeleting(this);
        }
        if (index >= 0) {
            owner_->items().erase(owner_->items().begin() + index);
        }
        if (TCustomListView* view = ListView()) {
            view->itemsChanged();
        }
    }
}

// The caption goes through SetCaption, so OnChanging may refuse it while the rest is still copied.
// The data pointer is copied as it is, leaving both items pointing to the same thing. Selection
// and focus are not copied; assigning the sub-items last brings the repaint.
void TListItem::Assign(TPersistent* Source) {
    auto* item = dynamic_cast<TListItem*>(Source);
    if (item == nullptr) {
        TPersistent::Assign(Source);
        return;
    }
    SetCaption(item->caption_);
    data_ = item->data_;
    imageIndex_ = item->imageIndex_;
    stateIndex_ = item->stateIndex_;
    subItems_->Assign(item->subItems_.get());
}

TCustomListView* TListItem::ListView() const {
    return owner_ != nullptr ? owner_->Owner() : nullptr;
}

// Found by searching the list, so the cost grows with the number of items, but inserting, deleting
// and sorting need no renumbering. An item outside a list answers -1.
int TListItem::Index() const {
    return owner_ != nullptr ? owner_->IndexOf(this) : -1;
}

// An equal caption raises no events. Otherwise OnChanging is asked before the text is stored, and
// a refusal leaves the old caption; captionChanged then raises OnChange, re-sorts if captions are
// a sort key, and repaints.
void TListItem::SetCaption(const String& Value) {
    if (Value == caption_) {
        return;
    }
    TCustomListView* view = ListView();
    if (view != nullptr && !view->CanChange(this, ctText)) {
        return;
    }
    caption_ = Value;
    if (view != nullptr) {
        view->captionChanged(this);
    }
}

void TListItem::SetData(void* Value) {
    data_ = Value;
    // Sort types other than stNone and stText take the data into account, so new data sorts the
    // list again. AlphaSort does not read the data itself: an OnCompare handler has to, else
    // captions decide.
    if (TCustomListView* view = ListView();
        view != nullptr && view->SortType() != stNone && view->SortType() != stText) {
        view->AlphaSort();
    }
}

void TListItem::SetImageIndex(int Value) {
    imageIndex_ = Value;
    if (TCustomListView* view = ListView()) {
        view->itemChanged(this);
    }
}

void TListItem::subItemsChanged(TObject*) {
    if (TCustomListView* view = ListView()) {
        view->itemChanged(this);
    }
}

// With a view the request goes through changeItemState, so it raises events, can be refused, and
// may deselect another item. Without one just the flag is set.
void TListItem::SetSelected(bool Value) {
    if (TCustomListView* view = ListView()) {
        view->changeItemState(this, Value, focused_);
    } else {
        selected_ = Value;
    }
}

void TListItem::SetFocused(bool Value) {
    if (TCustomListView* view = ListView()) {
        view->changeItemState(this, selected_, Value);
    } else {
        focused_ = Value;
    }
}

// Destroys this item, so the caller must not use it afterwards. The deleting_ check stops an
// OnDeletion handler from deleting the same item a second time.
void TListItem::Delete() {
    if (owner_ != nullptr && !deleting_) {
        owner_->Delete(Index());
    }
}

void TListItem::MakeVisible(bool PartialOK) {
    if (TCustomListView* view = ListView()) {
        view->makeItemVisible(this, PartialOK);
    }
}

TRect TListItem::DisplayRect(TDisplayCode Code) const {
    const TCustomListView* view = ListView();
    return view != nullptr ? view->itemRect(this, Code) : TRect{};
}

void TListItem::Update() {
    if (TCustomListView* view = ListView()) {
        view->itemChanged(this);
    }
}

// TListItems

VCL_PUBLISH(TListItems, "ComCtrls") {}

TListItems::TListItems(TCustomListView* AOwner) : owner_(AOwner) {}

TListItems::~TListItems() {
    while (!items_.empty()) {
        Delete(Count() - 1);
    }
}

// New items come from Insert, so OnInsert fires while each is still blank, before its contents are
// assigned. The update bracket lets the scroll ranges be worked out once at the end instead of for
// each item.
void TListItems::Assign(TPersistent* Source) {
    auto* items = dynamic_cast<TListItems*>(Source);
    if (items == nullptr) {
        TPersistent::Assign(Source);
        return;
    }
    BeginUpdate();
    Clear();
    for (TListItem* item : items->items_) {
        Add()->Assign(item);
    }
    EndUpdate();
}

// An index outside 0 to Count - 1 raises EListError; Delete relies on this for its own check.
TListItem* TListItems::Item(int Index) const {
    if (Index < 0 || Index >= Count()) {
        throw EListError(Format(SListIndexError, {Index}));
    }
    return items_[static_cast<size_t>(Index)];
}

int TListItems::IndexOf(const TListItem* Value) const {
    const auto at = std::find(items_.begin(), items_.end(), Value);
    return at != items_.end() ? static_cast<int>(at - items_.begin()) : -1;
}

TListItem* TListItems::Add() {
    return Insert(Count());
}

// An index out of range is clamped: -1 inserts at the front, 99 in a list of 5 appends. The list
// keeps the raw pointer and owns the item from here on. No sort happens on insertion; in a list
// sorted by caption the item moves to its place when its caption is set.
TListItem* TListItems::Insert(int Index) {
    Index = std::clamp(Index, 0, Count());
    TListItem* item = owner_ != nullptr ? owner_->CreateListItem() : new TListItem(this);
    // Ties the item to this list whatever owner it was constructed with; Index and ListView depend
    // on it.
    item->owner_ = this;
    // The item enters the list before the view is told, so its Index is already valid inside
    // OnInsert.
    items_.insert(items_.begin() + Index, item);
    if (owner_ != nullptr) {
        owner_->itemInserted(item);
    }
    return item;
}

// The order matters: the flag keeps the destructor from leaving the list a second time, OnDeletion
// runs while the item is still whole and listed, and the scroll ranges are computed after it has
// gone.
void TListItems::Delete(int Index) {
    TListItem* item = Item(Index);
    item->deleting_ = true;
    if (owner_ != nullptr) {
        owner_->itemDeleting(item);
    }
    // The item is searched for again instead of using Index, because an OnDeletion handler may
    // have moved it in the meantime.
    items_.erase(std::find(items_.begin(), items_.end(), item));
    delete item;
    if (owner_ != nullptr) {
        owner_->itemsChanged();
    }
}

// Deletes from the end, so no remaining item has to shift. If an OnDeletion handler throws, the
// update bracket is still closed before the exception goes on; otherwise the view would stay in
// its updating state.
void TListItems::Clear() {
    BeginUpdate();
    try {
        while (!items_.empty()) {
            Delete(Count() - 1);
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

// Brackets nest: with two BeginUpdate calls the count goes 0, 1, 2, and the view hears of the
// first one only and of the EndUpdate that returns the count to 0.
void TListItems::BeginUpdate() {
    if (updateCount_++ == 0 && owner_ != nullptr) {
        owner_->updatingChanged(true);
    }
}

void TListItems::EndUpdate() {
    // An EndUpdate without a matching BeginUpdate is ignored, so the count cannot go negative.
    if (updateCount_ > 0 && --updateCount_ == 0 && owner_ != nullptr) {
        owner_->updatingChanged(false);
    }
}

// TCustomListView

VCL_PUBLISH(TCustomListView, "ComCtrls") {
    VCL_MESSAGE(CM_ENTER, CMEnter);
    VCL_MESSAGE(CM_EXIT, CMExit);
}

VCL_PUBLISH(TListView, "ComCtrls") {
    VCL_PROPERTY(BorderStyle);
    VCL_PROPERTY(ColumnClick);
    VCL_PROPERTY(Columns);
    VCL_PROPERTY(GridLines);
    VCL_PROPERTY(HideSelection);
    VCL_PROPERTY(LargeImages);
    VCL_PROPERTY(MultiSelect);
    VCL_PROPERTY(ReadOnly);
    VCL_PROPERTY(RowSelect);
    VCL_PROPERTY(ShowColumnHeaders);
    VCL_PROPERTY(SmallImages);
    VCL_PROPERTY(SortType);
    VCL_PROPERTY(ViewStyle);
    VCL_EVENT(OnChange);
    VCL_EVENT(OnChanging);
    VCL_EVENT(OnColumnClick);
    VCL_EVENT(OnCompare);
    VCL_EVENT(OnDeletion);
    VCL_EVENT(OnInsert);
    VCL_EVENT(OnSelectItem);
}

TCustomListView::TCustomListView(TComponent* AOwner)
    : TWinControl(AOwner), columns_(std::make_unique<TListColumns>(this)),
      items_(std::make_unique<TListItems>(this)), canvas_(std::make_unique<TControlCanvas>(this)) {
    controlStyle_ = {csClickEvents, csDoubleClicks, csSetCaption, csOpaque};
    defaultBounds(0, 0, 250, 150);
    defaultColor(clWindow, false);
    SetTabStop(true);
    SetWindowScrollBars(true, true);
    // A change inside the small image list can alter the row height, so it recomputes the scroll
    // ranges as well as repainting.
    smallImagesLink_.OnChange = MethodOf<&TCustomListView::imagesChanged>(this);
}

// Items must go while the view and its members still exist, since each deletion calls back into
// the view. With updating_ set, those callbacks skip the scroll-bar work.
TCustomListView::~TCustomListView() {
    // The items go with their deletion events.
    updating_ = true;
    while (items_->Count() > 0) {
        items_->Delete(items_->Count() - 1);
    }
}

TListItem* TCustomListView::CreateListItem() {
    return new TListItem(items_.get());
}

TRect TCustomListView::BorderInsets() const {
    if (borderStyle_ != bsSingle) {
        return TRect{};
    }
    const int edge = Ctl3D() ? 2 : 1;
    return TRect{edge, edge, edge, edge};
}

// Realign comes first because the border belongs to the insets of the control, and the scroll
// ranges are computed from the client size.
void TCustomListView::SetBorderStyle(TBorderStyle Value) {
    borderStyle_ = Value;
    Realign();
    updateScrollBars();
    Invalidate();
}

void TCustomListView::SetViewStyle(TViewStyle Value) {
    viewStyle_ = Value;
    updateScrollBars();
    Invalidate();
}

void TCustomListView::SetRowSelect(bool Value) {
    rowSelect_ = Value;
    Invalidate();
}

void TCustomListView::SetHideSelection(bool Value) {
    hideSelection_ = Value;
    Invalidate();
}

void TCustomListView::SetShowColumnHeaders(bool Value) {
    showColumnHeaders_ = Value;
    updateScrollBars();
    Invalidate();
}

void TCustomListView::SetGridLines(bool Value) {
    gridLines_ = Value;
    Invalidate();
}

// The row height follows the image height, so switching lists also recomputes how many rows fit.
void TCustomListView::SetSmallImages(TCustomImageList* Value) {
    SetImageListProperty(smallImages_, Value, smallImagesLink_, this);
    imagesChanged(nullptr);
}

void TCustomListView::SetLargeImages(TCustomImageList* Value) {
    SetImageListProperty(largeImages_, Value, largeImagesLink_, this);
}

void TCustomListView::imagesChanged(TObject*) {
    updateScrollBars();
    Invalidate();
}

// Drops the pointer to an image list that is being destroyed; painting or measuring would
// otherwise use it after its end.
void TCustomListView::Notification(TComponent* AComponent, TOperation Operation) {
    TWinControl::Notification(AComponent, Operation);
    if (Operation == opRemove) {
        if (AComponent == smallImages_) {
            smallImages_ = nullptr;
            Invalidate();
        }
        if (AComponent == largeImages_) {
            largeImages_ = nullptr;
        }
    }
}

void TCustomListView::SetSortType(TSortType Value) {
    if (Value != sortType_) {
        sortType_ = Value;
        sortIfNeeded();
    }
}

// The sorting_ check keeps a compare handler that edits captions from starting a sort inside the
// running one.
void TCustomListView::sortIfNeeded() {
    if (sortType_ != stNone && !sorting_) {
        AlphaSort();
    }
}

void TCustomListView::FontChanged(TObject* Sender) {
    TWinControl::FontChanged(Sender);
    updateScrollBars();
}

void TCustomListView::Resize() {
    updateScrollBars();
    TWinControl::Resize();
}

void TCustomListView::columnsChanged() {
    updateScrollBars();
    Invalidate();
}

// Geometry.

int TCustomListView::HeaderHeight() const {
    if (!showColumnHeaders_) {
        return 0;
    }
    // Measuring uses the canvas font, so the control's font is put there first. This also
    // overwrites a font colour set on the canvas, so painting code has to measure before it
    // chooses text colours; RowHeight does the same.
    canvas_->Font()->Assign(Font());
    return canvas_->TextHeight("Wg") + 6;
}

// Takes the taller of text plus 3 and image plus 1: text of 13 gives 16, and a 16-pixel image
// raises that to 17. The result is at least 1 because other methods divide by it.
int TCustomListView::RowHeight() const {
    canvas_->Font()->Assign(Font());
    int height = canvas_->TextHeight("Wg") + 3;
    if (smallImages_ != nullptr) {
        height = std::max(height, smallImages_->Height() + 1);
    }
    return std::max(height, 1);
}

// Counts whole rows only: 200 pixels of client height, a header of 19 and rows of 16 give 181 / 16
// = 11. It can be 0 in a small window, so callers that page or scroll by it raise it to 1.
int TCustomListView::VisibleRowCount() const {
    return std::max(0, (ClientHeight() - HeaderHeight()) / RowHeight());
}

int TCustomListView::totalColumnsWidth() const {
    int width = 0;
    for (int i = 0; i < columns_->Count(); ++i) {
        width += columns_->Items(i)->Width();
    }
    return width;
}

// Answers in client coordinates, so the result is negative for a column scrolled off to the left.
// An index past the last column gives the right edge of the last one.
int TCustomListView::columnLeft(int Index) const {
    int left = -scrollX_;
    for (int i = 0; i < Index && i < columns_->Count(); ++i) {
        left += columns_->Items(i)->Width();
    }
    return left;
}

// The largest top index that still fills the view: 100 items with 11 visible give 89, while 5
// items give 0.
int TCustomListView::lastTopIndex() const {
    return std::max(0, items_->Count() - std::max(VisibleRowCount(), 1));
}

// Does nothing during an update; updatingChanged calls it again at the end. Besides setting the
// bars it pulls topIndex_ and scrollX_ back into range, which is what keeps them valid after items
// are deleted, columns shrink or the window grows.
void TCustomListView::updateScrollBars() {
    if (updating_) {
        return;
    }
    const int count = items_->Count();
    const int visible = std::max(VisibleRowCount(), 1);
    TScrollInfo info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    // The maximum is inclusive and the page is taken off by the scroll bar: 100 items and a page
    // of 11 give the range 0 to 99 with 89 as the furthest position, the same as lastTopIndex.
    info.nMax = std::max(0, count - 1);
    info.nPage = static_cast<Cardinal>(visible);
    // When everything fits, a range of one position with a page of one leaves nothing to scroll.
    if (count <= visible) {
        info.nMax = 0;
        info.nPage = 1;
    }
    topIndex_ = std::clamp(topIndex_, 0, lastTopIndex());
    info.nPos = topIndex_;
    SetScrollInfo(SB_VERT, info, true);

    TScrollInfo horizontal;
    horizontal.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    const int total = totalColumnsWidth();
    horizontal.nMin = 0;
    horizontal.nMax = std::max(0, total - 1);
    horizontal.nPage = static_cast<Cardinal>(std::max(ClientWidth(), 1));
    if (total <= ClientWidth()) {
        horizontal.nMax = 0;
        horizontal.nPage = 1;
    }
    // The furthest offset brings the last column's right edge to the window's right edge: columns
    // of 500 in a client width of 300 stop at 200.
    scrollX_ = std::clamp(scrollX_, 0, std::max(0, total - ClientWidth()));
    horizontal.nPos = scrollX_;
    SetScrollInfo(SB_HORZ, horizontal, true);
}

// Clamps first, so callers may pass any row, such as topIndex_ plus a page. An unchanged position
// causes no repaint.
void TCustomListView::setTopIndex(int Value) {
    Value = std::clamp(Value, 0, lastTopIndex());
    if (Value != topIndex_) {
        topIndex_ = Value;
        SetScrollPos(SB_VERT, Value, true);
        Invalidate();
    }
}

void TCustomListView::setScrollX(int Value) {
    Value = std::clamp(Value, 0, std::max(0, totalColumnsWidth() - ClientWidth()));
    if (Value != scrollX_) {
        scrollX_ = Value;
        SetScrollPos(SB_HORZ, Value, true);
        Invalidate();
    }
}

// Both distances are in pixels, but vertical scrolling moves by whole rows and drops the
// remainder: with rows of 16, 40 moves two rows and 10 moves none.
void TCustomListView::Scroll(int DX, int DY) {
    setScrollX(scrollX_ + DX);
    setTopIndex(topIndex_ + DY / RowHeight());
}

TListItem* TCustomListView::TopItem() const {
    return topIndex_ < items_->Count() ? items_->Item(topIndex_) : nullptr;
}

// Works for rows outside the view too, whose rectangles then lie above or below the client area;
// an item not in the list gives an empty one. With a header of 19, rows of 16 and topIndex_ 3, row
// 5 starts at 19 + 2 * 16 = 51.
TRect TCustomListView::itemRect(const TListItem* Item, TDisplayCode Code) const {
    const int row = rowOf(Item);
    if (row < 0) {
        return TRect{};
    }
    const int height = RowHeight();
    const int top = HeaderHeight() + (row - topIndex_) * height;
    const int left = -scrollX_;
    // Without columns the first cell takes the whole client width, as paintItem does too.
    const int firstWidth = columns_->Count() > 0 ? columns_->Items(0)->Width() : ClientWidth();
    const int imageWidth = smallImages_ != nullptr ? smallImages_->Width() + 2 : 0;
    switch (Code) {
    case drBounds:
        return Rect(left, top, left + std::max(totalColumnsWidth(), ClientWidth()), top + height);
    case drIcon:
        return Rect(left, top, left + imageWidth, top + height);
    case drLabel:
        return Rect(left + imageWidth, top, left + firstWidth, top + height);
    case drSelectBounds:
        if (rowSelect_) {
            return Rect(left, top, left + std::max(totalColumnsWidth(), 0), top + height);
        }
        return Rect(left, top, left + firstWidth, top + height);
    }
    return TRect{};
}

// Reverses the row arithmetic of itemRect: with a header of 19, rows of 16 and topIndex_ 3, y = 60
// gives 3 + 41 / 16 = row 5. Without RowSelect only the first column counts as the item, so a
// press on a sub-item finds nothing.
TListItem* TCustomListView::GetItemAt(int X, int Y) const {
    const int header = HeaderHeight();
    if (Y < header || Y >= ClientHeight() || X < 0 || X >= ClientWidth()) {
        return nullptr;
    }
    const int row = topIndex_ + (Y - header) / RowHeight();
    if (row >= items_->Count()) {
        return nullptr;
    }
    TListItem* item = items_->Item(row);
    const TRect bounds = itemRect(item, drSelectBounds);
    if (!rowSelect_ && (X < bounds.Left || X >= bounds.Right)) {
        return nullptr;
    }
    return item;
}

void TCustomListView::invalidateItem(const TListItem* Item) {
    // During an update the row is not marked, since updatingChanged repaints the whole view when
    // the bracket closes.
    if (Item != nullptr && !updating_) {
        const TRect rect = itemRect(Item, drBounds);
        if (rect.Bottom > HeaderHeight() && rect.Top < ClientHeight()) {
            invalidateArea(Rect(0, rect.Top, ClientWidth(), rect.Bottom));
        }
    }
}

// Scrolls as little as possible: a row above the view becomes the top one, a row below becomes the
// last whole one. With 11 visible rows, row 20 gives a top index of 10.
void TCustomListView::makeItemVisible(TListItem* Item, bool PartialOK) {
    const int row = rowOf(Item);
    if (row < 0) {
        return;
    }
    const int visible = std::max(VisibleRowCount(), 1);
    if (row < topIndex_) {
        setTopIndex(row);
    } else if (row >= topIndex_ + visible) {
        const int rowTop = HeaderHeight() + (row - topIndex_) * RowHeight();
        // With PartialOK a row whose upper part already shows at the bottom edge is left where it
        // is.
        if (!(PartialOK && rowTop < ClientHeight())) {
            setTopIndex(row - visible + 1);
        }
    }
}

// Items.

void TCustomListView::updatingChanged(bool Updating) {
    updating_ = Updating;
    if (!Updating) {
        updateScrollBars();
        Invalidate();
    }
}

void TCustomListView::InsertItem(TListItem* Item) {
    if (OnInsert) {
        OnInsert(this, Item);
    }
}

void TCustomListView::Delete(TListItem* Item) {
    if (OnDeletion) {
        OnDeletion(this, Item);
    }
}

void TCustomListView::itemInserted(TListItem* Item) {
    // The scroll ranges are brought up to date before OnInsert runs, so a handler that scrolls
    // works with the new count.
    updateScrollBars();
    Invalidate();
    InsertItem(Item);
}

void TCustomListView::itemDeleting(TListItem* Item) {
    Delete(Item);
    // Forgets a deleted anchor, since a later Shift selection would ask it for its index.
    if (anchor_ == Item) {
        anchor_ = nullptr;
    }
}

void TCustomListView::itemsChanged() {
    updateScrollBars();
    Invalidate();
}

void TCustomListView::itemChanged(TListItem* Item) {
    invalidateItem(Item);
}

// OnChange is raised before the sort, so its handler still finds the item at its old index. The
// repaint after the sort uses the new one.
void TCustomListView::captionChanged(TListItem* Item) {
    Change(Item, ctText);
    if (sortType_ == stText || sortType_ == stBoth) {
        sortIfNeeded();
    }
    invalidateItem(Item);
}

// Selection.

bool TCustomListView::CanChange(TListItem* Item, TItemChange Change) {
    bool allow = true;
    // Changes are allowed unless an OnChanging handler clears the flag.
    if (OnChanging) {
        OnChanging(this, Item, Change, allow);
    }
    return allow;
}

void TCustomListView::Change(TListItem* Item, TItemChange Change) {
    if (OnChange) {
        OnChange(this, Item, Change);
    }
}

void TCustomListView::DoSelectItem(TListItem* Item, bool Selected) {
    if (OnSelectItem) {
        OnSelectItem(this, Item, Selected);
    }
}

// Sets both flags of an item in a view and raises the events. It answers true without any event if
// nothing would change, and false if OnChanging refuses. Other items are released first by calling
// itself for each; those calls only clear a flag, so they go no deeper.
bool TCustomListView::changeItemState(TListItem* Item, bool Selected, bool Focused) {
    if (Item->selected_ == Selected && Item->focused_ == Focused) {
        return true;
    }
    // One focused item, and without MultiSelect one selected item.
    if (Focused && !Item->focused_) {
        for (TListItem* other : items_->items()) {
            if (other != Item && other->focused_) {
                changeItemState(other, other->selected_, false);
            }
        }
    }
    if (Selected && !Item->selected_ && !multiSelect_) {
        for (TListItem* other : items_->items()) {
            if (other != Item && other->selected_) {
                changeItemState(other, false, other->focused_);
            }
        }
    }
    if (!CanChange(Item, ctState)) {
        return false;
    }
    // Taken before the flags are overwritten, so that OnSelectItem fires for a change of selection
    // but not when only the focus moves.
    const bool selectionChanged = Item->selected_ != Selected;
    Item->selected_ = Selected;
    Item->focused_ = Focused;
    invalidateItem(Item);
    Change(Item, ctState);
    if (selectionChanged) {
        DoSelectItem(Item, Selected);
    }
    return true;
}

// With several items selected, answers the first in list order, not the one chosen last.
TListItem* TCustomListView::Selected() const {
    for (TListItem* item : items_->items()) {
        if (item->selected_) {
            return item;
        }
    }
    return nullptr;
}

void TCustomListView::SetSelected(TListItem* Value) {
    // Works on a copy, because the events raised in the loop may reorder the list, for instance
    // through a caption change that sorts it. The focus stays where it is.
    const std::vector<TListItem*> all = items_->items();
    for (TListItem* item : all) {
        if (item != Value && item->selected_) {
            changeItemState(item, false, item->focused_);
        }
    }
    if (Value != nullptr) {
        changeItemState(Value, true, Value->focused_);
    }
}

TListItem* TCustomListView::ItemFocused() const {
    for (TListItem* item : items_->items()) {
        if (item->focused_) {
            return item;
        }
    }
    return nullptr;
}

void TCustomListView::SetItemFocused(TListItem* Value) {
    if (Value != nullptr) {
        changeItemState(Value, Value->selected_, true);
    } else if (TListItem* focused = ItemFocused()) {
        changeItemState(focused, focused->selected_, false);
    }
}

int TCustomListView::ItemIndex() const {
    TListItem* item = Selected();
    return item != nullptr ? item->Index() : -1;
}

void TCustomListView::SetItemIndex(int Value) {
    // An index out of range, such as -1, clears the selection instead of raising an error.
    SetSelected(Value >= 0 && Value < items_->Count() ? items_->Item(Value) : nullptr);
}

int TCustomListView::SelCount() const {
    return static_cast<int>(std::count_if(items_->items().begin(), items_->items().end(),
                                          [](TListItem* item) { return item->selected_; }));
}

// Looks strictly beyond StartItem, and each state asked for must hold; an empty set accepts the
// next item. Without a StartItem a forward search begins at row 0, while a backward one starts at
// -2 and finds nothing. sdAbove and sdLeft go backward, other directions forward.
TListItem* TCustomListView::GetNextItem(TListItem* StartItem, TSearchDirection Direction,
                                        TItemStates States) {
    const int count = items_->Count();
    int index = StartItem != nullptr ? StartItem->Index() : -1;
    const int step = Direction == sdAbove || Direction == sdLeft ? -1 : 1;
    for (index += step; index >= 0 && index < count; index += step) {
        TListItem* item = items_->Item(index);
        if ((!States.Contains(isSelected) || item->selected_) &&
            (!States.Contains(isFocused) || item->focused_) &&
            (!States.Contains(isCut) || item->cut_) &&
            (!States.Contains(isDropHilited) || item->dropTarget_)) {
            return item;
        }
    }
    return nullptr;
}

// Sorting.

bool TCustomListView::AlphaSort() {
    return CustomSort(nullptr, 0);
}

// SortProc decides if given, else OnCompare, else the captions; a negative answer puts the first
// item ahead. Equal items keep their order. Selection and focus are flags of the items, so they
// travel along. A call made during a sort answers false and does nothing.
bool TCustomListView::CustomSort(TLVCompare SortProc, LPARAM Data) {
    if (sorting_) {
        return false;
    }
    sorting_ = true;
    // This is the live item vector, not a copy, so a comparison must not insert or delete items,
    // and it must answer consistently for the same pair.
    std::vector<TListItem*>& list = items_->items();
    try {
        std::stable_sort(list.begin(), list.end(), [&](TListItem* a, TListItem* b) {
            if (SortProc != nullptr) {
                return SortProc(a, b, Data) < 0;
            }
            if (OnCompare) {
                int result = 0;
                OnCompare(this, a, b, static_cast<int>(Data), result);
                return result < 0;
            }
            return AnsiCompareStr(a->Caption(), b->Caption()) < 0;
        });
    } catch (...) {
        // Without this reset a compare handler that throws would block later sorts.
        sorting_ = false;
        throw;
    }
    sorting_ = false;
    Invalidate();
    return true;
}

// Painting.

void TCustomListView::paintHeader() {
    TCanvas* canvas = canvas_.get();
    const int height = HeaderHeight();
    canvas->Font()->Assign(Font());
    int left = -scrollX_;
    for (int i = 0; i < columns_->Count(); ++i) {
        TListColumn* column = columns_->Items(i);
        TRect rect = Rect(left, 0, left + column->Width(), height);
        left = rect.Right;
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(clBtnFace);
        canvas->FillRect(rect);
        TRect edge = rect;
        DrawEdge(canvas, edge, i == pressedColumn_ ? EdgeSunkenOuter : EdgeRaised);
        TRect text =
            Rect(rect.Left + SubItemPadding, rect.Top, rect.Right - SubItemPadding, rect.Bottom);
        unsigned flags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
        if (column->Alignment() == taCenter) {
            flags |= DT_CENTER;
        } else if (column->Alignment() == taRightJustify) {
            flags |= DT_RIGHT;
        }
        canvas->Font()->SetColor(clBtnText);
        canvas->Brush()->SetStyle(bsClear);
        // The padding takes 12 pixels, so a column of that width or less shows its header without
        // a caption.
        if (text.Right > text.Left) {
            DrawText(canvas, column->Caption(), text, flags);
        }
    }
    // Fills the strip right of the last column with a blank raised header, so the header reaches
    // the window's edge.
    if (left < ClientWidth()) {
        TRect rest = Rect(left, 0, ClientWidth(), height);
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(clBtnFace);
        canvas->FillRect(rest);
        DrawEdge(canvas, rest, EdgeRaised);
    }
    canvas->Brush()->SetStyle(bsSolid);
}

// Paints in layers, each over the one before: background, selection, images and text, grid lines,
// focus rectangle. Top must be the row's place as itemRect computes it, because the selection
// rectangle is taken from there.
void TCustomListView::paintItem(TListItem* Item, int Top) {
    TCanvas* canvas = canvas_.get();
    const int height = RowHeight();
    const bool focused = Focused();
    // An unfocused list shows its selection only if HideSelection is off, and then in the button
    // colour rather than the highlight colour.
    const bool showSelected = Item->selected_ && (focused || !hideSelection_);
    const TRect row = Rect(0, Top, ClientWidth(), Top + height);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(row);
    canvas->Font()->Assign(Font());

    // A list without columns still paints one cell, which shows the caption across the client
    // width.
    const int columns = std::max(columns_->Count(), 1);
    int left = -scrollX_;
    const TColor highlight = focused ? clHighlight : clBtnFace;
    const TColor highlightText = focused ? clHighlightText : clWindowText;
    TRect selection = itemRect(Item, drSelectBounds);
    // Starts the highlight after the image, so that without RowSelect the image stands on the
    // plain background.
    if (!rowSelect_ && smallImages_ != nullptr) {
        selection.Left += smallImages_->Width() + 2;
    }
    if (showSelected) {
        canvas->Brush()->SetColor(highlight);
        canvas->FillRect(selection);
    }
    for (int i = 0; i < columns; ++i) {
        const int width = columns_->Count() > 0 ? columns_->Items(i)->Width() : ClientWidth();
        TRect cell = Rect(left, Top, left + width, Top + height);
        left = cell.Right;
        // Cells scrolled out of sight are skipped, but only after left has moved on, since the
        // next cell's position depends on it.
        if (cell.Right <= 0 || cell.Left >= ClientWidth()) {
            continue;
        }
        String text;
        TRect textRect = cell;
        if (i == 0) {
            if (smallImages_ != nullptr) {
                if (Item->ImageIndex() >= 0 && Item->ImageIndex() < smallImages_->Count()) {
                    smallImages_->Draw(canvas, cell.Left + 1,
                                       Top + (height - smallImages_->Height()) / 2,
                                       Item->ImageIndex(), Enabled());
                }
                // The room for an image is kept even if the item has no valid image index, so
                // captions line up down the column.
                textRect.Left += smallImages_->Width() + 2;
            }
            textRect.Left += CaptionPadding;
            text = Item->Caption();
        } else {
            textRect.Left += SubItemPadding;
            // Column 0 is the caption, so column 2 shows sub-item 1. An item with fewer sub-items
            // than columns leaves the remaining cells blank.
            if (i - 1 < Item->SubItems()->Count()) {
                text = Item->SubItems()->Get(i - 1);
            }
        }
        textRect.Right -= CaptionPadding;
        unsigned flags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
        if (i < columns_->Count()) {
            if (columns_->Items(i)->Alignment() == taCenter) {
                flags |= DT_CENTER;
            } else if (columns_->Items(i)->Alignment() == taRightJustify) {
                flags |= DT_RIGHT;
            }
        }
        const bool inSelection = showSelected && (rowSelect_ || i == 0);
        canvas->Font()->SetColor(!Enabled()    ? clGrayText
                                 : inSelection ? highlightText
                                               : Font()->Color());
        canvas->Brush()->SetStyle(bsClear);
        // A cell narrower than its padding gives an inverted rectangle, for which no text is
        // drawn.
        if (textRect.Right > textRect.Left) {
            DrawText(canvas, text, textRect, flags);
        }
        canvas->Brush()->SetStyle(bsSolid);
        if (gridLines_) {
            canvas->Pen()->SetColor(clBtnFace);
            canvas->MoveTo(cell.Right - 1, Top);
            canvas->LineTo(cell.Right - 1, Top + height);
        }
    }
    if (gridLines_) {
        canvas->Pen()->SetColor(clBtnFace);
        canvas->MoveTo(0, Top + height - 1);
        canvas->LineTo(ClientWidth(), Top + height - 1);
    }
    if (Item->focused_ && focused) {
        canvas->DrawFocusRect(selection);
    }
}

void TCustomListView::PaintWindow() {
    const TRect client = ClientRect();
    const int header = HeaderHeight();
    const int height = RowHeight();
    int y = header;
    // Paints until the bottom edge is passed, so a last row that fits only in part is drawn too,
    // although VisibleRowCount does not count it.
    for (int i = topIndex_; i < items_->Count() && y < client.Bottom; ++i, y += height) {
        paintItem(items_->Item(i), y);
    }
    // The control is declared opaque, so the area below the last row has to be filled here.
    if (y < client.Bottom) {
        canvas_->Brush()->SetStyle(bsSolid);
        canvas_->Brush()->SetColor(Color());
        canvas_->FillRect(Rect(0, y, client.Right, client.Bottom));
    }
    if (header > 0) {
        paintHeader();
    }
}

void TCustomListView::CMEnter(TMessage& Message) {
    // Focus decides the selection's colours and the focus rectangle, so gaining it needs a
    // repaint, as does losing it in CMExit.
    Invalidate();
    // Continues the dispatch at the ancestor's record, so the inherited handler runs rather than
    // this one again.
    dispatchFrom(inherited::classRecord(), &Message);
}

void TCustomListView::CMExit(TMessage& Message) {
    Invalidate();
    dispatchFrom(inherited::classRecord(), &Message);
}

// Input.

void TCustomListView::ColClick(TListColumn* Column) {
    if (OnColumnClick) {
        OnColumnClick(this, Column);
    }
}

// Answers the column whose right edge is near X. Where two dividers lie close together, the left
// one wins: with widths 100 and 0, x = 100 resizes column 0.
int TCustomListView::dividerAt(int X) const {
    int right = -scrollX_;
    for (int i = 0; i < columns_->Count(); ++i) {
        right += columns_->Items(i)->Width();
        if (X >= right - DividerSlop && X <= right + DividerSlop) {
            return i;
        }
    }
    return -1;
}

int TCustomListView::columnAt(int X) const {
    int left = -scrollX_;
    for (int i = 0; i < columns_->Count(); ++i) {
        const int right = left + columns_->Items(i)->Width();
        // The right edge belongs to the next column, so adjoining columns never both match and a
        // column of zero width is not hit.
        if (X >= left && X < right) {
            return i;
        }
        left = right;
    }
    return -1;
}

// The one place where a press or key becomes a selection. With MultiSelect, Ctrl toggles the item
// and Shift selects from the anchor to it; Ctrl is tested first, so it wins if both are down.
// Otherwise the item becomes the sole choice. A null item clears the selection but leaves the
// focus.
void TCustomListView::chooseItem(TListItem* Item, TShiftState Shift) {
    if (Item == nullptr) {
        SetSelected(nullptr);
        return;
    }
    if (multiSelect_ && Shift.Contains(ssCtrl)) {
        changeItemState(Item, !Item->selected_, true);
        anchor_ = Item;
    } else if (multiSelect_ && Shift.Contains(ssShift) && anchor_ != nullptr) {
        // The anchor is not moved here, so repeated Shift choices turn around it: with the anchor
        // at 3, choosing 6 selects 3 to 6, and then choosing 1 selects 1 to 3.
        const int from = std::min(anchor_->Index(), Item->Index());
        const int to = std::max(anchor_->Index(), Item->Index());
        const std::vector<TListItem*> all = items_->items();
        for (int i = 0; i < static_cast<int>(all.size()); ++i) {
            TListItem* item = all[static_cast<size_t>(i)];
            changeItemState(item, i >= from && i <= to, item == Item);
        }
    } else {
        const std::vector<TListItem*> all = items_->items();
        for (TListItem* item : all) {
            if (item != Item && item->selected_) {
                changeItemState(item, false, item->focused_);
            }
        }
        changeItemState(Item, true, true);
        anchor_ = Item;
    }
    makeItemVisible(Item, false);
}

// Movement starts from the focused item, not from the selected one. With nothing focused, current
// is -1, so Up and Down both lead to row 0.
void TCustomListView::keyDown(Word Key, TShiftState Shift) {
    const int count = items_->Count();
    if (count == 0) {
        return;
    }
    TListItem* focused = ItemFocused();
    const int current = focused != nullptr ? focused->Index() : -1;
    // A page is one row less than fits, so one row of the old page stays in view: 11 visible rows
    // move by 10.
    const int page = std::max(1, VisibleRowCount() - 1);
    int index = current;
    switch (Key) {
    case VK_UP:
        index = current < 0 ? 0 : current - 1;
        break;
    case VK_DOWN:
        index = current + 1;
        break;
    case VK_HOME:
        index = 0;
        break;
    case VK_END:
        index = count - 1;
        break;
    case VK_PRIOR:
        index = std::max(current, 0) - page;
        break;
    case VK_NEXT:
        index = std::max(current, 0) + page;
        break;
    case VK_LEFT:
        setScrollX(scrollX_ - 10);
        return;
    case VK_RIGHT:
        setScrollX(scrollX_ + 10);
        return;
    default:
        return;
    }
    index = std::clamp(index, 0, count - 1);
    // Ctrl is removed because chooseItem would otherwise toggle the item reached; Shift stays and
    // extends the selection. The clamp above lets a key past either end choose the end item again.
    chooseItem(items_->Item(index), Shift - TShiftState{ssCtrl});
}

// Matches the first character of the captions, ignoring case. The search begins after the focused
// item and wraps round: with 5 items and row 3 focused it tries 4, 0, 1, 2, 3, so repeating a key
// steps through the matches and a sole match finds itself.
void TCustomListView::typeAhead(char Key) {
    const int count = items_->Count();
    if (count == 0) {
        return;
    }
    TListItem* focused = ItemFocused();
    const int start = focused != nullptr ? focused->Index() : -1;
    const String prefix(1, Key);
    for (int step = 1; step <= count; ++step) {
        TListItem* item = items_->Item((start + step + count) % count);
        if (!item->Caption().empty() && SameText(item->Caption().substr(0, 1), prefix)) {
            chooseItem(item, {});
            return;
        }
    }
}

// For mouse buttons and moves the inherited processing runs first and the list's own reaction
// follows. Keys, wheel and scroll messages end here without reaching the ancestor; WM_CANCELMODE
// and unhandled messages go on to it.
void TCustomListView::defaultWindowProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN: {
        TWinControl::defaultWindowProc(Message);
        const auto& mouse = reinterpret_cast<TWMMouse&>(Message);
        // Focus is taken before the press changes anything, so the enter processing comes ahead of
        // the selection events.
        if (CanFocus() && !Focused()) {
            SetFocus();
        }
        if (mouse.YPos < HeaderHeight()) {
            if (Message.Msg == WM_RBUTTONDOWN) {
                return;
            }
            // The divider is tried before the column, so a press within its reach starts a resize
            // rather than a column click.
            const int divider = dividerAt(mouse.XPos);
            if (divider >= 0) {
                resizing_ = divider;
                // Keeps the left edge of the column being resized; the width is then the pointer's
                // distance from it. With the edge at 100, a pointer at 180 gives 80.
                resizeStart_ = columnLeft(divider);
                SetCaptureControl(this);
            } else if (columnClick_) {
                pressedColumn_ = columnAt(mouse.XPos);
                SetCaptureControl(this);
                Invalidate();
            }
            return;
        }
        TListItem* item = GetItemAt(mouse.XPos, mouse.YPos);
        const TShiftState shift = KeysToShiftState(static_cast<Word>(mouse.Keys));
        if (Message.Msg == WM_RBUTTONDOWN && item != nullptr && item->selected_) {
            // A right press inside the selection keeps it.
            changeItemState(item, true, true);
            return;
        }
        chooseItem(item, shift);
        return;
    }
    case WM_MOUSEMOVE: {
        TWinControl::defaultWindowProc(Message);
        const auto& mouse = reinterpret_cast<TWMMouse&>(Message);
        // The column count is checked on each move because columns may have been removed since the
        // press.
        if (resizing_ >= 0 && resizing_ < columns_->Count()) {
            columns_->Items(resizing_)->SetWidth(std::max(0, mouse.XPos - resizeStart_));
        }
        return;
    }
    case WM_LBUTTONUP: {
        TWinControl::defaultWindowProc(Message);
        const auto& mouse = reinterpret_cast<TWMMouse&>(Message);
        if (resizing_ >= 0 || pressedColumn_ >= 0) {
            if (GetCaptureControl() == this) {
                SetCaptureControl(nullptr);
            }
            // The press is remembered and the drag state cleared before ColClick, so an
            // OnColumnClick handler runs with the drag already finished.
            const int pressed = pressedColumn_;
            resizing_ = -1;
            pressedColumn_ = -1;
            if (pressed >= 0) {
                Invalidate();
                // Counts as a click only if the button is released over the header that was
                // pressed; moving away first cancels it.
                if (mouse.YPos >= 0 && mouse.YPos < HeaderHeight() &&
                    columnAt(mouse.XPos) == pressed && pressed < columns_->Count()) {
                    ColClick(columns_->Items(pressed));
                }
            }
        }
        return;
    }
    case WM_CANCELMODE:
        resizing_ = -1;
        pressedColumn_ = -1;
        break;
    case WM_KEYDOWN: {
        const auto& key = reinterpret_cast<TWMKey&>(Message);
        keyDown(key.CharCode, KeyDataToShiftState(key.KeyData));
        return;
    }
    case WM_CHAR: {
        const auto& key = reinterpret_cast<TWMKey&>(Message);
        if (key.CharCode == ' ') {
            // Space toggles the focused item with MultiSelect and selects it without. Characters
            // below the space, such as Enter or Tab, are ignored here.
            if (TListItem* focused = ItemFocused()) {
                changeItemState(focused, multiSelect_ ? !focused->selected_ : true, true);
            }
        } else if (key.CharCode > ' ') {
            typeAhead(static_cast<char>(key.CharCode));
        }
        return;
    }
    case WM_MOUSEWHEEL: {
        const auto& wheel = reinterpret_cast<TWMMouseWheel&>(Message);
        setTopIndex(topIndex_ + vcl::detail::wheelScrollRows(wheel));
        Message.Result = 1;
        return;
    }
    case WM_VSCROLL:
    case WM_HSCROLL: {
        const auto& scroll = reinterpret_cast<TWMScroll&>(Message);
        const bool vertical = Message.Msg == WM_VSCROLL;
        // One line is a row vertically and 10 pixels horizontally, the same step as the Left and
        // Right keys.
        const int line = vertical ? 1 : 10;
        const int page = vertical ? std::max(VisibleRowCount(), 1) : std::max(ClientWidth(), 1);
        const int pos = vertical ? topIndex_ : scrollX_;
        // The horizontal limit given here is the full column width; setScrollX then reduces the
        // target to what can be reached, for example 200 with columns of 500 in a client width of
        // 300.
        const int last = vertical ? lastTopIndex() : totalColumnsWidth();
        if (const auto target = vcl::detail::scrollRequestTarget(scroll, {pos, line, page, last})) {
            if (vertical) {
                setTopIndex(*target);
            } else {
                setScrollX(*target);
            }
        }
        return;
    }
    default:
        break;
    }
    TWinControl::defaultWindowProc(Message);
}
