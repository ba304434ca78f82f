#pragma once

#include "vcl/core/Object.h"
#include "vcl/widgets/ControlTypes.h"
#include "vcl/widgets/Messages.h"

class TControl;

/**
 * What is being dragged; OnStartDrag may supply its own. It names the cursor the drag shows
 * and hears how the drag ended.
 */
class TDragObject : public TObject {
    VCL_CLASS(TDragObject, TObject)
public:
    TDragObject() = default;
    /** The cursor over a target that accepts the drop (crDrag) or refuses it (crNoDrop). */
    virtual TCursor GetDragCursor(bool Accepted, int X, int Y);
    /** The drag ended: dropped on Target (accepted) or cancelled; X, Y in the target's client
     *  coordinates (screen coordinates without a target). */
    virtual void Finished(TObject* Target, int X, int Y, bool Accepted);
};

/** The drag object of a control: shows the control's DragCursor over an accepting target and
 *  tells the control the end (OnEndDrag, with a nil target when nothing took the drop). */
class TDragControlObject : public TDragObject {
    VCL_CLASS(TDragControlObject, TDragObject)
public:
    explicit TDragControlObject(TControl* AControl = nullptr) : control_(AControl) {}
    TControl* Control() const { return control_; }
    TCursor GetDragCursor(bool Accepted, int X, int Y) override;
    void Finished(TObject* Target, int X, int Y, bool Accepted) override;

private:
    TControl* control_;
};

namespace vcl {

/**
 * Dragging a control over others, as the class library does it. BeginDrag fires the source's
 * OnStartDrag and takes the mouse: the drag starts at once (Immediate) or once the mouse has
 * moved Threshold pixels (5 by default) from where it began. While it runs, the control under
 * the mouse (FindDragTarget) hears DragOver: dsDragLeave when the mouse leaves it, dsDragEnter
 * when it enters, then dsDragMove at every move; the Accept of the last move chooses the
 * cursor (the drag object's GetDragCursor: the source's DragCursor, or crNoDrop). Releasing
 * the left button asks the target once more (dsDragLeave) and drops there when it accepts
 * (OnDragDrop); Escape, a right-button press, losing the application's activation or
 * EndDrag(false) cancel. Either way the source hears OnEndDrag with the target, or nil.
 */
namespace DragManager {

void begin(TControl* Source, bool Immediate, int Threshold);
/** Ends the drag: a drop where the mouse is when Drop (if the target accepts), else a cancel. */
void end(bool Drop);
/** True from BeginDrag to the end of the drag (also while waiting for the threshold). */
bool active();
/** True once the mouse moved past the threshold (or the drag began at once). */
bool started();
/** The control being dragged, or nil. */
TControl* source();
/** The control under the mouse that hears the drag, or nil. */
TControl* target();
/** The cursor the drag shows now (crDefault while it shows none). */
TCursor cursor();
/** The window that holds the mouse for the drag, or nil. */
HWND captureWindow();
/** Takes the mouse messages while a drag runs; true when it used the message. */
bool handleMouse(TControl* Receiver, TMessage& Message);
void controlDestroyed(TControl* Control);

} // namespace DragManager
} // namespace vcl
