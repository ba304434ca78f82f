/*
 * Connects two Qt sliders to controls that hold the state themselves: toWidget pushes the fields
 * into the widget, and the user's actions come back through signals. A scroll bar turns an action
 * into a CN_HSCROLL or CN_VSCROLL message to itself; CNScroll works out the position, lets
 * OnScroll alter it and stores it through SetParams, which writes it back to the widget. A track
 * bar takes over the slider's new value directly. Setters work before the widget exists, since
 * InitWidget pushes the whole state once it is made.
 */
#include "vcl/widgets/ScrollBar.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/widgets/ControlAdapter.h"

#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>

// TScrollBar

VCL_PUBLISH(TScrollBar, "StdCtrls") {
    VCL_PROPERTY(Kind);
    VCL_PROPERTY(LargeChange);
    VCL_PROPERTY(Max);
    VCL_PROPERTY(Min);
    VCL_PROPERTY(PageSize);
    VCL_PROPERTY(Position);
    VCL_PROPERTY(SmallChange);
    VCL_EVENT(OnChange);
    VCL_EVENT(OnScroll);
    VCL_MESSAGE(CN_HSCROLL, CNScroll);
    VCL_MESSAGE(CN_VSCROLL, CNScroll);
}

TScrollBar::TScrollBar(TComponent* AOwner) : TWinControl(AOwner) {
    defaultBounds(0, 0, 121, 16);
    SetTabStop(true);
}

QWidget* TScrollBar::CreateWidget(QWidget* ParentWidget) {
    auto* bar = new vcl::detail::AdaptedWidget<QScrollBar>(ParentWidget);
    bar->setFocusPolicy(Qt::ClickFocus);
    QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [this, bar](int action) {
        int code = -1;
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd:
            code = SB_LINEDOWN;
            break;
        case QAbstractSlider::SliderSingleStepSub:
            code = SB_LINEUP;
            break;
        case QAbstractSlider::SliderPageStepAdd:
            code = SB_PAGEDOWN;
            break;
        case QAbstractSlider::SliderPageStepSub:
            code = SB_PAGEUP;
            break;
        case QAbstractSlider::SliderToMinimum:
            code = SB_TOP;
            break;
        case QAbstractSlider::SliderToMaximum:
            code = SB_BOTTOM;
            break;
        case QAbstractSlider::SliderMove:
            code = SB_THUMBTRACK;
            break;
        default:
            return;
        }
        // Qt emits actionTriggered after moving sliderPosition but before making it the value. The
        // wanted position is read first and the slider put back, so the bar moves only as far as
        // CNScroll allows; an OnScroll handler that restores the old position leaves the thumb
        // where it was.
        const int wanted = bar->sliderPosition();
        bar->setSliderPosition(position_);
        vcl::detail::runGuarded(this, [&] {
            Perform(kind_ == sbHorizontal ? CN_HSCROLL : CN_VSCROLL, MAKEWPARAM(code, wanted), 0);
        });
    });
    // Letting go of the thumb sends two messages: the final position, then the end of the scroll
    // with position_ as the first message left it.
    QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [this, bar] {
        vcl::detail::runGuarded(this, [&] {
            Perform(kind_ == sbHorizontal ? CN_HSCROLL : CN_VSCROLL,
                    MAKEWPARAM(SB_THUMBPOSITION, bar->sliderPosition()), 0);
            Perform(kind_ == sbHorizontal ? CN_HSCROLL : CN_VSCROLL,
                    MAKEWPARAM(SB_ENDSCROLL, position_), 0);
        });
    });
    return bar;
}

void TScrollBar::InitWidget() {
    TWinControl::InitWidget();
    toWidget();
}

void TScrollBar::toWidget() {
    if (auto* bar = qobject_cast<QScrollBar*>(widget_)) {
        const QSignalBlocker quiet(bar);
        bar->setOrientation(kind_ == sbHorizontal ? Qt::Horizontal : Qt::Vertical);
        // Qt's maximum is the last place the thumb can start, while max_ counts the page too: 0 to
        // 100 with a page of 10 gives 100 - 9 = 91. A page of 0 takes nothing off, and one larger
        // than the range leaves min_ as the only position.
        bar->setRange(min_, std::max(min_, max_ - std::max(pageSize_ - 1, 0)));
        // Qt also sizes the thumb by the page step. How far a page action moves is decided by
        // largeChange_ in CNScroll.
        bar->setPageStep(std::max(pageSize_, largeChange_));
        bar->setSingleStep(smallChange_);
        bar->setValue(position_);
    }
}

void TScrollBar::SetKind(TScrollBarKind Value) {
    if (Value != kind_) {
        kind_ = Value;
        // A turned bar swaps its sides, so 121 by 16 becomes 16 by 121. While loading, the bounds
        // are left as they are.
        if (!ComponentState().Contains(csLoading)) {
            SetBounds(Left(), Top(), Height(), Width());
        }
        toWidget();
    }
}

void TScrollBar::SetPageSize(int Value) {
    pageSize_ = Value;
    toWidget();
}

void TScrollBar::SetParams(int APosition, int AMin, int AMax) {
    // Checked before a field changes, so a failed call leaves the bar as it was. It also keeps
    // min_ <= max_, which the std::clamp calls here and in CNScroll require.
    if (AMax < AMin) {
        throw EInvalidOperation("Scroll bar property out of range");
    }
    APosition = std::clamp(APosition, AMin, AMax);
    // A narrower range can move the position as well: at 80, a new Max of 50 gives 50 and fires
    // OnChange. Fields and widget are up to date before the handler runs.
    const bool changed = APosition != position_;
    min_ = AMin;
    max_ = AMax;
    position_ = APosition;
    toWidget();
    if (changed) {
        Change();
    }
}

