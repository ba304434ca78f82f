#pragma once

#include "vcl/core/List.h"

/**
 * A list of objects that deletes the objects it owns (OwnsObjects, true by default) when
 * they are deleted from it, replaced, or the list is cleared or deleted.
 */
class TObjectList : public TList {
    VCL_CLASS(TObjectList, TList)
public:
    TObjectList() = default;
    explicit TObjectList(bool AOwnsObjects) : ownsObjects_(AOwnsObjects) {}
    ~TObjectList() override;

    int Add(TObject* AObject) { return TList::Add(AObject); }
    void Insert(int Index, TObject* AObject) { TList::Insert(Index, AObject); }
    int Remove(TObject* AObject) { return TList::Remove(AObject); }
    TObject* Extract(TObject* Item) { return static_cast<TObject*>(TList::Extract(Item)); }
    int IndexOf(TObject* AObject) const { return TList::IndexOf(AObject); }
    TObject* First() const { return static_cast<TObject*>(TList::First()); }
    TObject* Last() const { return static_cast<TObject*>(TList::Last()); }
    TObject* Items(int Index) const { return static_cast<TObject*>(TList::Items(Index)); }
    void SetItems(int Index, TObject* AObject) { TList::SetItems(Index, AObject); }

    bool OwnsObjects() const { return ownsObjects_; }
    void SetOwnsObjects(bool Value) { ownsObjects_ = Value; }

protected:
    void Notify(void* Ptr, TListNotification Action) override;

private:
    bool ownsObjects_ = true;
};
