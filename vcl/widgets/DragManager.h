#pragma once

#include "vcl/core/Object.h"
#include "vcl/widgets/Messages.h"

class TControl;

/** What is being dragged; OnStartDrag may supply its own. */
class TDragObject : public TObject {
    VCL_CLASS(TDragObject, TObject)
public:
    TDragObject() = default;
};

/** The drag object of a control dragged without one of its own. */
class TDragControlObject : public TDragObject {
    VCL_CLASS(TDragControlObject, TDragObject)
public:
    explicit TDragControlObject(TControl* AControl = nullptr) : control_(AControl) {}
    TControl* Control() const { return control_; }

private:
    TControl* control_;
};

namespace vcl {

/**
 * Dragging a control over others, as the class library does it: BeginDrag starts at once or
 * once the mouse has moved Threshold pixels with the button down; while it runs, the control
 * under the mouse hears DragOver (its OnDragOver decides whether the drop is accepted, which
 * the cursor shows), releasing the button over an accepting control drops there (OnDragDrop),
 * and the source hears OnEndDrag with the target or nil.
 */
namespace DragManager {

void begin(TControl* Source, bool Immediate, int Threshold);
void end(bool Drop);
bool active();
/** The control being dragged (also while waiting for the threshold), or nil. */
TControl* source();
/** Takes the mouse messages while a drag runs; true when it used the message. */
bool handleMouse(TControl* Receiver, TMessage& Message);
void controlDestroyed(TControl* Control);

} // namespace DragManager
} // namespace vcl
