#pragma once

/**
 * The editor program after its windowing exists: the start-up loader binds the extension
 * library before anything of the editor runs, the editor's units start, the main program
 * runs, and at its end the library deletes its work folder before the units end (unless the
 * editor ended on an out-of-memory error, which leaves the work folder to the user). Answers
 * the exit code.
 */
int RunVorneditProgram();
