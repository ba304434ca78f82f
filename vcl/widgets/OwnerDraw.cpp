#include "vcl/widgets/OwnerDraw.h"

TOwnerDrawState OwnerDrawStateOf(Cardinal ItemState) {
    return TOwnerDrawState::FromBits(ItemState & 0xFFFF);
}

Cardinal ItemStateOf(TOwnerDrawState State) {
    return static_cast<Cardinal>(State.Bits());
}
