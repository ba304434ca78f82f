/*
 * Holds strings with their objects in one vector and reports edits through two events. An edit
 * runs Changing, then alters the vector, then runs Changed; inside a BeginUpdate bracket both stay
 * silent, and SetUpdateState fires them at its two ends. On a sorted list AddObject takes the
 * position from Find, so the stored order and CompareStrings must agree whenever the sorted flag
 * is set. Index checks come before Changing, so a bad index raises without any notice.
 */
#include "vcl/core/StringList.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/core/StringRoutines.h"

VCL_PUBLISH(TStringList, "Classes") {}

TStringList::~TStringList() {
    OnChange = nullptr;
    OnChanging = nullptr;
}

void TStringList::checkIndex(int Index) const {
    if (Index < 0 || Index >= Count()) {
        Error(SListIndexError, Index);
    }
}

void TStringList::Changed() {
    if (UpdateCount() == 0 && OnChange) {
        OnChange(this);
    }
}

void TStringList::Changing() {
    if (UpdateCount() == 0 && OnChanging) {
        OnChanging(this);
    }
}

// BeginUpdate calls this before raising the count and EndUpdate after lowering it, so the count is
// 0 both times and the events get through.
void TStringList::SetUpdateState(bool Updating) {
    if (Updating) {
        Changing();
    } else {
        Changed();
    }
}

String TStringList::Get(int Index) const {
    checkIndex(Index);
    return items_[static_cast<size_t>(Index)].text;
}

void TStringList::Put(int Index, const String& S) {
    if (sorted_) {
        throw EStringListError(SSortedListError);
    }
    checkIndex(Index);
    Changing();
    items_[static_cast<size_t>(Index)].text = S;
    Changed();
}

TObject* TStringList::GetObject(int Index) const {
    checkIndex(Index);
    return items_[static_cast<size_t>(Index)].object;
}

void TStringList::PutObject(int Index, TObject* AObject) {
    checkIndex(Index);
    Changing();
    items_[static_cast<size_t>(Index)].object = AObject;
    Changed();
}

void TStringList::Insert(int Index, const String& S) {
    if (sorted_) {
        throw EStringListError(SSortedListError);
    }
    // Index equal to Count is allowed and appends.
    if (Index < 0 || Index > Count()) {
        Error(SListIndexError, Index);
    }
    InsertItem(Index, S, nullptr);
}

// Does no range check: Insert has tested Index, and AddObject passes a position from Count or
// Find. AddObject comes here directly because Insert refuses sorted lists.
void TStringList::InsertItem(int Index, const String& S, TObject* AObject) {
    Changing();
    items_.insert(items_.begin() + Index, Item{S, AObject});
    Changed();
}

void TStringList::Delete(int Index) {
    checkIndex(Index);
    Changing();
    items_.erase(items_.begin() + Index);
    Changed();
}

void TStringList::Clear() {
    // Clearing an empty list raises no events.
    if (!items_.empty()) {
        Changing();
        items_.clear();
        items_.shrink_to_fit();
        Changed();
    }
}

void TStringList::Exchange(int Index1, int Index2) {
    checkIndex(Index1);
    checkIndex(Index2);
    Changing();
    std::swap(items_[static_cast<size_t>(Index1)], items_[static_cast<size_t>(Index2)]);
    Changed();
}

// The inherited IndexOf and IndexOfName call this too, so CaseSensitive also changes what they
// match.
int TStringList::CompareStrings(std::string_view S1, std::string_view S2) const {
    return caseSensitive_ ? AnsiCompareStr(S1, S2) : AnsiCompareText(S1, S2);
}

// Needs the items in CompareStrings order. With dupAccept a match does not stop the search, which
// goes on leftwards to the first equal string: for "b" in b, b, c the middle index 1 matches, then
// 0, giving Index 0. Otherwise l = i ends the loop at once with Index 1. An empty list gives false
// and Index 0.
bool TStringList::Find(std::string_view S, int& Index) const {
    bool found = false;
    int l = 0;
    int h = Count() - 1;
    while (l <= h) {
        const int i = (l + h) >> 1;
        const int c = CompareStrings(items_[static_cast<size_t>(i)].text, S);
        if (c < 0) {
            l = i + 1;
        } else {
            h = i - 1;
            if (c == 0) {
                found = true;
                if (duplicates_ != dupAccept) {
                    l = i;
                }
            }
        }
    }
    Index = l;
    return found;
}

int TStringList::IndexOf(std::string_view S) const {
    if (!sorted_) {
        return TStrings::IndexOf(S);
    }
    int index;
    // After a miss index holds the insertion point, so it is replaced by -1.
    return Find(S, index) ? index : -1;
}

int TStringList::Add(const String& S) {
    return AddObject(S, nullptr);
}

int TStringList::AddObject(const String& S, TObject* AObject) {
    int index;
    if (!sorted_) {
        index = Count();
    } else if (Find(S, index)) {
        switch (duplicates_) {
        case dupIgnore:
            // The entry already there keeps its own object; AObject is dropped.
            return index;
        case dupError:
            throw EStringListError(SDuplicateString);
        case dupAccept:
            break;
        }
    }
    InsertItem(index, S, AObject);
    return index;
}

void TStringList::quickSort(int l, int r, TStringListSortCompare compare) {
    // Not stable, and kept so: equal strings end where projects and callers expect them.
    int i;
    do {
        i = l;
        int j = r;
        int p = (l + r) >> 1;
        do {
            while (compare(this, i, p) < 0) {
                ++i;
            }
            while (compare(this, j, p) > 0) {
                --j;
            }
            if (i <= j) {
                std::swap(items_[static_cast<size_t>(i)], items_[static_cast<size_t>(j)]);
                // The pivot is known by its index, since compare takes indexes, so p must follow
                // the pivot when a swap moves it.
                if (p == i) {
                    p = j;
                } else if (p == j) {
                    p = i;
                }
                ++i;
                --j;
            }
        } while (i <= j);
        // Recurses into the left part only; the outer loop goes on with the right part.
        if (l < j) {
            quickSort(l, j, compare);
        }
        l = i;
    } while (i < r);
}

int TStringList::compareByStrings(TStringList* list, int index1, int index2) {
    return list->CompareStrings(list->items_[static_cast<size_t>(index1)].text,
                                list->items_[static_cast<size_t>(index2)].text);
}

void TStringList::Sort() {
    CustomSort(&compareByStrings);
}

void TStringList::CustomSort(TStringListSortCompare Compare) {
    if (!sorted_ && Count() > 1) {
        Changing();
        quickSort(0, Count() - 1, Compare);
        Changed();
    }
}

void TStringList::SetSorted(bool Value) {
    if (sorted_ != Value) {
        if (Value) {
            Sort();
        }
        // Set after sorting, because CustomSort does nothing once sorted_ is true. Equal strings
        // already in the list stay, whatever Duplicates says.
        sorted_ = Value;
    }
}

void TStringList::SetCaseSensitive(bool Value) {
    if (caseSensitive_ != Value) {
        caseSensitive_ = Value;
        if (sorted_) {
            // The old order may not fit the new comparison, and Sort works only while the flag is
            // off.
            sorted_ = false;
            Sort();
            sorted_ = true;
        }
    }
}
