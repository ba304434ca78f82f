#pragma once

/**
 * Registers the editor's own controls (the numeric and text edits, the dash box, the script
 * list box, the button list, the slider, the mark, smart and icon list boxes, the colour
 * picker and the banner label) with the class registry, so form resources can name them
 * where no published field gives the class. The program calls it once at start-up, beside
 * registerFormResources_questloom_foundation(): an explicit call, so that the static
 * library's classes are never dropped by the linker.
 */
void RegisterFoundationClasses();
