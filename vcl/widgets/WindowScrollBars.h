#pragma once

// The state of a window's scroll bars (widget layer only).

#include "vcl/core/SystemTypes.h"

#include <algorithm>

class QScrollBar;
class QWidget;

namespace vcl::detail {

struct WindowScrollBar {
    bool present = false;
    bool declared = false; // SetWindowScrollBars: the window style asks for it
    bool hidden = false;   // ShowScrollBar(false)
    int min = 0;
    int max = 100;
    Cardinal page = 0;
    int pos = 0;
    int trackPos = 0;
    bool disableNoScroll = false;
    bool enabled = true;
    QScrollBar* widget = nullptr;

    bool needed() const { return max - min + 1 > static_cast<int>(page); }
    bool shown() const { return present && !hidden && (needed() || disableNoScroll); }
    int maxPos() const { return std::max(min, max - std::max(static_cast<int>(page) - 1, 0)); }
};

struct WindowScrollBars {
    WindowScrollBar bars[2]; // SB_HORZ, SB_VERT
    QWidget* corner = nullptr;
};

} // namespace vcl::detail
