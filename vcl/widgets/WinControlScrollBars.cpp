// The scroll bars that belong to a window (TWinControl's SetScrollInfo and friends).

#include "vcl/widgets/ControlAdapter.h"
#include "vcl/widgets/SystemMetrics.h"
#include "vcl/widgets/WinControl.h"
#include "vcl/widgets/WindowScrollBars.h"

#include <QScrollBar>

#include <algorithm>

using vcl::detail::WindowScrollBar;

namespace {

int scrollCode(int action) {
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        return SB_LINEDOWN;
    case QAbstractSlider::SliderSingleStepSub:
        return SB_LINEUP;
    case QAbstractSlider::SliderPageStepAdd:
        return SB_PAGEDOWN;
    case QAbstractSlider::SliderPageStepSub:
        return SB_PAGEUP;
    case QAbstractSlider::SliderToMinimum:
        return SB_TOP;
    case QAbstractSlider::SliderToMaximum:
        return SB_BOTTOM;
    case QAbstractSlider::SliderMove:
        return SB_THUMBTRACK;
    default:
        return -1;
    }
}

void syncWidget(WindowScrollBar& bar) {
    if (bar.widget == nullptr) {
        return;
    }
    const QSignalBlocker quiet(bar.widget);
    // The range goes in before the value, since setValue clamps to the range in force: going from
    // 0..10 to 0..100 at position 50, the other order would leave the thumb at 10.
    bar.widget->setRange(bar.min, bar.maxPos());
    bar.widget->setPageStep(std::max<int>(static_cast<int>(bar.page), 1));
    bar.widget->setSingleStep(1);
    bar.widget->setValue(bar.pos);
    // Enabling a bar reaches the widget only while needed() holds too, so this is worked out again
    // whenever the range or page changes.
    bar.widget->setEnabled(bar.enabled && bar.needed());
}

} // namespace

TRect TWinControl::ClientInsets() const {
    // Each bar that shows takes its thickness from one side: with edges of 2 and bars of 17, both
    // shown, the insets are 2, 2, 19, 19.
    TRect insets = BorderInsets();
    if (scrollBars_) {
        if (scrollBars_->bars[SB_VERT].shown()) {
            insets.Right += GetSystemMetrics(SM_CXVSCROLL);
        }
        if (scrollBars_->bars[SB_HORZ].shown()) {
            insets.Bottom += GetSystemMetrics(SM_CYHSCROLL);
        }
    }
    return insets;
}

void TWinControl::SetWindowScrollBars(bool Horizontal, bool Vertical) {
    if (!scrollBars_) {
        scrollBars_ = std::make_unique<vcl::detail::WindowScrollBars>();
    }
    scrollBars_->bars[SB_HORZ].present = Horizontal;
    scrollBars_->bars[SB_VERT].present = Vertical;
    scrollBars_->bars[SB_HORZ].declared = Horizontal;
    scrollBars_->bars[SB_VERT].declared = Vertical;
    scrollBarsChanged();
}

bool TWinControl::scrollBarVisible(int Bar) const {
    return scrollBars_ && (Bar == SB_HORZ || Bar == SB_VERT) && scrollBars_->bars[Bar].shown();
}

// Range, page and position change only if their SIF_ bit is in fMask, but disableNoScroll is set
// or cleared by every call that finds its bar. Returns the position after clamping, or 0 when
// there is no such bar.
int TWinControl::SetScrollInfo(int Bar, const TScrollInfo& Info, bool Redraw) {
    (void)Redraw;
    if (!scrollBars_ || (Bar != SB_HORZ && Bar != SB_VERT)) {
        return 0;
    }
    WindowScrollBar& bar = scrollBars_->bars[Bar];
    const bool wasShown = bar.shown();
    if (Info.fMask & SIF_RANGE) {
        bar.min = Info.nMin;
        bar.max = Info.nMax;
    }
    if (Info.fMask & SIF_PAGE) {
        bar.page = Info.nPage;
    }
    bar.disableNoScroll = (Info.fMask & SIF_DISABLENOSCROLL) != 0;
    if (Info.fMask & SIF_POS) {
        bar.pos = Info.nPos;
    }
    // Done even if no position was passed, so that a smaller range or a bigger page pulls the old
    // position back inside.
    bar.pos = std::clamp(bar.pos, bar.min, bar.maxPos());
    syncWidget(bar);
    if (bar.shown() != wasShown) {
        scrollBarsChanged();
    }
    return bar.pos;
}

