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
// Bytes 128 to 255 become their glyphs in UTF-8; 0 to 127 stay as they are.
std::string cp437ToUtf8(std::string_view text);
