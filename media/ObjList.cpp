/*
 * Implements a vector of raw object pointers that deletes what it holds when cleared or destroyed.
 */
#include "media/ObjList.h"

#include "vcl/core/ClassBuilder.h"

namespace ObjList {

VCL_PUBLISH(TObjectList, "ObjList") {}

TObjectList::~TObjectList() {
    Clear();
}

Integer TObjectList::Add(TObject* Item) {
    FItems.push_back(Item);
    return Count() - 1;
}

TObject* TObjectList::Items(Integer Index) const {
    if (Index < 0 || Index >= Count()) {
        return nullptr;
    }
    return FItems[static_cast<std::size_t>(Index)];
}

void TObjectList::Clear() {
    // Swapping first means a destructor that looks at this list finds it already empty.
    std::vector<TObject*> Items;
    Items.swap(FItems);
    for (TObject* Item : Items) {
        delete Item;
    }
}

} // namespace ObjList
