#pragma once

#include "vcl/core/Persistent.h"

#include <vector>

class TCollection;

/** One item of a collection (a status bar panel, a list view column). */
class TCollectionItem : public TPersistent {
    VCL_CLASS(TCollectionItem, TPersistent)
public:
    explicit TCollectionItem(TCollection* Collection);
    /** Leaves its collection. */
    ~TCollectionItem() override;

    TCollection* Collection() const { return collection_; }
    /** Moves the item to another collection (or none). */
    void SetCollection(TCollection* Value);
    int Index() const;
    void SetIndex(int Value);
    /** A number unique within the collection, kept when items move. */
    int ID() const { return id_; }
    virtual String DisplayName() const;
    String GetNamePath() const override;

protected:
    /** Tells the collection the item changed (AllItems: all of them need updating). */
    void Changed(bool AllItems);

private:
    friend class TCollection;
    TCollection* collection_ = nullptr;
    int id_ = 0;
};

enum TCollectionNotification { cnAdded, cnExtracting, cnDeleting };

/**
 * An owned, ordered list of items of one item class; Add makes a new item of ItemClass
 * (which may be a class made at run time). Index errors raise EListError.
 */
class TCollection : public TPersistent {
    VCL_CLASS(TCollection, TPersistent)
public:
    explicit TCollection(TClass ItemClass);
    ~TCollection() override;

    TCollectionItem* Add();
    TCollectionItem* Insert(int Index);
    void Delete(int Index);
    void Clear();
    int Count() const { return static_cast<int>(items_.size()); }
    TCollectionItem* Items(int Index) const;
    TCollectionItem* FindItemID(int ID) const;
    TClass ItemClass() const { return itemClass_; }
    /** Copies the items of another collection (through each item's Assign). */
    void Assign(TPersistent* Source) override;

    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return updateCount_; }

protected:
    /** Item changed (nil: all items); runs outside BeginUpdate brackets. */
    virtual void Update(TCollectionItem* Item);
    virtual void Notify(TCollectionItem* Item, TCollectionNotification Action);
    void Changed();

private:
    friend class TCollectionItem;
    void insertItem(TCollectionItem* Item);
    void removeItem(TCollectionItem* Item);

    TClass itemClass_;
    std::vector<TCollectionItem*> items_;
    int nextId_ = 0;
    int updateCount_ = 0;
};
