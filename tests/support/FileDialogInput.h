#pragma once

// The user's side of the class library's file dialogs (TOpenDialog and its descendants) in
// offscreen GUI tests: steps run while Execute shows the window, clicks on listed names,
// typed names and the type box.

#include "vcl/core/SystemTypes.h"
#include "vcl/graphics/Colors.h"

#include <functional>
#include <string>

class TCommonDialog;
class TFileDialogForm;

namespace file_dialog_input {

/**
 * Runs the steps inside Execute's message loop once the window shows; a dialog the steps
 * leave open is cancelled, so no test waits for a user. Call it before Execute.
 */
void whileOpen(TCommonDialog& dialog, std::function<void(TFileDialogForm*)> steps);
/** Clicks the listed file or folder (with Shift: extends the selection). */
void clickItem(TFileDialogForm* form, const std::string& name, bool shift = false);
/** A double click as a user makes it: the first click's selection is handled first. */
void doubleClickItem(TFileDialogForm* form, const std::string& name);
/** Clicks into the file-name edit, replaces its text by typing, and presses Enter. */
void typeAndEnter(TFileDialogForm* form, const std::string& text);
/** The next entry of the type box, chosen with the Down key. */
void chooseNextType(TFileDialogForm* form);
/** A 24-bit bitmap file of one colour, for a dialog to list and preview. */
void writeBitmap(const String& path, int width, int height, TColor color);

} // namespace file_dialog_input