// Fills only the fields that Info.fMask asks for and leaves the others as the caller had them.
bool TWinControl::GetScrollInfo(int Bar, TScrollInfo& Info) const {
    if (!scrollBars_ || (Bar != SB_HORZ && Bar != SB_VERT)) {
        return false;
    }
    const WindowScrollBar& bar = scrollBars_->bars[Bar];
    if (Info.fMask & SIF_RANGE) {
        Info.nMin = bar.min;
        Info.nMax = bar.max;
    }
    if (Info.fMask & SIF_PAGE) {
        Info.nPage = bar.page;
    }
    if (Info.fMask & SIF_POS) {
        Info.nPos = bar.pos;
    }
    if (Info.fMask & SIF_TRACKPOS) {
        Info.nTrackPos = bar.trackPos;
    }
    return true;
}

int TWinControl::SetScrollPos(int Bar, int Pos, bool Redraw) {
    TScrollInfo info;
    // SetScrollInfo overwrites disableNoScroll from the mask, so the bar's present setting is
    // passed along; with SIF_POS alone, moving the thumb would clear it.
    info.fMask = SIF_POS | (scrollBars_ && (Bar == SB_HORZ || Bar == SB_VERT) &&
                                    scrollBars_->bars[Bar].disableNoScroll
                                ? Cardinal{SIF_DISABLENOSCROLL}
                                : Cardinal{0});
    info.nPos = Pos;
    const int old = GetScrollPos(Bar);
    SetScrollInfo(Bar, info, Redraw);
    return old;
}

int TWinControl::GetScrollPos(int Bar) const {
    if (!scrollBars_ || (Bar != SB_HORZ && Bar != SB_VERT)) {
        return 0;
    }
    return scrollBars_->bars[Bar].pos;
}

void TWinControl::SetScrollRange(int Bar, int Min, int Max, bool Redraw) {
    TScrollInfo info;
    info.fMask = SIF_RANGE;
    info.nMin = Min;
    info.nMax = Max;
    SetScrollInfo(Bar, info, Redraw);
}

void TWinControl::EnableScrollBar(int Bar, bool Enable) {
    if (!scrollBars_) {
        return;
    }
    for (int b : {SB_HORZ, SB_VERT}) {
        if (Bar == b || Bar == SB_BOTH) {
            scrollBars_->bars[b].enabled = Enable;
            syncWidget(scrollBars_->bars[b]);
        }
    }
}

void TWinControl::ShowScrollBar(int Bar, bool Show) {
    if (!scrollBars_) {
        return;
    }
    bool changed = false;
    for (int b : {SB_HORZ, SB_VERT}) {
        if (Bar == b || Bar == SB_BOTH) {
            WindowScrollBar& bar = scrollBars_->bars[b];
            const bool wasShown = bar.shown();
            // Hiding leaves present, range and position in place, so the bar comes back with the
            // same state. Showing also sets present, for a bar the window did not have before.
            bar.hidden = !Show;
            if (Show) {
                bar.present = true;
            }
            changed = changed || bar.shown() != wasShown;
        }
    }
    // As the system's: showing a bar that shows already changes no size and sends nothing.
    if (changed) {
        scrollBarsChanged();
    }
}

// The bars are placed even while the control loads, but aligning the children, repainting and
// Resize are left out then.
void TWinControl::scrollBarsChanged() {
    placeScrollBars();
    if (!ComponentState().Contains(csLoading)) {
        Realign();
        Invalidate();
        Resize();
    }
}

