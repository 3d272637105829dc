#include "editor/text_field.h"

#include "editor/resize_redraw.h"
#include "platform/console/console.h"
#include "platform/console/key_codes.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kBell = 7, kLineFeed = 10;
constexpr uint8_t kFieldAttr = 0x07;  // light grey on black

// A key that the console's output draws as a character.
bool drawsACharacter(int code)
{
    return code != kBell && code != key::Backspace && code != kLineFeed && code != key::Enter
        && code != key::Esc;
}

}  // namespace

void putCells(int x, int y, const std::string& text, uint8_t attr)
{
    uint8_t cells[2 * con::kMaxCols];
    const int n = std::min(int(text.size()), con::cols() - x + 1);
    if (n < 1) return;
    for (int i = 0; i < n; ++i) {
        cells[2 * i] = uint8_t(text[size_t(i)]);
        cells[2 * i + 1] = attr;
    }
    puttext(x, y, x + n - 1, y, cells);
}

void showFieldText(const TextField& field, const std::string& text)
{
    std::string shown = text.substr(0, size_t(field.width));
    shown.resize(size_t(field.width), ' ');
    putCells(field.x, field.y, shown, kFieldAttr);
    const int after = int(text.size()) < field.width ? int(text.size()) : field.width - 1;
    gotoxy(field.x + after, field.y);
}

std::string screenText(int x, int y, int width)
{
    uint8_t cells[2 * 80];
    std::string text;
    if (width < 1 || width > 80 || !gettext(x, y, x + width - 1, y, cells)) return text;
    for (int i = 0; i < width && cells[2 * i] != 0; ++i) text += char(cells[2 * i]);
    return text;
}

std::string fieldText(const TextField& field)
{
    std::string text = screenText(field.x, field.y, field.width);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

bool editField(const std::function<TextField()>& place, const std::string& offered,
               const std::function<void(int)>& onKey)
{
    TextField field = place();
    showFieldText(field, offered);
    // What a resize keeps: the text, the cursor's column in the field, the colours.
    std::string kept;
    int keptColumn = 0, keptAttr = 0;
    const ResizeRedraw followsResize(
        [&] {
            field = place();
            showFieldText(field, kept);
            gotoxy(field.x + keptColumn, field.y);
            textcolor(keptAttr & 0x0F);
            textbackground(keptAttr >> 4);
            _setcursortype(2);
        },
        [&] {
            kept = screenText(field.x, field.y, field.width);
            keptColumn = std::clamp(wherex() - field.x, 0, field.width - 1);
            keptAttr = con::textAttr();
        });
    bool untouched = !offered.empty();  // the offered text is as it was
    int code;
    do {
        if (wherex() < field.x) gotoxy(field.x, field.y);
        code = readKeystroke();
        if (key::isExtended(code)) continue;
        if (onKey) onKey(code);
        if (code == key::Tab) {
            untouched = false;
            continue;
        }
        if (untouched && drawsACharacter(code)) showFieldText(field, "");  // a new text from the first column
        if (code == key::Backspace || drawsACharacter(code)) untouched = false;
        cprintf("%c", code);
        // A line feed would take the typing below the field (and, repeated,
        // scroll the whole screen): keep the cursor on the field's row.
        if (wherey() != field.y) gotoxy(wherex(), field.y);
        if (wherex() == field.x + field.width) gotoxy(field.x + field.width - 1, field.y);
    } while (code != key::Enter && code != key::Esc);
    _setcursortype(0);
    return code == key::Enter;
}
