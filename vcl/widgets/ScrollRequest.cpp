/*
 * Turns a scroll message into the position it asks for, without bounding it: a line up from 5 with
 * a step of 8 gives -3, and the caller cuts it to the range.
 */
#include "vcl/widgets/ScrollRequest.h"

namespace vcl::detail {

std::optional<int> scrollRequestTarget(const TWMScroll& Scroll, const ScrollSteps& Steps) {
    switch (Scroll.ScrollCode) {
    case SB_LINEUP:
        return Steps.position - Steps.line;
    case SB_LINEDOWN:
        return Steps.position + Steps.line;
    case SB_PAGEUP:
        return Steps.position - Steps.page;
    case SB_PAGEDOWN:
        return Steps.position + Steps.page;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        return Scroll.Pos;
    case SB_TOP:
        return 0;
    case SB_BOTTOM:
        return Steps.last;
    default:
        // No target at all, as distinct from 0, which scrolls to the start.
        return std::nullopt;
    }
}

} // namespace vcl::detail
