#pragma once

// The editor's main program, which the start-up loader leads into.

/** Initialises the editor's units, in link order. */
void InitializeEditorUnits();
/** The main program; answers the process's exit code. */
int VorneditMain();
/** Finalises the editor's units, in the reverse order. */
void FinalizeEditorUnits();
