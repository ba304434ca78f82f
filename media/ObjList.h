#pragma once

#include "vcl/core/SystemTypes.h"

#include <vector>

/**
 * A list of objects that it owns (not the class library's list of that name): Clear and
 * destruction free every object.
 */
template <class T>
class TObjectList {
public:
    TObjectList() = default;
    ~TObjectList() { Clear(); }
    TObjectList(const TObjectList&) = delete;
    TObjectList& operator=(const TObjectList&) = delete;

    /** Takes ownership of Item; answers its index. */
    Integer Add(T* Item) {
        FItems.push_back(Item);
        return Count() - 1;
    }
    Integer Count() const { return static_cast<Integer>(FItems.size()); }
    /** The object at Index; nullptr outside 0..Count-1. */
    T* Items(Integer Index) const {
        if (Index < 0 || Index >= Count()) {
            return nullptr;
        }
        return FItems[static_cast<std::size_t>(Index)];
    }
    /** Frees every object and empties the list. */
    void Clear() {
        std::vector<T*> Items;
        Items.swap(FItems);
        for (T* Item : Items) {
            delete Item;
        }
    }

private:
    std::vector<T*> FItems;
};