void TScrollBar::Change() {
    if (OnChange) {
        OnChange(this);
    }
}

void TScrollBar::Scroll(TScrollCode ScrollCode, int& ScrollPos) {
    if (OnScroll) {
        OnScroll(this, ScrollCode, ScrollPos);
    }
}

void TScrollBar::CNScroll(TWMScroll& Message) {
    int pos = position_;
    TScrollCode code = scEndScroll;
    switch (Message.ScrollCode) {
    case SB_LINEUP:
        code = scLineUp;
        pos -= smallChange_;
        break;
    case SB_LINEDOWN:
        code = scLineDown;
        pos += smallChange_;
        break;
    case SB_PAGEUP:
        code = scPageUp;
        pos -= largeChange_;
        break;
    case SB_PAGEDOWN:
        code = scPageDown;
        pos += largeChange_;
        break;
    case SB_THUMBPOSITION:
        code = scPosition;
        pos = Message.Pos;
        break;
    case SB_THUMBTRACK:
        code = scTrack;
        pos = Message.Pos;
        break;
    case SB_TOP:
        code = scTop;
        pos = min_;
        break;
    case SB_BOTTOM:
        code = scBottom;
        pos = max_;
        break;
    // SB_ENDSCROLL ends up here: the position stays, and handlers get scEndScroll.
    default:
        break;
    }
    // A step can overshoot: 98 plus a LargeChange of 10 is 108, cut to a Max of 100. The handler
    // gets the bounded value by reference, and SetPosition bounds whatever it leaves there.
    pos = std::clamp(pos, min_, max_);
    Scroll(code, pos);
    SetPosition(pos);
}

// TTrackBar

VCL_PUBLISH(TTrackBar, "ComCtrls") {
    VCL_PROPERTY(Frequency);
    VCL_PROPERTY(LineSize);
    VCL_PROPERTY(Max);
    VCL_PROPERTY(Min);
    VCL_PROPERTY(Orientation);
    VCL_PROPERTY(PageSize);
    VCL_PROPERTY(Position);
    VCL_PROPERTY(TickMarks);
    VCL_PROPERTY(TickStyle);
    VCL_EVENT(OnChange);
}

TTrackBar::TTrackBar(TComponent* AOwner) : TWinControl(AOwner) {
    defaultBounds(0, 0, 150, 45);
    SetTabStop(true);
}

QWidget* TTrackBar::CreateWidget(QWidget* ParentWidget) {
    auto* slider = new vcl::detail::AdaptedWidget<QSlider>(ParentWidget);
    slider->setFocusPolicy(Qt::ClickFocus);
    QObject::connect(slider, &QAbstractSlider::valueChanged, slider, [this](int value) {
        // Changes caused by toWidget are skipped. For the others position_ is stored without
        // toWidget, as the slider already shows the value.
        if (!settingWidget_ && value != position_) {
            vcl::detail::runGuarded(this, [&] {
                position_ = value;
                Changed();
            });
        }
    });
    return slider;
}

void TTrackBar::InitWidget() {
    TWinControl::InitWidget();
    toWidget();
}

void TTrackBar::toWidget() {
    auto* slider = qobject_cast<QSlider*>(widget_);
    if (slider == nullptr) {
        return;
    }
    // A new range can pull in the slider's old value and emit valueChanged, as from 8 to 5 when
    // the maximum becomes 5. The flag keeps that from being taken for a move by the user.
    settingWidget_ = true;
    slider->setOrientation(orientation_ == trHorizontal ? Qt::Horizontal : Qt::Vertical);
    slider->setRange(min_, max_);
    slider->setSingleStep(lineSize_);
    slider->setPageStep(pageSize_);
    slider->setTickInterval(frequency_);
    QSlider::TickPosition ticks = QSlider::NoTicks;
    if (tickStyle_ != tsNone) {
        // In Qt, above and below stand for left and right on a vertical slider, so the same
        // choices serve both orientations.
        ticks = tickMarks_ == tmBoth      ? QSlider::TicksBothSides
                : tickMarks_ == tmTopLeft ? QSlider::TicksAbove
                                          : QSlider::TicksBelow;
    }
    slider->setTickPosition(ticks);
    // Comes after setRange, since Qt bounds the value to the range in force.
    slider->setValue(position_);
    settingWidget_ = false;
}

void TTrackBar::SetMin(int Value) {
    min_ = Value;
    // A higher Min takes the position along, without calling Changed.
    position_ = std::max(position_, min_);
    toWidget();
}

void TTrackBar::SetMax(int Value) {
    max_ = Value;
    position_ = std::min(position_, max_);
    toWidget();
}

void TTrackBar::SetPosition(int Value) {
    // The upper bound is kept from falling below min_, as std::clamp requires: with Min 20 and Max
    // 10 the position becomes 20.
    position_ = std::clamp(Value, min_, std::max(min_, max_));
    toWidget();
}

void TTrackBar::SetFrequency(int Value) {
    frequency_ = Value;
    toWidget();
}

void TTrackBar::SetLineSize(int Value) {
    lineSize_ = Value;
    toWidget();
}

void TTrackBar::SetPageSize(int Value) {
    pageSize_ = Value;
    toWidget();
}

void TTrackBar::SetOrientation(TTrackBarOrientation Value) {
    orientation_ = Value;
    toWidget();
}

void TTrackBar::SetTickMarks(TTickMark Value) {
    tickMarks_ = Value;
    toWidget();
}

void TTrackBar::SetTickStyle(TTickStyle Value) {
    tickStyle_ = Value;
    toWidget();
}

void TTrackBar::Changed() {
    if (OnChange) {
        OnChange(this);
    }
}
