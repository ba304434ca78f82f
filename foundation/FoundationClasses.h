#pragma once

/**
 * Registers the editor's own controls and components (the numeric and text edits, the dash
 * box, the script list box, the button list, the slider, the mark, smart and icon list boxes,
 * the colour picker, the banner label, the scrolling frame and paint boxes, the small window
 * components, the folder tree, the centred file dialogs and the form behaviours) with the class registry, so form
 * resources can name them where no published field gives the class. The program calls it once
 * at start-up, beside registerFormResources_questloom_foundation() and
 * registerPictureResources_questloom_foundation() (the list marks, the wheel cursors and the
 * folder pictures): explicit calls, so that the static library's classes and pictures are never
 * dropped by the linker.
 */
void RegisterFoundationClasses();
