// The editor's whole life: defaults (or `file` loaded, when given), the main
// screen, then one keystroke at a time until the user confirms quitting.
// Returns the exit status (0).
#pragma once

int editorMain(const char* file = nullptr);

// The two halves of editorMain, after the defaults: the first drawing of the
// main screen, and the keystroke loop up to the cleared screen at exit.
void editorShow();
int editorLoop();
