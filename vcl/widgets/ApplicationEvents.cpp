/*
 * Ties an object's lifetime to the application's list of event listeners: the constructor adds it
 * and the destructor takes it off again.
 */
#include "vcl/widgets/ApplicationEvents.h"

#include "vcl/core/ClassBuilder.h"

VCL_PUBLISH(TApplicationEvents, "AppEvnts") {
    VCL_EVENT(OnActionExecute);
    VCL_EVENT(OnActionUpdate);
    VCL_EVENT(OnActivate);
    VCL_EVENT(OnDeactivate);
    VCL_EVENT(OnException);
    VCL_EVENT(OnHint);
    VCL_EVENT(OnIdle);
    VCL_EVENT(OnMinimize);
    VCL_EVENT(OnRestore);
    VCL_EVENT(OnShortCut);
    VCL_EVENT(OnShowHint);
}

TApplicationEvents::TApplicationEvents(TComponent* AOwner) : TComponent(AOwner) {
    Application->addApplicationEvents(this);
}

TApplicationEvents::~TApplicationEvents() {
    // Application may already be gone when this component dies.
    if (Application.exists()) {
        Application->removeApplicationEvents(this);
    }
}
