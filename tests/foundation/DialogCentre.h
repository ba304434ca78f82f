#pragma once

#include "vcl/core/PointsAndRects.h"
#include "vcl/widgets/SystemMetrics.h"

#include <algorithm>

/** Where a dialog of the box's size belongs when it is centred over Parent: halves rounded
 *  towards zero, kept inside the maximised-window area and off the negative side. */
inline TRect expectedCentre(const TRect& parent, const TRect& box) {
    int left = parent.Left + parent.Width() / 2 - box.Width() / 2;
    int top = parent.Top + parent.Height() / 2 - box.Height() / 2;
    left = std::min(left, GetSystemMetrics(SM_CXMAXIMIZED) - 2 * GetSystemMetrics(SM_CXSIZEFRAME) -
                              box.Width());
    top = std::min(top, GetSystemMetrics(SM_CYMAXIMIZED) - 2 * GetSystemMetrics(SM_CYSIZEFRAME) -
                            box.Height());
    return Bounds(std::max(left, 0), std::max(top, 0), box.Width(), box.Height());
}
