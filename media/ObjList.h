#pragma once

#include "vcl/core/Object.h"

#include <vector>

namespace ObjList {

/**
 * A list of objects that it owns (the unit's own, not the class library's list of that
 * name): Clear and destruction free every object.
 */
class TObjectList : public TObject {
    VCL_CLASS(TObjectList, TObject)

public:
    TObjectList() = default;
    ~TObjectList() override;

    /** Takes ownership of Item; answers its index. */
    Integer Add(TObject* Item);
    Integer Count() const { return static_cast<Integer>(FItems.size()); }
    /** The object at Index; nullptr outside 0..Count-1. */
    TObject* Items(Integer Index) const;
    /** Frees every object and empties the list. */
    void Clear();

private:
    std::vector<TObject*> FItems;
};

} // namespace ObjList