void TWinControl::placeScrollBars() {
    if (!scrollBars_ || widget_ == nullptr) {
        return;
    }
    const TRect border = BorderInsets();
    const int vWidth = GetSystemMetrics(SM_CXVSCROLL);
    const int hHeight = GetSystemMetrics(SM_CYHSCROLL);
    WindowScrollBar& h = scrollBars_->bars[SB_HORZ];
    WindowScrollBar& v = scrollBars_->bars[SB_VERT];
    for (int b : {SB_HORZ, SB_VERT}) {
        WindowScrollBar& bar = scrollBars_->bars[b];
        // A bar's widget is made once, when the bar is present and the window exists; later calls
        // only move, show or hide it.
        if (!bar.present || bar.widget != nullptr) {
            continue;
        }
        auto* widget = new QScrollBar(b == SB_HORZ ? Qt::Horizontal : Qt::Vertical, widget_);
        widget->setFocusPolicy(Qt::NoFocus);
        bar.widget = widget;
        const Cardinal msg = b == SB_HORZ ? WM_HSCROLL : WM_VSCROLL;
        const auto send = [this, msg](int code, int pos) {
            vcl::detail::runGuarded(this, [&] { Perform(msg, MAKEWPARAM(code, pos), 0); });
        };
        // Qt emits actionTriggered after it has moved sliderPosition but before it takes that over
        // as the value, so the handler can still change where the thumb goes.
        QObject::connect(widget, &QAbstractSlider::actionTriggered, widget,
                         [this, b, widget, send](int action) {
                             WindowScrollBar& state = scrollBars_->bars[b];
                             const int code = scrollCode(action);
                             if (code < 0) {
                                 return;
                             }
                             const int wanted = widget->sliderPosition();
                             if (code == SB_THUMBTRACK) {
                                 state.trackPos = wanted;
                             } else {
                                 // The control moves the bar itself in answer.
                                 widget->setSliderPosition(state.pos);
                             }
                             send(code, code == SB_THUMBTRACK ? wanted : state.pos);
                             if (code != SB_THUMBTRACK && scrollBars_) {
                                 send(SB_ENDSCROLL, scrollBars_->bars[b].pos);
                             }
                         });
        // A drag ends with SB_THUMBPOSITION at the last tracked place. syncWidget then sets the
        // thumb to pos, so it springs back if the control did not act on the drag.
        QObject::connect(widget, &QAbstractSlider::sliderReleased, widget, [this, b, send] {
            const int track = scrollBars_->bars[b].trackPos;
            send(SB_THUMBPOSITION, track);
            if (scrollBars_) {
                send(SB_ENDSCROLL, scrollBars_->bars[b].pos);
                syncWidget(scrollBars_->bars[b]);
            }
        });
        syncWidget(bar);
    }
    const int width = Width();
    const int height = Height();
    // In a 200 by 100 window with edges of 2 and bars of 17, both shown, the vertical bar is at
    // 181, 2 and 79 high, the horizontal one at 2, 81 and 179 wide.
    if (v.widget != nullptr) {
        v.widget->setVisible(v.shown());
        v.widget->setGeometry(width - border.Right - vWidth, border.Top, vWidth,
                              height - border.Top - border.Bottom - (h.shown() ? hHeight : 0));
    }
    if (h.widget != nullptr) {
        h.widget->setVisible(h.shown());
        h.widget->setGeometry(border.Left, height - border.Bottom - hHeight,
                              width - border.Left - border.Right - (v.shown() ? vWidth : 0),
                              hHeight);
    }
    if (h.shown() && v.shown()) {
        // The square where the bars meet belongs to neither, so a filled widget covers it; it is
        // made at first need and then kept.
        if (scrollBars_->corner == nullptr) {
            scrollBars_->corner = new QWidget(widget_);
            scrollBars_->corner->setAutoFillBackground(true);
        }
        scrollBars_->corner->setGeometry(width - border.Right - vWidth,
                                         height - border.Bottom - hHeight, vWidth, hHeight);
        scrollBars_->corner->show();
    } else if (scrollBars_->corner != nullptr) {
        scrollBars_->corner->hide();
    }
}

namespace vcl::detail {

// Only the pointers are dropped and nothing is deleted: the widgets are Qt children of the
// window's widget and go with it. Range, position and flags stay, so placeScrollBars can build new
// widgets from them.
void forgetScrollBarWidgets(WindowScrollBars* bars) {
    if (bars != nullptr) {
        bars->bars[SB_HORZ].widget = nullptr;
        bars->bars[SB_VERT].widget = nullptr;
        bars->corner = nullptr;
    }
}

} // namespace vcl::detail
