#pragma once

#include "platform/CodePage.h"
#include "platform/widgets/MessageBox.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct DialogTemplate;

// Modal dialogs made from dialog templates and driven by a dialog procedure, for code written
// against the system's dialog manager: the procedure receives the messages below in the
// system's numbering, and sends the control messages to the dialog's items. Texts that cross
// this layer are bytes of the dialog's code page; they are converted at the Qt boundary.

/** The dialog or one of its controls; valid while the dialog is open. */
using DialogWindow = struct DialogWindowTag*;

/**
 * The dialog procedure: answers nonzero for a message it handled. Messages it leaves go to
 * the dialog manager: WM_CLOSE becomes WM_COMMAND with IDCANCEL.
 */
using DialogProcedure = intptr_t (*)(DialogWindow dialog, uint32_t message, uintptr_t wParam,
                                     intptr_t lParam);

// Messages the procedure receives. The buttons IDOK and IDCANCEL (MessageBox.h) are those
// Enter and Escape press.
inline constexpr uint32_t WM_CLOSE = 0x0010;
/** lParam: the parameter given to showModalDialog. */
inline constexpr uint32_t WM_INITDIALOG = 0x0110;
/** wParam: the control id (low word) and the notification (high word); lParam the control. */
inline constexpr uint32_t WM_COMMAND = 0x0111;
/** From a track bar: wParam's low word the TB_ code, lParam the track bar. */
inline constexpr uint32_t WM_HSCROLL = 0x0114;

// Messages any window answers.
/** lParam: the new text (zero-terminated, code page). */
inline constexpr uint32_t WM_SETTEXT = 0x000C;
/** wParam: the buffer's size, lParam the buffer; answers the bytes copied. */
inline constexpr uint32_t WM_GETTEXT = 0x000D;
inline constexpr uint32_t WM_GETTEXTLENGTH = 0x000E;

// Buttons.
inline constexpr uint32_t BM_GETCHECK = 0x00F0;
inline constexpr uint32_t BM_SETCHECK = 0x00F1;
inline constexpr uintptr_t BST_UNCHECKED = 0;
inline constexpr uintptr_t BST_CHECKED = 1;
inline constexpr uint16_t BN_CLICKED = 0;

// Track bars.
inline constexpr uint32_t TBM_GETPOS = 0x0400;
inline constexpr uint32_t TBM_GETRANGEMIN = 0x0401;
inline constexpr uint32_t TBM_GETRANGEMAX = 0x0402;
/** lParam: the new position; wParam nonzero to redraw. */
inline constexpr uint32_t TBM_SETPOS = 0x0405;
/** lParam: the minimum (low word) and maximum (high word). */
inline constexpr uint32_t TBM_SETRANGE = 0x0406;
inline constexpr uint32_t TBM_SETRANGEMIN = 0x0407;
inline constexpr uint32_t TBM_SETRANGEMAX = 0x0408;
inline constexpr uint32_t TBM_SETTICFREQ = 0x0414;
inline constexpr uint32_t TBM_SETPAGESIZE = 0x0415;
inline constexpr uint32_t TBM_SETLINESIZE = 0x0417;
inline constexpr uint32_t TBM_GETLINESIZE = 0x0418;

// WM_HSCROLL codes of a track bar.
inline constexpr uint16_t TB_LINEUP = 0;
inline constexpr uint16_t TB_LINEDOWN = 1;
inline constexpr uint16_t TB_PAGEUP = 2;
inline constexpr uint16_t TB_PAGEDOWN = 3;
inline constexpr uint16_t TB_THUMBPOSITION = 4;
inline constexpr uint16_t TB_THUMBTRACK = 5;
inline constexpr uint16_t TB_TOP = 6;
inline constexpr uint16_t TB_BOTTOM = 7;
inline constexpr uint16_t TB_ENDTRACK = 8;

inline constexpr uintptr_t makeWParam(uint16_t low, uint16_t high) {
    return uintptr_t(low) | (uintptr_t(high) << 16);
}
inline constexpr intptr_t makeLParam(uint16_t low, uint16_t high) {
    return intptr_t(uint32_t(low) | (uint32_t(high) << 16));
}
inline constexpr uint16_t lowWord(uintptr_t value) {
    return uint16_t(value & 0xFFFF);
}
inline constexpr uint16_t highWord(uintptr_t value) {
    return uint16_t((value >> 16) & 0xFFFF);
}

/** The window a dialog is shown over. */
struct DialogOwner {
    /** The owner's outer rectangle on the screen (left, top, right, bottom): the dialog is
     *  centred on it. None: centred on the screen. */
    std::optional<std::array<int, 4>> Bounds;
    /** Called with false before the dialog shows and with true after it has closed, so that
     *  the owner takes no input meanwhile. */
    std::function<void(bool)> Enable;
};

/**
 * Shows the dialog of the template text (bytes of CodePage) modally and answers the result
 * given to endDialog; -1 when the template cannot be read or no Qt application runs. The
 * procedure gets WM_INITDIALOG with Param before the dialog shows.
 */
intptr_t showModalDialog(std::string_view TemplateText, CodePage Page, const DialogOwner& Owner,
                         DialogProcedure Procedure, intptr_t Param);
/** The same for a template already read (texts UTF-8). */
intptr_t showModalDialog(const DialogTemplate& Template, CodePage Page, const DialogOwner& Owner,
                         DialogProcedure Procedure, intptr_t Param);

/** Closes the dialog once its procedure returns, with the result; false for no dialog. */
bool endDialog(DialogWindow Dialog, intptr_t Result);
/** The control of the id; null when the dialog has none. */
DialogWindow dialogItem(DialogWindow Dialog, int Id);
/** The control's id; 0 for the dialog itself or no window. */
int dialogItemId(DialogWindow Window);
/** Sends a message to the dialog or a control; answers its answer (0 for no window). */
intptr_t sendMessage(DialogWindow Window, uint32_t Message, uintptr_t WParam, intptr_t LParam);
intptr_t sendDialogItemMessage(DialogWindow Dialog, int Id, uint32_t Message, uintptr_t WParam,
                               intptr_t LParam);

/** Lets the window take input or not; answers whether it was disabled before. */
bool enableWindow(DialogWindow Window, bool Enable);
/** The window's outer rectangle on the screen (left, top, right, bottom); none for no window. */
std::optional<std::array<int, 4>> windowBounds(DialogWindow Window);
bool isWindowEnabled(DialogWindow Window);

bool checkDialogButton(DialogWindow Dialog, int Id, uintptr_t Check);
uintptr_t isDialogButtonChecked(DialogWindow Dialog, int Id);
/** Checks Check and unchecks the other buttons from First to Last. */
bool checkRadioButton(DialogWindow Dialog, int First, int Last, int Check);

/** The window's text in the dialog's code page. */
bool setWindowText(DialogWindow Window, std::string_view Text);
std::string windowText(DialogWindow Window);
bool setDialogItemText(DialogWindow Dialog, int Id, std::string_view Text);
std::string dialogItemText(DialogWindow Dialog, int Id);

} // namespace platform
