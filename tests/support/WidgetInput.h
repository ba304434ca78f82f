#pragma once

// Input as the window system delivers it, for tests of controls on the offscreen platform:
// Qt events sent to a control's window, which become the control's messages.

class TWinControl;

/** Input as the window system delivers it, to a control's window (shown or not). */
namespace input {

enum class Button { Left, Right, Middle };
void press(TWinControl* control, int x, int y, Button button = Button::Left, bool shift = false);
void release(TWinControl* control, int x, int y, Button button = Button::Left, bool shift = false);
void doubleClick(TWinControl* control, int x, int y, Button button = Button::Left);
void move(TWinControl* control, int x, int y, bool leftDown = false);
/** The mouse cursor placed over the control's client point (x, y), where the input events
 *  above happen; what a control asks of the cursor then answers that point. */
void placeCursor(TWinControl* control, int x, int y);
/** A move with that button held. */
void moveHolding(TWinControl* control, int x, int y, Button button);
void click(TWinControl* control, int x, int y, Button button = Button::Left);
/** A key press (with its text) and release in the control's window. */
void key(TWinControl* control, int qtKey, const char* text = "", bool shift = false,
         bool ctrl = false, bool alt = false);
/** A key press alone (an auto-repeat with repeat), and a key release alone. */
void keyDown(TWinControl* control, int qtKey, const char* text = "", bool repeat = false);
void keyUp(TWinControl* control, int qtKey, const char* text = "");
void wheel(TWinControl* control, int delta);

} // namespace input

/** Runs the event loop until nothing is waiting (posted messages included). */
void processEvents();
