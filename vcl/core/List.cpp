/*
 * Keeps an ordered array of untyped pointers, indexed from 0, and reports bad indexes and sizes by
 * raising EListError through Error. Items that enter or leave are passed to Notify, whose body
 * here is empty; null entries added or deleted are not reported. Clear and a shrinking SetCount
 * remove items through Delete, so these are reported as well. Exchange, Move, Pack and Sort report
 * nothing.
 */
#include "vcl/core/List.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/core/Format.h"

#include <algorithm>

VCL_PUBLISH(TList, "Classes") {}

namespace {

// Not stable, and kept so: equal items end where projects and callers expect them.
void quickSort(std::vector<void*>& list, int l, int r, TListSortCompare compare) {
    int i;
    do {
        i = l;
        int j = r;
        // The pivot pointer is copied out, so later swaps cannot change it. For 3, 1, 2 it is 1:
        // the first pass gives 1, 3, 2 and the next, over the last two, gives 1, 2, 3. Compare
        // must be consistent, since the scans rely on it to stop inside the range.
        void* p = list[static_cast<size_t>((l + r) >> 1)];
        do {
            while (compare(list[static_cast<size_t>(i)], p) < 0) {
                ++i;
            }
            while (compare(list[static_cast<size_t>(j)], p) > 0) {
                --j;
            }
            if (i <= j) {
                std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
                ++i;
                --j;
            }
        } while (i <= j);
        if (l < j) {
            quickSort(list, l, j, compare);
        }
        // Only the left part recurses; the right part is handled by going round again.
        l = i;
    } while (i < r);
}

} // namespace

TList::~TList() {
    // Derived parts are already destroyed here, so the Notify reached through Clear is TList's
    // own.
    Clear();
}

void TList::Error(const char* Msg, int Data) {
    throw EListError(Format(Msg, {Data}));
}

int TList::Add(void* Item) {
    items_.push_back(Item);
    if (Item != nullptr) {
        Notify(Item, lnAdded);
    }
    return Count() - 1;
}

void TList::Insert(int Index, void* Item) {
    if (Index < 0 || Index > Count()) {
        Error(SListIndexError, Index);
    }
    items_.insert(items_.begin() + Index, Item);
    if (Item != nullptr) {
        Notify(Item, lnAdded);
    }
}

void TList::Delete(int Index) {
    if (Index < 0 || Index >= Count()) {
        Error(SListIndexError, Index);
    }
    void* item = items_[static_cast<size_t>(Index)];
    // The item is out of the list before Notify hears of it.
    items_.erase(items_.begin() + Index);
    if (item != nullptr) {
        Notify(item, lnDeleted);
    }
}

int TList::Remove(void* Item) {
    const int index = IndexOf(Item);
    if (index >= 0) {
        Delete(index);
    }
    return index;
}

void* TList::Extract(void* Item) {
    const int index = IndexOf(Item);
    if (index < 0) {
        return nullptr;
    }
    items_.erase(items_.begin() + index);
    Notify(Item, lnExtracted);
    return Item;
}

int TList::IndexOf(void* Item) const {
    const auto at = std::find(items_.begin(), items_.end(), Item);
    return at == items_.end() ? -1 : static_cast<int>(at - items_.begin());
}

void TList::Clear() {
    SetCount(0);
    items_.shrink_to_fit();
}

void TList::Exchange(int Index1, int Index2) {
    if (Index1 < 0 || Index1 >= Count()) {
        Error(SListIndexError, Index1);
    }
    if (Index2 < 0 || Index2 >= Count()) {
        Error(SListIndexError, Index2);
    }
    std::swap(items_[static_cast<size_t>(Index1)], items_[static_cast<size_t>(Index2)]);
}

void TList::Move(int CurIndex, int NewIndex) {
    if (CurIndex == NewIndex) {
        return;
    }
    if (NewIndex < 0 || NewIndex >= Count()) {
        Error(SListIndexError, NewIndex);
    }
    void* item = Items(CurIndex);
    // NewIndex is the position after removal: moving 0 to 2 in A B C D leaves B C D, then gives B
    // C A D.
    items_.erase(items_.begin() + CurIndex);
    items_.insert(items_.begin() + NewIndex, item);
}

void TList::Pack() {
    items_.erase(std::remove(items_.begin(), items_.end(), nullptr), items_.end());
}

void TList::Sort(TListSortCompare Compare) {
    if (Count() > 1) {
        quickSort(items_, 0, Count() - 1, Compare);
    }
}

void TList::SetCount(int NewCount) {
    if (NewCount < 0) {
        Error(SListCountError, NewCount);
    }
    if (NewCount > Count()) {
        items_.resize(static_cast<size_t>(NewCount), nullptr);
        return;
    }
    // Going from the end keeps the remaining indexes valid and shifts no other items.
    for (int i = Count() - 1; i >= NewCount; --i) {
        Delete(i);
    }
}

void TList::SetCapacity(int NewCapacity) {
    if (NewCapacity < Count()) {
        Error(SListCapacityError, NewCapacity);
    }
    // Reserving never shrinks the storage, so a value below the present capacity has no effect.
    items_.reserve(static_cast<size_t>(NewCapacity));
}

void* TList::Items(int Index) const {
    if (Index < 0 || Index >= Count()) {
        Error(SListIndexError, Index);
    }
    return items_[static_cast<size_t>(Index)];
}

void TList::SetItems(int Index, void* Item) {
    if (Index < 0 || Index >= Count()) {
        Error(SListIndexError, Index);
    }
    void* old = items_[static_cast<size_t>(Index)];
    // Storing the same pointer again must not report it as deleted and added.
    if (old == Item) {
        return;
    }
    items_[static_cast<size_t>(Index)] = Item;
    if (old != nullptr) {
        Notify(old, lnDeleted);
    }
    if (Item != nullptr) {
        Notify(Item, lnAdded);
    }
}

void TList::Notify(void*, TListNotification) {}
