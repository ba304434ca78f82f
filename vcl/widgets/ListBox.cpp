/*
 * Keeps a list box's strings, row geometry, scrolling, selection, painting and type-ahead, and
 * answers the LB_ messages. The strings object calls back into the list on insertions, deletions,
 * exchanges and clearing, so that selected_ and heights_, which run parallel to the strings, can
 * follow. Geometry goes from drawStyle through rowHeight to visibleItems, lastTopIndex and
 * ItemRect, with topIndex_ limited by lastTopIndex. Mouse and key messages arrive in
 * defaultWindowProc and change the selection through the two choose methods, while typed
 * characters come in through KeyPress.
 */
#include "vcl/widgets/ListBox.h"

#include "vcl/core/AnsiText.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/core/StringRoutines.h"
#include "vcl/widgets/DragManager.h"
#include "vcl/widgets/Form.h"
#include "vcl/widgets/Screen.h"
#include "vcl/widgets/ScrollRequest.h"
#include "vcl/widgets/VirtualKeys.h"

#include <algorithm>
#include <cstring>

namespace {

LRESULT sendFindString(HWND Window, Cardinal Msg, WPARAM Start, LPARAM Text) {
    return SendMessage(Window, Msg, Start, Text);
}

} // namespace

// Returns a reference, so assigning to the result replaces the search that findTyped uses, for all
// list boxes of the process. The static inside the function is made on the first call and so does
// not depend on the order in which other statics are initialised.
TListBoxFindString& ListBoxFindStringHook() {
    static TListBoxFindString hook = &sendFindString;
    return hook;
}

// TListBoxStrings

VCL_PUBLISH(TListBoxStrings, "StdCtrls") {}

// The list hears of an added item before the change is reported, so that the item is measured
// once and the list's state is whole when OnChange runs.

void TListBoxStrings::Insert(int Index, const String& S) {
    BeginUpdate();
    try {
        TStringList::Insert(Index, S);
        if (listBox_ != nullptr) {
            listBox_->itemsInserted(Index);
        }
    } catch (...) {
        // The insertion or a measuring handler may throw; the update count must still come down,
        // since a count left above 0 would keep Changed from telling the list of later changes.
        EndUpdate();
        throw;
    }
    EndUpdate();
}

