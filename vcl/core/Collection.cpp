/*
 * Implements an ordered list that owns its items, with membership changed from the item's side.
 * SetCollection is the way in and out: an item's constructor and destructor both go through it,
 * and it calls insertItem and removeItem, which keep the list, the back pointer and the id in
 * step. Changes lead to Update only while the update counter is zero, so a batch inside
 * BeginUpdate and EndUpdate gives a single notice when the outermost bracket closes.
 */
#include "vcl/core/Collection.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/core/Format.h"

#include <algorithm>

VCL_PUBLISH(TCollectionItem, "Classes") {}
VCL_PUBLISH(TCollection, "Classes") {}

TCollectionItem::TCollectionItem(TCollection* Collection) {
    SetCollection(Collection);
}

TCollectionItem::~TCollectionItem() {
    SetCollection(nullptr);
}

void TCollectionItem::SetCollection(TCollection* Value) {
    if (collection_ == Value) {
        return;
    }
    // Leaving comes first, so the item is not listed in two collections at once.
    if (collection_ != nullptr) {
        collection_->removeItem(this);
    }
    if (Value != nullptr) {
        Value->insertItem(this);
    }
}

int TCollectionItem::Index() const {
    if (collection_ == nullptr) {
        return -1;
    }
    const auto& items = collection_->items_;
    return static_cast<int>(std::find(items.begin(), items.end(), this) - items.begin());
}

void TCollectionItem::SetIndex(int Value) {
    const int current = Index();
    if (current < 0 || current == Value) {
        return;
    }
    auto& items = collection_->items_;
    if (Value < 0 || Value >= static_cast<int>(items.size())) {
        throw EListError(Format(SListIndexError, {Value}));
    }
    // Value is the final position, counted after the removal: moving A to 2 in A, B, C, D gives B,
    // C, D and then B, C, A, D.
    items.erase(items.begin() + current);
    items.insert(items.begin() + Value, this);
    Changed(true);
}

String TCollectionItem::DisplayName() const {
    return ClassName();
}

String TCollectionItem::GetNamePath() const {
    return Format("%s[%d]", {collection_ ? collection_->GetNamePath() : String(), Index()});
}

void TCollectionItem::Changed(bool AllItems) {
    if (collection_ != nullptr && collection_->updateCount_ == 0) {
        collection_->Update(AllItems ? nullptr : this);
    }
}

TCollection::TCollection(TClass ItemClass) : itemClass_(ItemClass) {}

TCollection::~TCollection() {
    updateCount_ = 1; // no update notices while the items go
    // Clear's own bracket takes the counter from 1 to 2 and back to 1, so it does not reach zero
    // and Update stays silent.
    Clear();
}

void TCollection::insertItem(TCollectionItem* Item) {
    items_.push_back(Item);
    Item->collection_ = this;
    // Ids only count up and are not reused after a removal; an item that moves to another
    // collection gets a new id there.
    Item->id_ = nextId_++;
    Notify(Item, cnAdded);
    Changed();
}

void TCollection::removeItem(TCollectionItem* Item) {
    // Sent while the item is still listed, so a handler can still read its Index and Collection.
    Notify(Item, cnExtracting);
    items_.erase(std::remove(items_.begin(), items_.end(), Item), items_.end());
    Item->collection_ = nullptr;
    Changed();
}

TCollectionItem* TCollection::Add() {
    return as<TCollectionItem>(itemClass_->CreateItem(this));
}

TCollectionItem* TCollection::Insert(int Index) {
    TCollectionItem* item = Add();
    // The new item joins at the end and is then moved: Insert(1) on three items adds at 3 and
    // shifts it to 1.
    item->SetIndex(Index);
    return item;
}

void TCollection::Delete(int Index) {
    TCollectionItem* item = Items(Index);
    // The item's destructor then sends cnExtracting through removeItem, so a handler sees both.
    // Clear sends cnExtracting alone.
    Notify(item, cnDeleting);
    delete item;
}

void TCollection::Clear() {
    if (items_.empty()) {
        return;
    }
    BeginUpdate();
    while (!items_.empty()) {
        // The item's destructor takes it out of items_, which is what ends this loop.
        delete items_.back();
    }
    EndUpdate();
}

TCollectionItem* TCollection::Items(int Index) const {
    if (Index < 0 || Index >= Count()) {
        throw EListError(Format(SListIndexError, {Index}));
    }
    return items_[static_cast<size_t>(Index)];
}

TCollectionItem* TCollection::FindItemID(int ID) const {
    for (TCollectionItem* item : items_) {
        if (item->id_ == ID) {
            return item;
        }
    }
    return nullptr;
}

void TCollection::Assign(TPersistent* Source) {
    if (auto* other = dynamic_cast<TCollection*>(Source)) {
        BeginUpdate();
        try {
            Clear();
            for (TCollectionItem* item : other->items_) {
                Add()->Assign(item);
            }
        } catch (...) {
            // The bracket must be closed on failure too, or the counter would stay raised and
            // later changes would give no notice.
            EndUpdate();
            throw;
        }
        EndUpdate();
        return;
    }
    TPersistent::Assign(Source);
}

void TCollection::BeginUpdate() {
    ++updateCount_;
}

void TCollection::EndUpdate() {
    --updateCount_;
    Changed();
}

void TCollection::Changed() {
    if (updateCount_ == 0) {
        Update(nullptr);
    }
}

void TCollection::Update(TCollectionItem*) {}

void TCollection::Notify(TCollectionItem*, TCollectionNotification) {}
