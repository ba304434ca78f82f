#pragma once

namespace ostrel {

/** Opens the open project's folder in the desktop's file manager; when that fails, says so
 *  in a box over the main form. */
void ShowProjectFolder();

/** Cuts the text of the editor string variable before its first blank, when it has one
 *  (the material manager lists each folder with a caption after a blank). */
void CutFolderCaption(void* Text);

/** Asks whether event commands made for the other kind of event list may be pasted;
 *  true for Yes. */
bool AskScriptPaste();

} // namespace ostrel
