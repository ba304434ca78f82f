/*
 * Fires a component's event from a QTimer that is created at its first start; changes of state go
 * through UpdateTimer, which stops the clock and restarts it if the settings allow.
 */
#include "vcl/widgets/Timer.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/widgets/ControlAdapter.h"

#include <QTimer>

struct TTimer::Clock {
    QTimer timer;
};

VCL_PUBLISH(TTimer, "ExtCtrls") {
    VCL_PROPERTY(Enabled);
    VCL_PROPERTY(Interval);
    VCL_EVENT(OnTimer);
}

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {}

TTimer::~TTimer() = default;

void TTimer::SetEnabled(bool Value) {
    if (Value != enabled_) {
        enabled_ = Value;
        UpdateTimer();
    }
}

void TTimer::SetInterval(Cardinal Value) {
    if (Value != interval_) {
        interval_ = Value;
        UpdateTimer();
    }
}

void TTimer::UpdateTimer() {
    if (clock_) {
        clock_->timer.stop();
    }
    // Nothing starts during loading; Loaded calls again once the properties are in place.
    if (!enabled_ || interval_ == 0 || ComponentState().Contains(csLoading)) {
        return;
    }
    if (!clock_) {
        clock_ = std::make_unique<Clock>();
        // The guard keeps an exception from leaving through Qt's signal code.
        QObject::connect(&clock_->timer, &QTimer::timeout,
                         [this] { vcl::detail::runGuarded(this, [&] { Timer(); }); });
    }
    clock_->timer.start(static_cast<int>(interval_));
}

void TTimer::Loaded() {
    TComponent::Loaded();
    UpdateTimer();
}

void TTimer::Timer() {
    if (enabled_ && interval_ != 0 && OnTimer) {
        OnTimer(this);
    }
}
