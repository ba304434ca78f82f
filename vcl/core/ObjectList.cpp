#include "vcl/core/ObjectList.h"

#include "vcl/core/ClassBuilder.h"

VCL_PUBLISH(TObjectList, "Contnrs") {}

TObjectList::~TObjectList() {
    // Cleared here, while Notify still deletes owned objects.
    Clear();
}

void TObjectList::Notify(void* Ptr, TListNotification Action) {
    if (ownsObjects_ && Action == lnDeleted) {
        delete static_cast<TObject*>(Ptr);
    }
    TList::Notify(Ptr, Action);
}