int TListBoxStrings::AddObject(const String& S, TObject* AObject) {
    // An unchanged count means that no string was added, as when a sorted list ignores a
    // duplicate. The index is then that of an existing item, and reporting it would give the list
    // a row too many.
    const int before = Count();
    BeginUpdate();
    int index = -1;
    try {
        index = TStringList::AddObject(S, AObject);
        if (listBox_ != nullptr && Count() != before) {
            listBox_->itemsInserted(index);
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    return index;
}

void TListBoxStrings::Delete(int Index) {
    TStringList::Delete(Index);
    if (listBox_ != nullptr) {
        listBox_->itemsDeleted(Index);
    }
}

void TListBoxStrings::Clear() {
    TStringList::Clear();
    if (listBox_ != nullptr) {
        listBox_->itemsCleared();
    }
}

void TListBoxStrings::Exchange(int Index1, int Index2) {
    TStringList::Exchange(Index1, Index2);
    if (listBox_ != nullptr) {
        listBox_->itemsExchanged(Index1, Index2);
    }
}

void TListBoxStrings::Changed() {
    TStringList::Changed();
    // Within an update block the list is not laid out for each string; it catches up when the
    // count is back at 0.
    if (listBox_ != nullptr && UpdateCount() == 0) {
        listBox_->itemsChanged();
    }
}

// TCustomListBox

VCL_PUBLISH(TCustomListBox, "StdCtrls") {
    VCL_MESSAGE(CN_DRAWITEM, CNDrawItem);
    VCL_MESSAGE(CN_MEASUREITEM, CNMeasureItem);
    VCL_MESSAGE(CM_ENTER, CMEnter);
    VCL_MESSAGE(CM_EXIT, CMExit);
}

VCL_PUBLISH(TListBox, "StdCtrls") {
    VCL_PROPERTY(BorderStyle);
    VCL_PROPERTY(Columns);
    VCL_PROPERTY(ExtendedSelect);
    VCL_PROPERTY(IntegralHeight);
    VCL_PROPERTY(ItemHeight);
    VCL_PROPERTY(Items);
    VCL_PROPERTY(MultiSelect);
    VCL_PROPERTY(Sorted);
    VCL_PROPERTY(Style);
    VCL_EVENT(OnDrawItem);
    VCL_EVENT(OnMeasureItem);
}

TCustomListBox::TCustomListBox(TComponent* AOwner)
    : TWinControl(AOwner), items_(std::make_unique<TListBoxStrings>(this)),
      canvas_(std::make_unique<TControlCanvas>(this)) {
    controlStyle_ = {csSetCaption, csDoubleClicks, csOpaque};
    defaultBounds(0, 0, 121, 97);
    defaultColor(clWindow, false);
    SetTabStop(true);
    SetWindowScrollBars(false, true);
}

TCustomListBox::~TCustomListBox() = default;

// The four fields are edge widths, not a position: 2 each with Ctl3D, 1 without it, and 0 when
// there is no border.
TRect TCustomListBox::BorderInsets() const {
    if (borderStyle_ != bsSingle) {
        return TRect{};
    }
    const int edge = Ctl3D() ? 2 : 1;
    return TRect{edge, edge, edge, edge};
}

void TCustomListBox::CreateParams(TCreateParams& Params) {
    TWinControl::CreateParams(Params);
    Params.Style |= LBS_NOTIFY | LBS_HASSTRINGS;
    if (style_ == lbOwnerDrawVariable) {
        Params.Style |= LBS_OWNERDRAWVARIABLE;
    } else if (style_ != lbStandard || ownerDrawWindow_) {
        Params.Style |= LBS_OWNERDRAWFIXED;
    }
    if (multiSelect_) {
        Params.Style |= LBS_EXTENDEDSEL;
    }
}

// The style that measuring and painting go by, rather than style_ itself. A style_ other than
// lbStandard wins outright; the window's bits decide only for a standard list.
TListBoxStyle TCustomListBox::drawStyle() const {
    if (style_ != lbStandard) {
        return style_;
    }
    // A standard list whose window style asks for owner drawing (a descendant's CreateParams)
    // is drawn by its items.
    const Cardinal bits = windowParams().Style;
    if ((bits & LBS_OWNERDRAWVARIABLE) != 0) {
        return lbOwnerDrawVariable;
    }
    return (bits & LBS_OWNERDRAWFIXED) != 0 ? lbOwnerDrawFixed : lbStandard;
}

int TCustomListBox::ItemHeight() const {
    if (drawStyle() != lbStandard) {
        return itemHeight_;
    }
    canvas_->Font()->Assign(Font());
    // A standard list takes its height from the font at each call, so itemHeight_ plays no part in
    // it. The floor of 1 keeps the division in visibleItems defined.
    return std::max(1, canvas_->TextHeight("0"));
}

void TCustomListBox::SetItemHeight(int Value) {
    // Zero and negative heights are ignored, because visibleItems divides by this value. The rows
    // are measured before the scroll bar is updated, since its page and range come from their
    // heights.
    if (Value > 0 && Value != itemHeight_) {
        itemHeight_ = Value;
        measureAll();
        updateScrollBar();
        Invalidate();
    }
}

void TCustomListBox::SetStyle(TListBoxStyle Value) {
    style_ = Value;
    measureAll();
    updateScrollBar();
    Invalidate();
}

void TCustomListBox::SetOwnerDrawWindow(bool Value) {
    ownerDrawWindow_ = Value;
    if (HandleAllocated()) {
        // The window style is renewed first because drawStyle reads it for an lbStandard list, and
        // both the measuring and the scroll bar depend on drawStyle.
        UpdateWindowStyle();
    }
    measureAll();
    updateScrollBar();
    Invalidate();
}

void TCustomListBox::SetMultiSelect(bool Value) {
    multiSelect_ = Value;
    // Starts afresh with one cleared flag for each item, even when the value does not change, so
    // setting the property drops a multiple selection. The current item stays as it is.
    selected_.assign(static_cast<size_t>(Count()), 0);
    Invalidate();
}

void TCustomListBox::SetBorderStyle(TBorderStyle Value) {
    borderStyle_ = Value;
    placeScrollBarsAndRealign();
}

void TCustomListBox::placeScrollBarsAndRealign() {
    Realign();
    updateScrollBar();
    Invalidate();
}

// Item heights: one for all, or each item's own in an lbOwnerDrawVariable list.

int TCustomListBox::rowHeight(int Index) const {
    // The range test covers -1 and the moments when heights_ is out of step with the strings, such
    // as before a new item has been measured; the common height serves then.
    if (drawStyle() == lbOwnerDrawVariable && Index >= 0 &&
        static_cast<size_t>(Index) < heights_.size()) {
        return heights_[static_cast<size_t>(Index)];
    }
    return ItemHeight();
}

// Asks for a height by message: Perform reaches CNMeasureItem, which puts in itemHeight_ as the
// default and lets MeasureItem, and so OnMeasureItem, change it. An answer of 0 or less becomes 1,
// so that each row takes some space and can be hit.
int TCustomListBox::measureItem(int Index) {
    TMeasureItemStruct measure;
    measure.CtlType = ODT_LISTBOX;
    measure.itemID = Index;
    measure.itemWidth = ClientWidth();
    measure.itemHeight = itemHeight_;
    measure.itemData = reinterpret_cast<uintptr_t>(items_->Objects(Index));
    Perform(CN_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
    return std::max(1, measure.itemHeight);
}

void TCustomListBox::measureAll() {
    heights_.clear();
    if (drawStyle() == lbOwnerDrawVariable) {
        for (int i = 0; i < Count(); ++i) {
            heights_.push_back(measureItem(i));
        }
    }
}

void TCustomListBox::CNMeasureItem(TWMMeasureItem& Message) {
    TMeasureItemStruct& measure = *Message.MeasureItemStruct;
    measure.itemHeight = itemHeight_;
    if (drawStyle() == lbOwnerDrawVariable) {
        MeasureItem(measure.itemID, measure.itemHeight);
    }
}

void TCustomListBox::MeasureItem(int Index, int& Height) {
    if (OnMeasureItem) {
        OnMeasureItem(this, Index, Height);
    }
}

// Counts the rows that fit completely; in a variable list that depends on topIndex_. With a client
// height of 100 and rows of 30, 40 and 50, the sums are 30, 70 and 120, so the answer is 2. It is
// at least 1, even when the first row is taller than the window.
int TCustomListBox::visibleItems() const {
    if (drawStyle() != lbOwnerDrawVariable) {
        return std::max(1, ClientHeight() / ItemHeight());
    }
    int shown = 0;
    for (int i = topIndex_, y = 0; i < Count(); ++i) {
        y += rowHeight(i);
        if (y > ClientHeight()) {
            break;
        }
        ++shown;
    }
    return std::max(1, shown);
}

// The largest value topIndex_ may have. With equal rows, 10 items of which 4 fit give 6. With own
// heights it adds rows from the end: in 100 pixels, final rows of 30, 40 and 50 reach 90 with the
// last two, and the 30 no longer fits, so the 40-pixel row is the answer.
int TCustomListBox::lastTopIndex() const {
    if (drawStyle() != lbOwnerDrawVariable) {
        return std::max(0, Count() - visibleItems());
    }
    // The first item from which the rest of the list fits.
    int top = Count();
    for (int y = 0; top > 0 && y + rowHeight(top - 1) <= ClientHeight(); --top) {
        y += rowHeight(top - 1);
    }
    // When even the last item is taller than the window the loop takes no step and top is still
    // Count(); the limit makes it the last item.
    return std::clamp(top, 0, std::max(0, Count() - 1));
}

void TCustomListBox::updateScrollBar() {
    TScrollInfo info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = std::max(0, Count() - 1);
    info.nPage = static_cast<Cardinal>(visibleItems());
    // When everything fits, a page as large as the range leaves nothing to scroll. The test goes
    // by lastTopIndex because in a variable list visibleItems counts from a topIndex_ that may not
    // have been limited yet, and could be too small.
    if (lastTopIndex() == 0) {
        info.nMax = 0;
        info.nPage = 1;
    }
    // Brings the first row back into range after items have gone or the window has grown.
    topIndex_ = std::clamp(topIndex_, 0, lastTopIndex());
    info.nPos = topIndex_;
    SetScrollInfo(SB_VERT, info, true);
}

void TCustomListBox::Resize() {
    updateScrollBar();
    TWinControl::Resize();
}

void TCustomListBox::FontChanged(TObject* Sender) {
    TWinControl::FontChanged(Sender);
    // The row height of a standard list follows the font, and with it the page and the last top
    // index.
    updateScrollBar();
}

void TCustomListBox::SetItemIndex(int Value) {
    // An index out of range is no error here; it means no current item. The anchor moves along, so
    // a later Shift selection starts from this item. In a multi-select list the selection flags
    // are left alone, and Click is not raised.
    if (Value < -1 || Value >= Count()) {
        Value = -1;
    }
    if (Value == itemIndex_) {
        return;
    }
    invalidateItem(itemIndex_);
    itemIndex_ = Value;
    anchor_ = Value;
    invalidateItem(Value);
    makeVisible(Value);
}

void TCustomListBox::SetTopIndex(int Value) {
    Value = std::clamp(Value, 0, lastTopIndex());
    if (Value != topIndex_) {
        topIndex_ = Value;
        SetScrollPos(SB_VERT, Value, true);
        Invalidate();
    }
}

void TCustomListBox::makeVisible(int Index) {
    if (Index < 0) {
        return;
    }
    if (Index < topIndex_) {
        SetTopIndex(Index);
        return;
    }
    // Equal rows are placed in one step: index 12 with 5 visible rows gives top index 8, which
    // makes it the last full row. With own heights the number of visible rows changes with the
    // top, so the list moves one row at a time and counts again. The check for an unchanged top
    // ends the loop if SetTopIndex makes no progress.
    while (Index >= topIndex_ + visibleItems() && topIndex_ < lastTopIndex()) {
        const int before = topIndex_;
        SetTopIndex(drawStyle() == lbOwnerDrawVariable ? topIndex_ + 1
                                                       : Index - visibleItems() + 1);
        if (topIndex_ == before) {
            break;
        }
    }
}

bool TCustomListBox::Selected(int Index) const {
    if (Index < 0 || Index >= Count()) {
        throw EListError(Format(SListIndexError, {Index}));
    }
    if (multiSelect_) {
        return selected_[static_cast<size_t>(Index)] != 0;
    }
    return Index == itemIndex_;
}

void TCustomListBox::SetSelected(int Index, bool Value) {
    if (Index < 0 || Index >= Count()) {
        throw EListError(Format(SListIndexError, {Index}));
    }
    if (multiSelect_) {
        selected_[static_cast<size_t>(Index)] = Value ? 1 : 0;
        invalidateItem(Index);
    } else if (Value) {
        SetItemIndex(Index);
    } else if (Index == itemIndex_) {
        SetItemIndex(-1);
    }
}

int TCustomListBox::SelCount() const {
    if (!multiSelect_) {
        // A single-select list has no count of selected items; the -1 says so, whether or not an
        // item is current.
        return -1;
    }
    return static_cast<int>(std::count(selected_.begin(), selected_.end(), 1));
}

// Rows above the first visible one get negative positions: with topIndex_ 3 and a height of 16,
// item 1 has its top at -32. Count() is accepted too and gives the place just after the last item,
// at the common height; PaintWindow uses that for the focus of an empty list. Other indexes give
// an empty rectangle.
TRect TCustomListBox::ItemRect(int Index) const {
    const int count = Count();
    if (Index != 0 && (Index < 0 || Index > count)) {
        return TRect{};
    }
    int top = 0;
    if (drawStyle() != lbOwnerDrawVariable) {
        top = (Index - topIndex_) * ItemHeight();
    } else {
        for (int i = topIndex_; i < Index; ++i) {
            top += rowHeight(i);
        }
        for (int i = Index; i < topIndex_; ++i) {
            top -= rowHeight(i);
        }
    }
    const int height = Index < count ? rowHeight(Index) : ItemHeight();
    return Rect(0, top, ClientWidth(), top + height);
}

// Adds up row heights from topIndex_ until one contains the point. Below the last item the answer
// is -1 with Existing, else Count(), the index at which an item could be added; a point outside
// the client area gives -1 either way.
int TCustomListBox::ItemAtPos(const TPoint& Pos, bool Existing) const {
    const TRect client = ClientRect();
    if (Pos.X >= client.Left && Pos.Y >= client.Top && Pos.X < client.Right &&
        Pos.Y < client.Bottom) {
        for (int i = topIndex_, top = 0; i < Count() && top < client.Bottom; ++i) {
            const int height = rowHeight(i);
            if (Pos.Y >= top && Pos.Y < top + height) {
                return i;
            }
            top += height;
        }
        if (!Existing) {
            return Count();
        }
    }
    return -1;
}

void TCustomListBox::invalidateItem(int Index) {
    if (Index >= 0 && Index < Count()) {
        invalidateArea(ItemRect(Index));
    }
}

// The items changed.

void TCustomListBox::itemsInserted(int Index) {
    if (multiSelect_) {
        selected_.insert(
            selected_.begin() + std::min<size_t>(static_cast<size_t>(Index), selected_.size()), 0);
    }
    if (drawStyle() == lbOwnerDrawVariable) {
        // If the heights were complete before the insertion, only the new item needs measuring;
        // otherwise positions cannot be trusted and all are measured again.
        if (heights_.size() + 1 == static_cast<size_t>(Count())) {
            heights_.insert(heights_.begin() + Index, measureItem(Index));
        } else {
            measureAll();
        }
    }
    // Keeps the same string current: inserting at 2 while 4 is current makes it 5. Inserting at
    // the current index itself also moves it on.
    if (itemIndex_ >= Index && itemIndex_ >= 0) {
        ++itemIndex_;
    }
}

void TCustomListBox::itemsDeleted(int Index) {
    if (multiSelect_ && static_cast<size_t>(Index) < selected_.size()) {
        selected_.erase(selected_.begin() + Index);
    }
    if (static_cast<size_t>(Index) < heights_.size()) {
        heights_.erase(heights_.begin() + Index);
    }
    // Deleting the current item leaves none current instead of passing to a neighbour. With 5
    // current, deleting item 2 makes it 4.
    if (itemIndex_ == Index) {
        itemIndex_ = -1;
    } else if (itemIndex_ > Index) {
        --itemIndex_;
    }
}

void TCustomListBox::itemsCleared() {
    selected_.clear();
    heights_.clear();
    itemIndex_ = -1;
    anchor_ = -1;
    topIndex_ = 0;
}

// Selection flags and measured heights travel with their strings, whereas itemIndex_ stays at its
// position and so comes to denote the other string.
void TCustomListBox::itemsExchanged(int Index1, int Index2) {
    if (multiSelect_) {
        std::swap(selected_[static_cast<size_t>(Index1)], selected_[static_cast<size_t>(Index2)]);
    }
    if (static_cast<size_t>(std::max(Index1, Index2)) < heights_.size()) {
        std::swap(heights_[static_cast<size_t>(Index1)], heights_[static_cast<size_t>(Index2)]);
    }
}

// Brings the flags and heights to Count() entries when a change reached the strings without a
// matching call. PaintWindow reads selected_ without a range check and relies on this. Sizes that
// already agree are kept, so an ordinary insertion is not measured twice.
void TCustomListBox::itemsChanged() {
    if (multiSelect_ && selected_.size() != static_cast<size_t>(Count())) {
        selected_.resize(static_cast<size_t>(Count()), 0);
    }
    if (drawStyle() == lbOwnerDrawVariable && heights_.size() != static_cast<size_t>(Count())) {
        measureAll();
    }
    updateScrollBar();
    Invalidate();
}

// Painting.

void TCustomListBox::DrawItem(int Index, TRect Rect, TOwnerDrawState State) {
    // A handler takes over the whole row, background included; nothing is drawn here in that case.
    if (OnDrawItem) {
        OnDrawItem(this, Index, Rect, State);
        return;
    }
    canvas_->FillRect(Rect);
    if (Index < Count()) {
        canvas_->TextOut(Rect.Left + 2, Rect.Top, items_->Get(Index));
    }
}

void TCustomListBox::CNDrawItem(TWMDrawItem& Message) {
    DrawListItem(
        canvas_.get(), Font(), Color(), *Message.DrawItemStruct,
        [this](int Index, TRect Rect, TOwnerDrawState State) { DrawItem(Index, Rect, State); });
}

void TCustomListBox::drawStandardItem(int Index, const TRect& Rect, TOwnerDrawState State) {
    canvas_->Font()->Assign(Font());
    canvas_->Brush()->SetStyle(bsSolid);
    canvas_->Brush()->SetColor(Color());
    if (State.Contains(odSelected)) {
        canvas_->Brush()->SetColor(clHighlight);
        canvas_->Font()->SetColor(clHighlightText);
    }
    canvas_->FillRect(Rect);
    canvas_->TextOut(Rect.Left + 2, Rect.Top, items_->Get(Index));
    if (State.Contains(odFocused)) {
        canvas_->DrawFocusRect(Rect);
    }
}

void TCustomListBox::PaintWindow() {
    const TRect client = ClientRect();
    const bool focused = Focused();
    const bool ownerDrawn = drawStyle() != lbStandard;
    vcl::detail::ControlDC dc(this);
    // Sends the row to the list itself as CN_DRAWITEM, which CNDrawItem answers. The structure and
    // the device context live only for this painting, so a handler must not keep pointers to them.
    const auto sendDrawItem = [&](int index, const TRect& rect, TOwnerDrawState state) {
        TDrawItemStruct item;
        item.CtlType = ODT_LISTBOX;
        item.itemID = index;
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = ItemStateOf(state);
        item.hwndItem = Handle();
        item.hDC = &dc;
        item.rcItem = rect;
        item.itemData = index >= 0 ? reinterpret_cast<uintptr_t>(items_->Objects(index)) : 0;
        Perform(CN_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
    };
    int y = 0;
    // Starts at the first visible row and goes on until one reaches the bottom, so a partly
    // visible last row is painted too. Afterwards y is the lower edge of the last painted row,
    // from which the rest is filled.
    for (int i = topIndex_; i < Count() && y < client.Bottom; ++i) {
        const TRect rect = ItemRect(i);
        y = rect.Bottom;
        TOwnerDrawState state;
        const bool selected =
            multiSelect_ ? selected_[static_cast<size_t>(i)] != 0 : i == itemIndex_;
        if (selected) {
            state.Include(odSelected);
        }
        // The focus mark follows the current item, which in a multi-select list need not be
        // selected.
        if (focused && i == itemIndex_) {
            state.Include(odFocused);
        }
        if (!Enabled()) {
            state.Include(odDisabled);
        }
        if (ownerDrawn) {
            sendDrawItem(i, rect, state);
        } else {
            drawStandardItem(i, rect, state);
        }
    }
    if (y < client.Bottom) {
        canvas_->Brush()->SetStyle(bsSolid);
        canvas_->Brush()->SetColor(Color());
        canvas_->FillRect(Rect(0, y, client.Right, client.Bottom));
    }
    if (ownerDrawn && focused && Count() == 0) {
        // The focus of an empty owner-drawn list is an item of its own (-1).
        sendDrawItem(-1, ItemRect(0), TOwnerDrawState{odFocused});
    }
}

void TCustomListBox::CMEnter(TMessage& Message) {
    // Only the current row shows the focus, so repainting that row is enough. An empty list has no
    // such row, yet an owner-drawn one shows its focus as item -1, hence the full repaint.
    invalidateItem(itemIndex_);
    if (Count() == 0) {
        Invalidate();
    }
    dispatchFrom(inherited::classRecord(), &Message);
}

void TCustomListBox::CMExit(TMessage& Message) {
    invalidateItem(itemIndex_);
    if (Count() == 0) {
        Invalidate();
    }
    dispatchFrom(inherited::classRecord(), &Message);
}

// Choosing.

void TCustomListBox::selectRange(int From, int To) {
    std::fill(selected_.begin(), selected_.end(), 0);
    for (int i = std::min(From, To); i <= std::max(From, To); ++i) {
        if (i >= 0 && i < Count()) {
            selected_[static_cast<size_t>(i)] = 1;
        }
    }
    Invalidate();
}

// Press is true for the button going down and false for moves while it is held. A plain press on 3
// sets the anchor and selects that item; moving to 6 then selects 3 to 6. Shift selects from the
// existing anchor without moving it. Ctrl, or a list without extendedSelect_, toggles on the press
// only, since toggling on moves would flip an item repeatedly. Click is left to the callers.
void TCustomListBox::chooseWithMouse(int Index, TShiftState Shift, bool Press) {
    if (Index < 0 || Index >= Count()) {
        return;
    }
    if (!multiSelect_) {
        if (Index != itemIndex_) {
            invalidateItem(itemIndex_);
            itemIndex_ = Index;
            invalidateItem(Index);
        }
        makeVisible(Index);
        return;
    }
    invalidateItem(itemIndex_);
    if (extendedSelect_ && Shift.Contains(ssShift) && anchor_ >= 0) {
        selectRange(anchor_, Index);
    } else if (!extendedSelect_ || Shift.Contains(ssCtrl)) {
        if (Press) {
            selected_[static_cast<size_t>(Index)] ^= 1;
            anchor_ = Index;
        }
    } else {
        if (Press) {
            anchor_ = Index;
        }
        selectRange(anchor_, Index);
    }
    itemIndex_ = Index;
    invalidateItem(Index);
    makeVisible(Index);
}

void TCustomListBox::chooseWithKey(Word Key, TShiftState Shift) {
    if (Count() == 0) {
        return;
    }
    // A page step is one row short of the visible rows, so that one row stays in view: 5 visible
    // rows give a step of 4.
    const int page = std::max(1, visibleItems() - 1);
    int index = itemIndex_;
    switch (Key) {
    case VK_UP:
    case VK_LEFT:
        index = index < 0 ? 0 : std::max(0, index - 1);
        break;
    case VK_DOWN:
    case VK_RIGHT:
        // With no current item the index is -1, so this goes to the first item.
        index = std::min(Count() - 1, index + 1);
        break;
    case VK_HOME:
        index = 0;
        break;
    case VK_END:
        index = Count() - 1;
        break;
    case VK_PRIOR:
        index = std::max(0, index - page);
        break;
    case VK_NEXT:
        // Having no current item counts as being on the first one: a step of 4 then leads to item
        // 4, not 3.
        index = std::min(Count() - 1, std::max(index, 0) + page);
        break;
    default:
        return;
    }
    // Shift extends from the anchor, and a plain key selects just the new item. With Ctrl, or
    // without extendedSelect_, only the current item moves and the flags stay; Space can then
    // toggle it through WM_CHAR.
    if (multiSelect_) {
        invalidateItem(itemIndex_);
        if (extendedSelect_ && Shift.Contains(ssShift)) {
            if (anchor_ < 0) {
                anchor_ = std::max(itemIndex_, 0);
            }
            selectRange(anchor_, index);
        } else if (extendedSelect_ && !Shift.Contains(ssCtrl)) {
            anchor_ = index;
            selectRange(index, index);
        }
        itemIndex_ = index;
        invalidateItem(index);
        makeVisible(index);
    } else {
        chooseWithMouse(index, {}, true);
    }
    // Raised for each navigation key, even when the index did not change, such as Up on the first
    // row. Other keys have returned earlier.
    Click();
}

// Type-ahead: the class library's incremental search over the typed prefix.

void TCustomListBox::KeyPress(char& Key) {
    TWinControl::KeyPress(Key);
    // A handler run by the inherited method can set the key to 0 to swallow it; such a key must
    // not reach the search.
    if (Key != 0) {
        findTyped(Key);
    }
}

void TCustomListBox::findTyped(char& Key) {
    const auto typed = static_cast<unsigned char>(Key);
    if ((typed < ' ' && typed != VK_BACK) || (typed == ' ' && multiSelect_)) {
        return; // Enter, Escape and Tab go on; Space toggles in a multi-select list
    }
    const auto now = std::chrono::steady_clock::now();
    // A pause of half a second starts a new prefix: "a" and "b" in quick succession look for "ab",
    // but with a longer pause for "b". A waiting lead byte is dropped as well, as its second byte
    // no longer belongs to it.
    if (now - lastTyped_ >= std::chrono::milliseconds(500)) {
        filter_.clear();
        leadByte_ = 0;
    }
    lastTyped_ = now;
    if (typed == VK_BACK) {
        leadByte_ = 0;
        if (!filter_.empty()) {
            size_t last = filter_.size() - 1;
            // Backspace takes off a whole character: if the last byte is the second of a pair,
            // erasing starts one byte earlier, so that no lone lead byte stays in the prefix.
            if (last > 0 && StrByteType(filter_, last) == mbTrailByte) {
                --last;
            }
            filter_.erase(last);
        }
    } else if (leadByte_ != 0) {
        filter_ += leadByte_;
        filter_ += Key;
        leadByte_ = 0;
    } else if (IsDBCSLeadByte(typed)) {
        leadByte_ = Key; // the character is searched once its second byte arrives
        Key = 0;
        return;
    } else {
        filter_ += Key;
    }
    if (!filter_.empty()) {
        // The search starts at -1, that is from the top each time, so the current item can match
        // again while its prefix grows. A miss leaves the selection alone, but the character stays
        // in filter_.
        const LRESULT found =
            ListBoxFindStringHook()(Handle(), LB_FINDSTRING, static_cast<WPARAM>(-1),
                                    reinterpret_cast<LPARAM>(filter_.c_str()));
        if (found != LB_ERR) {
            if (multiSelect_) {
                // In a multi-select list the item found replaces the earlier selection instead of
                // joining it.
                std::fill(selected_.begin(), selected_.end(), 0);
                SetSelected(static_cast<int>(found), true);
                Invalidate();
            }
            SetItemIndex(static_cast<int>(found));
            Click();
        }
    } else if (Count() > 0) {
        // Backspace has emptied the prefix, or found it empty, and the list returns to its first
        // item.
        SetItemIndex(0);
        Click();
    }
    // Marks the character as used; Backspace goes on to the further handling of the key.
    if (typed != VK_BACK) {
        Key = 0;
    }
}

// The list-box messages.

bool TCustomListBox::listMessage(TMessage& Message) {
    const int count = Count();
    const auto index = static_cast<int>(static_cast<intptr_t>(Message.WParam));
    const bool valid = index >= 0 && index < count;
    switch (Message.Msg) {
    case LB_GETCOUNT:
        Message.Result = count;
        return true;
    case LB_GETCURSEL:
    case LB_GETCARETINDEX:
        Message.Result = itemIndex_;
        return true;
    case LB_SETCURSEL:
        if (multiSelect_) {
            Message.Result = LB_ERR;
        } else {
            // An index of -1 clears the selection and still answers LB_ERR, so that answer alone
            // does not mean that nothing happened.
            SetItemIndex(valid ? index : -1);
            Message.Result = valid ? index : LB_ERR;
        }
        return true;
    case LB_SETCARETINDEX:
        if (valid) {
            // Moves the current item as SetItemIndex does but leaves the anchor in place, so a
            // range begun earlier can still be extended from it.
            invalidateItem(itemIndex_);
            itemIndex_ = index;
            invalidateItem(index);
            makeVisible(index);
        }
        Message.Result = valid ? LB_OKAY : LB_ERR;
        return true;
    case LB_GETTOPINDEX:
        Message.Result = topIndex_;
        return true;
    case LB_SETTOPINDEX:
        if (valid) {
            SetTopIndex(index);
        }
        Message.Result = valid ? LB_OKAY : LB_ERR;
        return true;
    case LB_GETTEXTLEN:
        Message.Result = valid ? static_cast<LRESULT>(items_->Get(index).size()) : LB_ERR;
        return true;
    case LB_GETTEXT:
        if (valid) {
            const String text = items_->Get(index);
            // Copies the closing zero too, so the caller's buffer must hold one byte more than
            // LB_GETTEXTLEN reports.
            std::memcpy(reinterpret_cast<char*>(Message.LParam), text.c_str(), text.size() + 1);
            Message.Result = static_cast<LRESULT>(text.size());
        } else {
            Message.Result = LB_ERR;
        }
        return true;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT: {
        // From the item after Start to the end, then from the top up to Start.
        const std::string_view text(reinterpret_cast<const char*>(Message.LParam));
        const int start = valid ? index : -1;
        Message.Result = LB_ERR;
        // With 5 items and a start of 3, the order is 4, 0, 1, 2, 3: the start item comes last. A
        // start out of range becomes -1 and begins at item 0. In an empty list the loop does not
        // run, so there is no division by zero.
        for (int step = 1; step <= count; ++step) {
            const int i = (start + step) % count;
            const String item = items_->Get(i);
            const bool match =
                Message.Msg == LB_FINDSTRING
                    ? item.size() >= text.size() &&
                          AnsiSameText(std::string_view(item).substr(0, text.size()), text)
                    : AnsiSameText(item, text);
            if (match) {
                Message.Result = i;
                break;
            }
        }
        return true;
    }
    case LB_GETITEMHEIGHT:
        // With equal rows the index does not matter, so only a variable list rejects a bad one.
        Message.Result = drawStyle() == lbOwnerDrawVariable && !valid ? LB_ERR : rowHeight(index);
        return true;
    case LB_GETITEMRECT: {
        // Item 0 of an empty list is let through and gets the place a first item would take.
        if (!valid && !(index == 0 && count == 0)) {
            Message.Result = LB_ERR;
            return true;
        }
        const TRect rect = ItemRect(index);
        *reinterpret_cast<TRect*>(Message.LParam) = rect;
        // Non-zero while some of it shows.
        Message.Result = rect.Top < ClientHeight() && rect.Bottom > 0 ? 1 : 0;
        return true;
    }
    case LB_ITEMFROMPOINT: {
        // The nearest item in the low word; the high word is 1 when the point lies outside
        // the client area or below the last item.
        TPoint p{static_cast<SmallInt>(LOWORD(Message.LParam)),
                 static_cast<SmallInt>(HIWORD(Message.LParam))};
        const TRect client = ClientRect();
        bool outside = p.X < 0 || p.Y < 0 || p.X >= client.Right || p.Y >= client.Bottom;
        p.X = std::clamp(p.X, 0, std::max(0, client.Right - 1));
        p.Y = std::clamp(p.Y, 0, std::max(0, client.Bottom - 1));
        int item = ItemAtPos(p, true);
        if (item < 0) {
            item = count - 1;
            outside = true;
        }
        Message.Result = MAKELPARAM(item, outside ? 1 : 0);
        return true;
    }
    case LB_GETSEL:
        Message.Result = valid ? (Selected(index) ? 1 : 0) : LB_ERR;
        return true;
    case LB_SETSEL: {
        const auto item = static_cast<int>(Message.LParam);
        if (!multiSelect_ || item < -1 || item >= count) {
            Message.Result = LB_ERR;
            return true;
        }
        // An item of -1 stands for all items; otherwise the loop runs once.
        for (int i = item < 0 ? 0 : item; i <= (item < 0 ? count - 1 : item); ++i) {
            SetSelected(i, Message.WParam != 0);
        }
        Message.Result = LB_OKAY;
        return true;
    }
    case LB_SELITEMRANGE: {
        if (!multiSelect_) {
            Message.Result = LB_ERR;
            return true;
        }
        // The two ends come as the halves of LParam in either order, and the upper one is cut to
        // the last item: 7 and 3 in a list of 5 cover items 3 and 4.
        const int first = std::min(LOWORD(Message.LParam), HIWORD(Message.LParam));
        const int last =
            std::min<int>(std::max(LOWORD(Message.LParam), HIWORD(Message.LParam)), count - 1);
        for (int i = first; i <= last; ++i) {
            SetSelected(i, Message.WParam != 0);
        }
        Message.Result = LB_OKAY;
        return true;
    }
    case LB_GETSELCOUNT:
        Message.Result = multiSelect_ ? SelCount() : LB_ERR;
        return true;
    default:
        return false;
    }
}

// Input.

void TCustomListBox::WndProc(TMessage& Message) {
    const Cardinal msg = Message.Msg;
    if ((msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK) && DragMode() == dmAutomatic &&
        !ComponentState().Contains(csDesigning) && !vcl::DragManager::active()) {
        // Automatic dragging: the press chooses as usual and then begins the drag; a press on
        // a selected item of a multi-select list drags the selection as it is.
        const auto& mouse = reinterpret_cast<TWMMouse&>(Message);
        const TShiftState shift = KeysToShiftState(static_cast<Word>(mouse.Keys));
        const bool extending = shift.Contains(ssShift) || shift.Contains(ssCtrl);
        if (multiSelect_ && (!shift.Contains(ssShift) || shift.Contains(ssCtrl))) {
            const int item = ItemAtPos(Point(mouse.XPos, mouse.YPos), true);
            if (item >= 0 && Selected(item)) {
                BeginDrag(false);
                return;
            }
        }
        // The message goes straight to Dispatch, past the inherited WndProc, so the button state
        // is recorded here.
        controlState_.Include(csLButtonDown);
        Dispatch(&Message);
        // DragMode is read again because a handler run by Dispatch may have changed it. A press
        // that extends a multiple selection does not begin a drag.
        if (DragMode() == dmAutomatic && !(multiSelect_ && extending)) {
            BeginDrag(false);
        }
        return;
    }
    TWinControl::WndProc(Message);
}

void TCustomListBox::defaultWindowProc(TMessage& Message) {
    if (listMessage(Message)) {
        return;
    }
    switch (Message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        TWinControl::defaultWindowProc(Message);
        const auto& mouse = reinterpret_cast<TWMMouse&>(Message);
        if (CanFocus() && !Focused()) {
            SetFocus();
        }
        chooseWithMouse(ItemAtPos(Point(mouse.XPos, mouse.YPos), true),
                        KeysToShiftState(static_cast<Word>(mouse.Keys)), true);
        // The capture keeps moves coming while the pointer is outside the list; tracking_ makes
        // them select until the button is released or the mode is cancelled.
        tracking_ = true;
        SetCaptureControl(this);
        if (Message.Msg == WM_LBUTTONDBLCLK) {
            DblClick();
        }
        return;
    }
    case WM_MOUSEMOVE:
        TWinControl::defaultWindowProc(Message);
        if (tracking_) {
            const auto& mouse = reinterpret_cast<TWMMouse&>(Message);
            int y = mouse.YPos;
            // Beyond the top or bottom edge each move scrolls by one row, and y is put back on the
            // edge so that the row just uncovered is chosen.
            if (y < 0 && topIndex_ > 0) {
                SetTopIndex(topIndex_ - 1);
                y = 0;
            } else if (y >= ClientHeight() && topIndex_ < lastTopIndex()) {
                SetTopIndex(topIndex_ + 1);
                y = ClientHeight() - 1;
            }
            // The x position is fixed at 0, so a pointer that strays sideways still picks the row
            // at its height.
            int index =
                ItemAtPos(Point(0, std::clamp(y, 0, std::max(0, ClientHeight() - 1))), true);
            if (index < 0) {
                // Below the last row the last item is taken. In an empty list this gives -1, which
                // chooseWithMouse ignores.
                index = Count() - 1;
            }
            chooseWithMouse(index, KeysToShiftState(static_cast<Word>(mouse.Keys)), false);
        }
        return;
    case WM_LBUTTONUP:
        TWinControl::defaultWindowProc(Message);
        if (tracking_) {
            tracking_ = false;
            // The capture may have passed to another control meanwhile and is given up only if it
            // is still this list's.
            if (GetCaptureControl() == this) {
                SetCaptureControl(nullptr);
            }
            // One Click for the whole press and drag, once the selection is final.
            if (Count() > 0) {
                Click();
            }
        }
        return;
    case WM_CANCELMODE:
        tracking_ = false;
        break;
    case WM_KEYDOWN: {
        const auto& key = reinterpret_cast<TWMKey&>(Message);
        chooseWithKey(key.CharCode, KeyDataToShiftState(key.KeyData));
        return;
    }
    case WM_CHAR: {
        const auto& key = reinterpret_cast<TWMKey&>(Message);
        // Space reaches this point in a multi-select list because findTyped leaves it alone there;
        // it toggles the current item and keeps the other flags.
        if (key.CharCode == ' ' && multiSelect_ && itemIndex_ >= 0) {
            selected_[static_cast<size_t>(itemIndex_)] ^= 1;
            invalidateItem(itemIndex_);
            Click();
        }
        return;
    }
    case WM_MOUSEWHEEL: {
        const auto& wheel = reinterpret_cast<TWMMouseWheel&>(Message);
        SetTopIndex(topIndex_ + vcl::detail::wheelScrollRows(wheel));
        Message.Result = 1;
        return;
    }
    case WM_VSCROLL: {
        const auto& scroll = reinterpret_cast<TWMScroll&>(Message);
        // The request is worked out in rows: 1 for a line, the visible rows for a page,
        // lastTopIndex() as the limit. Without a target the list stays where it is.
        if (const auto target = vcl::detail::scrollRequestTarget(
                scroll, {topIndex_, 1, visibleItems(), lastTopIndex()})) {
            SetTopIndex(*target);
        }
        return;
    }
    default:
        break;
    }
    TWinControl::defaultWindowProc(Message);
}
