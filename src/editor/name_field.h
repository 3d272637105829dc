// The file-name field of the file dialogs (columns 35 to 68 of row 18): typed
// over, never inserted into; offered with the last name used; Tab completes.
#pragma once
#include <string>

// The file name read back from the field, 0-terminated.
extern char g_buf[80];
// Copies the characters of `width` (at most 79) cells from column xpos of row
// ypos into g_buf, stopping early at a 0, and terminates it.
void getScreenText(int xpos, int ypos, int width);

// The name the next dialog offers (UTF-8, as the command line gives it); one
// the field cannot show offers nothing.
void offerFileName(const char* utf8);
// Nothing offered and nothing read back yet, as at the start of a run.
void forgetFileName();
// Reads the field until Enter (true) or Esc (false), then hides the cursor.
bool enterName();
// After Enter: the field's text without its trailing blanks, in g_buf, and
// returned in UTF-8. The next dialog offers it.
std::string nameFromField();
