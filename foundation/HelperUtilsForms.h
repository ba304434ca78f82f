#pragma once

#include "vcl/core/SystemTypes.h"
#include "vcl/widgets/Messages.h"

class TCustomForm;

// The routines of HelperUtils that work on forms, the mouse cursor and message boxes
// (questloom_foundation). Texts are ANSI.

/** Sets the mouse position to where it is, so the control under it sets its cursor again. */
void RefreshCursor();
/**
 * Moves the form back onto the screen: Left is at most the maximised-window width less two
 * sizing frames less the form's width, Top likewise, and neither goes below 0.
 */
void KeepFormOnScreen(TCustomForm* Form);
/**
 * Places the form DX, DY from the corner of its owner's client area (the owner's frame is a
 * sizing frame when its border style is bsSizeable, else a dialog frame; its caption counts),
 * then keeps it on the screen. The owner must be a form (EInvalidCast).
 */
void PlaceFormAtOwner(TCustomForm* Form, int DX, int DY);
/** Centres the form over its owner (a control; EInvalidCast), then keeps it on the screen. */
void CenterFormOnOwner(TCustomForm* Form);

/**
 * A message box titled with the application's title; answers the button pressed (IDOK,
 * IDYES, ...). With an owner window the box is modal over it and every other window of the
 * program waits until it closes; without one it is the application's message box.
 */
Integer ShowMessageBox(const String& Text, unsigned Flags, HWND OwnerWnd);
/** An error box (MB_ICONERROR). */
void ShowErrorBox(const String& Text, HWND OwnerWnd);
/** An information box (MB_ICONINFORMATION). */
void ShowInfoBox(const String& Text, HWND OwnerWnd);
/** A question with Yes and No (MB_YESNO | MB_ICONQUESTION); answers IDYES or IDNO. */
Integer AskYesNo(const String& Text, HWND OwnerWnd);
