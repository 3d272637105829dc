// A one-line text field of the dialogs: light grey on black, typed over,
// never inserted into. The text offered at the start stays until a character
// is typed, which starts a new text from the first column; Backspace edits the
// offered text instead. Enter takes the text, Esc leaves it.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

// Where a field stands: `width` cells from column x of row y.
struct TextField {
    int x, y, width;
};

// Shows `offered` (code page 437) in the field that `place` gives and reads
// it until Enter (true) or Esc (false), then hides the cursor. Every key that
// is not an extended one goes to `onKey` first, when there is one; Tab is for
// it alone (it may show another text with showFieldText). After a resize the
// field stands where `place` then gives, with its text, its cursor and its
// colours as they were.
bool editField(const std::function<TextField()>& place, const std::string& offered,
               const std::function<void(int)>& onKey = {});
// Puts the text (code page 437) on row y from column x in the colours `attr`,
// every code as its glyph: none moves the cursor or rings. Cut at the screen's edge.
void putCells(int x, int y, const std::string& text, uint8_t attr);
// Fills the field with the text and blanks, every code as its glyph, and puts
// the cursor after the text (on the last cell when the text fills the field).
void showFieldText(const TextField& field, const std::string& text);
// The characters of `width` cells (at most 80, all on the screen) from column
// x of row y, up to the first 0.
std::string screenText(int x, int y, int width);
// The field's text without its trailing blanks (code page 437), as it now
// stands on the screen.
std::string fieldText(const TextField& field);
