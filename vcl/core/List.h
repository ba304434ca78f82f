#pragma once

#include "vcl/core/Object.h"

#include <vector>

using TListSortCompare = int (*)(void* Item1, void* Item2);
enum TListNotification { lnAdded, lnExtracted, lnDeleted };

/**
 * A list of pointers. An index outside the list raises EListError "List index out of
 * bounds (<index>)". Sort is a quicksort, not stable: items that compare equal end where
 * projects and callers expect them.
 */
class TList : public TObject {
    VCL_CLASS(TList, TObject)
public:
    TList() = default;
    ~TList() override;

    int Add(void* Item);
    void Insert(int Index, void* Item);
    void Delete(int Index);
    /** Deletes the first occurrence; its former index, or -1. */
    int Remove(void* Item);
    /** Takes the item out without deleting it (the list is told lnExtracted); nil if absent. */
    void* Extract(void* Item);
    int IndexOf(void* Item) const;
    void Clear();
    void Exchange(int Index1, int Index2);
    void Move(int CurIndex, int NewIndex);
    /** Removes the nil items. */
    void Pack();
    void Sort(TListSortCompare Compare);

    void* First() const { return Items(0); }
    void* Last() const { return Items(Count() - 1); }
    int Count() const { return static_cast<int>(items_.size()); }
    /** Grows with nil items or shrinks (deleting the items past the new end, last first). */
    void SetCount(int NewCount);
    int Capacity() const { return static_cast<int>(items_.capacity()); }
    void SetCapacity(int NewCapacity);
    void* Items(int Index) const;
    void SetItems(int Index, void* Item);

protected:
    virtual void Notify(void* Ptr, TListNotification Action);
    [[noreturn]] static void Error(const char* Msg, int Data);

private:
    std::vector<void*> items_;
};
