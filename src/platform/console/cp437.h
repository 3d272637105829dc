// Code page 437, the screen's character set, against Unicode.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The glyph a PC text screen shows for the code (1 to 31 and 127 as pictures,
// 0 as a blank).
char32_t cp437ToUnicode(uint8_t code);
// The code whose glyph is cp (ASCII 32 to 126 map to themselves), or -1.
int unicodeToCp437(char32_t cp);
// Every code becomes its glyph in UTF-8, the pictures of 1 to 31 and 127
// included (a file name as the screen shows it); ASCII 32 to 126 and 0 stay.
std::string cp437ToUtf8(std::string_view text);
// The code page 437 text of UTF-8 text; false when the text is not UTF-8 or
// holds a character that code page lacks.
bool utf8ToCp437(std::string_view utf8, std::string& out);
// Appends the UTF-8 bytes of a character of the Basic Multilingual Plane.
void appendUtf8(std::string& out, char32_t cp);
// Whether the user's locale writes UTF-8: its character type, which this
// takes from the environment (LC_ALL, LC_CTYPE, LANG).
bool utf8Locale();

// What a terminal without Unicode shows for a code: `ascii` is a printable
// ASCII stand-in; `acs` the VT100 line-drawing character for lines, shades and
// blocks (0 when the code has none), for terminals that can draw lines.
struct Cp437Fallback {
    char ascii;
    char acs;
};
Cp437Fallback cp437Fallback(uint8_t code);
