#include "editor/name_field.h"

#include "core/name_completion.h"
#include "editor/screen_geometry.h"
#include "platform/console/console.h"
#include "platform/console/cp437.h"
#include "platform/console/key_codes.h"

#include <cstring>
#include <vector>

char g_buf[80];

namespace {

constexpr int kBell = 7, kLineFeed = 10;

// Columns 35 to 68 of the dialog's message line, after the prompt "File Name : ".
constexpr int kFieldWidth = 34;
int fieldX() { return dialogTextX() + 12; }
int fieldY() { return dialogLineY(); }
constexpr uint8_t kFieldAttr = 0x07;  // light grey on black

char lastName[kFieldWidth + 1];  // code page 437

// Fills the field with `text` and blanks, every code as its glyph, and puts
// the cursor after the text (on the last cell when the text fills the field).
void showName(const std::string& text)
{
    uint8_t cells[2 * kFieldWidth];
    for (int i = 0; i < kFieldWidth; ++i) {
        cells[2 * i] = i < int(text.size()) ? uint8_t(text[size_t(i)]) : ' ';
        cells[2 * i + 1] = kFieldAttr;
    }
    puttext(fieldX(), fieldY(), fieldX() + kFieldWidth - 1, fieldY(), cells);
    const int after = int(text.size()) < kFieldWidth ? int(text.size()) : kFieldWidth - 1;
    gotoxy(fieldX() + after, fieldY());
}

// The field's text without its trailing blanks, in g_buf.
std::string fieldText()
{
    getScreenText(fieldX(), fieldY(), kFieldWidth);
    for (int n = int(std::strlen(g_buf)); n > 0 && g_buf[n - 1] == ' '; --n) g_buf[n - 1] = 0;
    return g_buf;
}

// Tab: the longest common prefix of the names that match; while several do,
// each further Tab (with `cycle` holding them) shows the next one.
void complete(std::vector<std::string>& cycle, size_t& next)
{
    if (!cycle.empty()) {
        showName(cycle[next]);
        next = (next + 1) % cycle.size();
        return;
    }
    const std::vector<std::string> names = matchingNames(fieldText(), kFieldWidth);
    if (names.empty()) return;
    const std::string prefix = commonPrefix(names);
    showName(prefix);
    if (names.size() > 1) {
        cycle = names;
        // A prefix that is itself one of the names is on show already: the
        // next Tab goes on to the one after it.
        next = cycle[0] == prefix ? 1 : 0;
    }
}

// A key that the console's output draws as a character.
bool drawsACharacter(int code)
{
    return code != kBell && code != key::Backspace && code != kLineFeed && code != key::Enter
        && code != key::Esc;
}

}  // namespace

void getScreenText(int xpos, int ypos, int width)
{
    uint8_t cells[2 * 79];
    if (width > 79) width = 79;
    if (width > con::kCols - xpos + 1) width = con::kCols - xpos + 1;
    if (width < 1 || !gettext(xpos, ypos, xpos + width - 1, ypos, cells)) {
        g_buf[0] = 0;
        return;
    }
    int n = 0;
    while (n < width && cells[2 * n] != 0) {
        g_buf[n] = char(cells[2 * n]);
        ++n;
    }
    g_buf[n] = 0;
}

void forgetFileName()
{
    lastName[0] = 0;
    std::memset(g_buf, 0, sizeof g_buf);
}

void offerFileName(const char* utf8)
{
    std::string name;
    if (!utf8ToCp437(utf8, name) || name.size() > size_t(kFieldWidth)) name.clear();
    std::memcpy(lastName, name.c_str(), name.size() + 1);
}

bool enterName()
{
    showName(lastName);
    bool offered = lastName[0] != 0;  // the offered name is untouched
    std::vector<std::string> cycle;
    size_t next = 0;
    int code;
    do {
        if (wherex() < fieldX()) gotoxy(fieldX(), fieldY());
        code = readKeystroke();
        if (key::isExtended(code)) continue;
        if (code == key::Tab) {
            offered = false;
            complete(cycle, next);
            continue;
        }
        cycle.clear();
        if (offered && drawsACharacter(code)) showName("");  // a new name from the first column
        if (code == key::Backspace || drawsACharacter(code)) offered = false;
        cprintf("%c", code);
        // A line feed would take the typing below the field (and, repeated,
        // scroll the whole screen): keep the cursor on the field's row.
        if (wherey() != fieldY()) gotoxy(wherex(), fieldY());
        if (wherex() == fieldX() + kFieldWidth) gotoxy(fieldX() + kFieldWidth - 1, fieldY());
    } while (code != key::Enter && code != key::Esc);
    _setcursortype(0);
    return code == key::Enter;
}

std::string nameFromField()
{
    const std::string name = fieldText();
    std::memcpy(lastName, name.c_str(), name.size() + 1);
    return cp437ToUtf8(name);
}
