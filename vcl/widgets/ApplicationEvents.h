#pragma once

#include "vcl/widgets/Application.h"

/**
 * The application's events as a component on a form: while it exists, its handlers hear
 * the application's hints, exceptions, idle time, activation and shortcuts. When several
 * exist, the newest hears first.
 */
class TApplicationEvents : public TComponent {
    VCL_CLASS(TApplicationEvents, TComponent)
public:
    explicit TApplicationEvents(TComponent* AOwner);
    ~TApplicationEvents() override;

    TExceptionEvent OnException;
    TNotifyEvent OnHint;
    TShowHintEvent OnShowHint;
    TIdleEvent OnIdle;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnMinimize;
    TNotifyEvent OnRestore;
    TAppShortCutEvent OnShortCut;
    TActionEventApp OnActionExecute;
    TActionEventApp OnActionUpdate;
};
