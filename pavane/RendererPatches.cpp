/*
 * Switches the patch list on or off in a code area, keeping the replaced bytes as the list that
 * undoes it.
 */
#include "pavane/RendererPatches.h"

namespace pavane {

bool RendererPatchSet::Set(bool On, CodeAreaView Area) {
    if (On == Applied) {
        return true;
    }
    Applied = On;
    if (On) {
        RevertList = ApplyPatchList(BuiltInPatchList, Area);
        return !RevertList.empty();
    }
    return !ApplyPatchList(RevertList, Area).empty();
}

} // namespace pavane
