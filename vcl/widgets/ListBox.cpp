#include "vcl/widgets/ListBox.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/core/StringRoutines.h"
#include "vcl/widgets/Form.h"
#include "vcl/widgets/Screen.h"
#include "vcl/widgets/ScrollRequest.h"
#include "vcl/widgets/VirtualKeys.h"

#include <algorithm>

// TListBoxStrings

VCL_PUBLISH(TListBoxStrings, "StdCtrls") {}

void TListBoxStrings::Insert(int Index, const String& S) {
    TStringList::Insert(Index, S);
    if (listBox_ != nullptr) {
        listBox_->itemsInserted(Index);
    }
}

int TListBoxStrings::AddObject(const String& S, TObject* AObject) {
    const int before = Count();
    const int index = TStringList::AddObject(S, AObject);
    if (listBox_ != nullptr && Count() != before) {
        listBox_->itemsInserted(index);
    }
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
    if (listBox_ != nullptr && UpdateCount() == 0) {
        listBox_->itemsChanged();
    }
}

// TCustomListBox

VCL_PUBLISH(TCustomListBox, "StdCtrls") {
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

TRect TCustomListBox::BorderInsets() const {
    if (borderStyle_ != bsSingle) {
        return TRect{};
    }
    const int edge = Ctl3D() ? 2 : 1;
    return TRect{edge, edge, edge, edge};
}

int TCustomListBox::ItemHeight() const {
    if (style_ != lbStandard) {
        return itemHeight_;
    }
    canvas_->Font()->Assign(Font());
    return std::max(1, canvas_->TextHeight("0"));
}

void TCustomListBox::SetItemHeight(int Value) {
    if (Value > 0 && Value != itemHeight_) {
        itemHeight_ = Value;
        updateScrollBar();
        Invalidate();
    }
}

void TCustomListBox::SetStyle(TListBoxStyle Value) {
    style_ = Value;
    updateScrollBar();
    Invalidate();
}

void TCustomListBox::SetMultiSelect(bool Value) {
    multiSelect_ = Value;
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

int TCustomListBox::visibleItems() const {
    return std::max(1, ClientHeight() / ItemHeight());
}

int TCustomListBox::lastTopIndex() const {
    return std::max(0, Count() - visibleItems());
}

void TCustomListBox::updateScrollBar() {
    TScrollInfo info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = std::max(0, Count() - 1);
    info.nPage = static_cast<Cardinal>(visibleItems());
    if (Count() <= visibleItems()) {
        info.nMax = 0;
        info.nPage = 1;
    }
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
    updateScrollBar();
}

void TCustomListBox::SetItemIndex(int Value) {
    if (Value < -1 || Value >= Count()) {
        Value = -1;
    }
    if (Value == itemIndex_) {
        return;
    }
    invalidateItem(itemIndex_);
    itemIndex_ = Value;
    anchor_ = Value;
    if (multiSelect_ && Value >= 0) {
        invalidateItem(Value);
    } else {
        invalidateItem(Value);
    }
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
    } else if (Index >= topIndex_ + visibleItems()) {
        SetTopIndex(Index - visibleItems() + 1);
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
        return -1;
    }
    return static_cast<int>(std::count(selected_.begin(), selected_.end(), 1));
}

TRect TCustomListBox::ItemRect(int Index) const {
    const int count = Count();
    const int height = ItemHeight();
    if (Index == 0 || (Index >= 0 && Index <= count)) {
        const int top = (Index - topIndex_) * height;
        return Rect(0, top, ClientWidth(), top + height);
    }
    return TRect{};
}

int TCustomListBox::ItemAtPos(const TPoint& Pos, bool Existing) const {
    const TRect client = ClientRect();
    if (Pos.X >= client.Left && Pos.Y >= client.Top && Pos.X < client.Right &&
        Pos.Y < client.Bottom) {
        const int height = ItemHeight();
        for (int i = topIndex_; i < Count(); ++i) {
            const int top = (i - topIndex_) * height;
            if (Pos.Y >= top && Pos.Y < top + height) {
                return i;
            }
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
    if (itemIndex_ >= Index && itemIndex_ >= 0) {
        ++itemIndex_;
    }
}

void TCustomListBox::itemsDeleted(int Index) {
    if (multiSelect_ && static_cast<size_t>(Index) < selected_.size()) {
        selected_.erase(selected_.begin() + Index);
    }
    if (itemIndex_ == Index) {
        itemIndex_ = -1;
    } else if (itemIndex_ > Index) {
        --itemIndex_;
    }
}

void TCustomListBox::itemsCleared() {
    selected_.clear();
    itemIndex_ = -1;
    anchor_ = -1;
    topIndex_ = 0;
}

void TCustomListBox::itemsExchanged(int Index1, int Index2) {
    if (multiSelect_) {
        std::swap(selected_[static_cast<size_t>(Index1)], selected_[static_cast<size_t>(Index2)]);
    }
}

void TCustomListBox::itemsChanged() {
    if (multiSelect_ && selected_.size() != static_cast<size_t>(Count())) {
        selected_.resize(static_cast<size_t>(Count()), 0);
    }
    updateScrollBar();
    Invalidate();
}

// Painting.

void TCustomListBox::DrawItem(int Index, TRect Rect, TOwnerDrawState State) {
    if (OnDrawItem && style_ != lbStandard) {
        OnDrawItem(this, Index, Rect, State);
        return;
    }
    canvas_->FillRect(Rect);
    if (Index < Count()) {
        canvas_->TextOut(Rect.Left + 2, Rect.Top, items_->Get(Index));
    }
}

void TCustomListBox::PaintWindow() {
    const TRect client = ClientRect();
    const int height = ItemHeight();
    const bool focused = Focused();
    int y = 0;
    for (int i = topIndex_; i < Count() && y < client.Bottom; ++i, y += height) {
        const TRect rect = ItemRect(i);
        TOwnerDrawState state;
        const bool selected =
            multiSelect_ ? selected_[static_cast<size_t>(i)] != 0 : i == itemIndex_;
        if (selected) {
            state.Include(odSelected);
        }
        if (focused && i == itemIndex_) {
            state.Include(odFocused);
        }
        if (!Enabled()) {
            state.Include(odDisabled);
        }
        canvas_->Font()->Assign(Font());
        canvas_->Brush()->SetStyle(bsSolid);
        canvas_->Brush()->SetColor(Color());
        if (selected) {
            canvas_->Brush()->SetColor(clHighlight);
            canvas_->Font()->SetColor(clHighlightText);
        }
        DrawItem(i, rect, state);
        if (state.Contains(odFocused)) {
            canvas_->DrawFocusRect(rect);
        }
    }
    if (y < client.Bottom) {
        canvas_->Brush()->SetStyle(bsSolid);
        canvas_->Brush()->SetColor(Color());
        canvas_->FillRect(Rect(0, y, client.Right, client.Bottom));
    }
}

void TCustomListBox::CMEnter(TMessage& Message) {
    invalidateItem(itemIndex_);
    dispatchFrom(inherited::classRecord(), &Message);
}

void TCustomListBox::CMExit(TMessage& Message) {
    invalidateItem(itemIndex_);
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
    const int page = std::max(1, visibleItems() - 1);
    int index = itemIndex_;
    switch (Key) {
    case VK_UP:
    case VK_LEFT:
        index = index < 0 ? 0 : std::max(0, index - 1);
        break;
    case VK_DOWN:
    case VK_RIGHT:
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
        index = std::min(Count() - 1, std::max(index, 0) + page);
        break;
    default:
        return;
    }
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
    Click();
}

void TCustomListBox::defaultWindowProc(TMessage& Message) {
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
            const int height = ItemHeight();
            int y = mouse.YPos;
            if (y < 0 && topIndex_ > 0) {
                SetTopIndex(topIndex_ - 1);
                y = 0;
            } else if (y >= ClientHeight() && topIndex_ < lastTopIndex()) {
                SetTopIndex(topIndex_ + 1);
                y = ClientHeight() - 1;
            }
            const int index = std::clamp(topIndex_ + std::max(y, 0) / height, 0, Count() - 1);
            chooseWithMouse(index, KeysToShiftState(static_cast<Word>(mouse.Keys)), false);
        }
        return;
    case WM_LBUTTONUP:
        TWinControl::defaultWindowProc(Message);
        if (tracking_) {
            tracking_ = false;
            if (GetCaptureControl() == this) {
                SetCaptureControl(nullptr);
            }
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
        if (key.CharCode == ' ' && multiSelect_ && itemIndex_ >= 0) {
            selected_[static_cast<size_t>(itemIndex_)] ^= 1;
            invalidateItem(itemIndex_);
            Click();
            return;
        }
        if (key.CharCode > ' ' && Count() > 0) {
            // The next item that starts with the typed character, going round.
            const String prefix(1, static_cast<char>(key.CharCode));
            for (int step = 1; step <= Count(); ++step) {
                const int i = (std::max(itemIndex_, -1) + step) % Count();
                const String item = items_->Get(i);
                if (!item.empty() && SameText(item.substr(0, 1), prefix)) {
                    chooseWithMouse(i, {}, true);
                    Click();
                    break;
                }
            }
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
