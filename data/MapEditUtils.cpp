#include "data/MapEditUtils.h"

Integer ChipIdToIndex(Integer ID) {
    if (ID < 0) {
        return -1;
    }
    if (ID < 3000) {
        return ID / 1000;
    }
    if (ID < 4000) {
        return (ID - 3000) / 50 + 3;
    }
    if (ID < 5000) {
        return (ID - 4000) / 50 + 6;
    }
    return ID - 4982;
}

Integer IndexToChipId(Integer Index) {
    if (Index < 3) {
        return Index * 1000;
    }
    if (Index < 6) {
        return Index * 50 + 2850;
    }
    if (Index < 18) {
        return Index * 50 + 3700;
    }
    return Index + 4982;
}
