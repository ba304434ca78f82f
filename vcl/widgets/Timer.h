#pragma once

#include "vcl/core/Component.h"

#include <memory>

/**
 * A timer: OnTimer every Interval milliseconds on the main thread while Enabled and Interval
 * is not 0. An exception leaving OnTimer goes to the application's handler.
 */
class TTimer : public TComponent {
    VCL_CLASS(TTimer, TComponent)
public:
    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool Value);
    Cardinal Interval() const { return interval_; }
    void SetInterval(Cardinal Value);
    TNotifyEvent OnTimer;

    /** Starts or stops the timer after Enabled or Interval changed. */
    void UpdateTimer();

protected:
    virtual void Timer();
    void Loaded() override;

private:
    struct Clock;
    bool enabled_ = true;
    Cardinal interval_ = 1000;
    std::unique_ptr<Clock> clock_;
};
