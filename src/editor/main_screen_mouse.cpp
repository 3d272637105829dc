#include "editor/main_screen_mouse.h"

#include "core/config_model.h"
#include "editor/cursor.h"
#include "editor/main_screen.h"
#include "editor/screen_geometry.h"
#include "platform/console/key_codes.h"

namespace {

// A cursor position (gcusy, gcusx); line 0 for none.
struct Place {
    int line = 0, pos = 0;
};

// The menu items of the bar, and the banner's key test, and the keys they
// stand for.
struct MenuItem {
    int row, left, right;
    int keystroke;
};
constexpr MenuItem kMenu[] = {
    {24, 3, 14, key::Esc},           {25, 3, 14, key::ext(key::F1)},  {25, 17, 30, key::ext(key::F2)},
    {25, 31, 44, key::ext(key::F3)}, {25, 47, 62, key::ext(key::F4)}, {25, 63, 78, key::ext(key::F5)},
    {1, 66, 78, key::ext(key::F7)},
};

// The top field at (col, row): its label and its value.
Place topFieldAt(int col, int row)
{
    for (int f = 1; f <= kTopFields; ++f) {
        const ScreenPlace label = topFieldLabelPlace(f), value = topFieldValuePlace(f);
        const int valueWidth = f == kTopFields ? 12 : 6;
        if (row == label.y && col >= label.x && col < value.x + valueWidth) return {kTopFieldsLine, f};
    }
    return {};
}

Place placeAt(int col, int row)
{
    if (const Place p = topFieldAt(col, row); p.line) return p;
    if (row == columnHeaderPlace(1).y || row == columnPinPlace(1).y) {  // above the grid
        const int k = visibleColumnAt(col);
        return k ? Place{kColumnPinLine, cursorXOfColumn(k)} : Place{};
    }
    const int i = visibleRowAt(row);
    if (!i) return {};
    if (col >= rowHeaderPlace(i).x && col <= rowPinPlace(i).x) return {cursorLineOfRow(i), kRowPinX};
    const int k = visibleColumnAt(col);
    return k ? Place{cursorLineOfRow(i), cursorXOfColumn(k)} : Place{};
}

void moveCursorTo(Place p)
{
    highlightSelection(0);
    // The top lines are reached only with the view at the first row.
    const bool scroll = p.line <= kColumnPinLine && gcurrow != 1;
    if (scroll) setView(gcurcol, 1);
    setCursor(p.line, p.pos);
    if (scroll) redrawView();
    highlightSelection(1);
}

}  // namespace

int mainScreenMouse(const con::MouseEvent& e)
{
    switch (e.kind) {
    case con::MouseKind::WheelUp: return key::ext(key::Up);
    case con::MouseKind::WheelDown: return key::ext(key::Down);
    case con::MouseKind::Press:
    case con::MouseKind::Double: break;
    default: return 0;
    }
    for (const MenuItem& m : kMenu)
        if (e.row == m.row && e.col >= m.left && e.col <= m.right) return m.keystroke;
    const Place p = placeAt(e.col, e.row);
    if (!p.line) return 0;
    if (p.line == gcusy && p.pos == gcusx && onCell()) return key::Enter;
    moveCursorTo(p);
    return 0;
}
