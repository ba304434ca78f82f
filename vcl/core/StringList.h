#pragma once

#include "vcl/core/MethodPointer.h"
#include "vcl/core/Strings.h"

#include <vector>

class TStringList;

using TStringListSortCompare = int (*)(TStringList* List, int Index1, int Index2);
enum TDuplicates { dupIgnore, dupAccept, dupError };

/**
 * The class library's string list. A Sorted list keeps its strings in CompareStrings
 * order (ignoring case unless CaseSensitive) and adds by binary search, handling equal
 * strings by Duplicates (dupError: EStringListError "String list does not allow
 * duplicates"); Insert and Put raise "Operation not allowed on sorted string list" on it.
 * OnChanging and OnChange run around every change, or once around a BeginUpdate /
 * EndUpdate bracket. The objects are not owned.
 */
class TStringList : public TStrings {
    VCL_CLASS(TStringList, TStrings)
public:
    TStringList() = default;
    ~TStringList() override;

    int Count() const override { return static_cast<int>(items_.size()); }
    String Get(int Index) const override;
    void Put(int Index, const String& S) override;
    TObject* GetObject(int Index) const override;
    void PutObject(int Index, TObject* AObject) override;
    void Insert(int Index, const String& S) override;
    void Delete(int Index) override;
    void Clear() override;
    void Exchange(int Index1, int Index2) override;
    int IndexOf(std::string_view S) const override;
    int Add(const String& S) override;
    int AddObject(const String& S, TObject* AObject) override;

    /** Binary search of a sorted list: true when found; Index is where S is or would go. */
    virtual bool Find(std::string_view S, int& Index) const;
    virtual void Sort();
    /** Sorts with the comparison (a quicksort, not stable); nothing on a Sorted list. */
    virtual void CustomSort(TStringListSortCompare Compare);

    bool Sorted() const { return sorted_; }
    void SetSorted(bool Value);
    TDuplicates Duplicates() const { return duplicates_; }
    void SetDuplicates(TDuplicates Value) { duplicates_ = Value; }
    bool CaseSensitive() const { return caseSensitive_; }
    void SetCaseSensitive(bool Value);

    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;

protected:
    virtual void Changed();
    virtual void Changing();
    void SetUpdateState(bool Updating) override;
    int CompareStrings(std::string_view S1, std::string_view S2) const override;
    void InsertItem(int Index, const String& S, TObject* AObject);

private:
    struct Item {
        String text;
        TObject* object = nullptr;
    };
    void checkIndex(int Index) const;
    static int compareByStrings(TStringList* list, int index1, int index2);
    void quickSort(int l, int r, TStringListSortCompare compare);

    std::vector<Item> items_;
    bool sorted_ = false;
    bool caseSensitive_ = false;
    TDuplicates duplicates_ = dupIgnore;
};
