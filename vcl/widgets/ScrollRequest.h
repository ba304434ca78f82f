#pragma once

#include "vcl/widgets/Messages.h"

#include <optional>

namespace vcl::detail {

/** What one scroll request of a control's own scroll bar is measured against. */
struct ScrollSteps {
    int position = 0; // the current position
    int line = 1;     // one arrow click
    int page = 1;     // one click beside the thumb
    int last = 0;     // SB_BOTTOM goes here
};

/**
 * Where a WM_HSCROLL or WM_VSCROLL request moves the position; nothing for requests that do
 * not move it (SB_ENDSCROLL and unknown codes). Clamping is the caller's: each control knows
 * its own range.
 */
std::optional<int> scrollRequestTarget(const TWMScroll& Scroll, const ScrollSteps& Steps);

/** How many rows a wheel message scrolls down (negative: up): three per notch. */
inline int wheelScrollRows(const TWMMouseWheel& Wheel) {
    return -(Wheel.WheelDelta / 120) * 3;
}

} // namespace vcl::detail
