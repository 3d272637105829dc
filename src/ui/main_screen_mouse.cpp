#include "ui/main_screen_mouse.h"

#include "config/config_model.h"
#include "platform/key_codes.h"
#include "ui/cursor.h"
#include "ui/main_screen.h"

namespace {

// A cursor position (gcusy, gcusx); line 0 for none.
struct Place {
    int line = 0, pos = 0;
};

// The menu items of the bar and the keys they stand for.
struct MenuItem {
    int row, left, right;
    int keystroke;
};
constexpr MenuItem kMenu[] = {
    {24, 3, 14, key::Esc},           {25, 3, 14, key::ext(key::F1)},  {25, 17, 30, key::ext(key::F2)},
    {25, 31, 44, key::ext(key::F3)}, {25, 47, 62, key::ext(key::F4)}, {25, 63, 78, key::ext(key::F5)},
};

// The top field at (col, row): its label and its value.
Place topFieldAt(int col, int row)
{
    static const int left[] = {3, 30, 56}, right[] = {23, 50, 77};
    if (row != 3) return {};
    for (int f = 0; f < 3; ++f)
        if (col >= left[f] && col <= right[f]) return {1, f + 1};
    return {};
}

// Visible column k (from 1) whose block of 9 screen columns from `first`
// holds `col` within its `width` columns; 0 for none.
int visibleColumnAt(int col, int first, int width)
{
    if (col < first) return 0;
    const int k = (col - first) / 9 + 1;
    return k <= visibleCols() && (col - first) % 9 < width ? k : 0;
}

// Visible row i (from 1) whose two screen rows from row 9 hold `row`.
int visibleRowAt(int row)
{
    if (row < 9) return 0;
    const int i = (row - 9) / 3 + 1;
    return i <= visibleRows() && (row - 9) % 3 < 2 ? i : 0;
}

Place placeAt(int col, int row)
{
    if (const Place p = topFieldAt(col, row); p.line) return p;
    if (row == 6 || row == 7) {  // a column's header and pin
        const int k = visibleColumnAt(col, 15, 6);
        return k ? Place{2, k + 1} : Place{};
    }
    const int i = visibleRowAt(row);
    if (!i) return {};
    if (col >= 5 && col <= 10) return {i + 2, 1};  // the row's header and pin
    const int k = visibleColumnAt(col, 14, 8);
    return k ? Place{i + 2, k + 1} : Place{};
}

void moveCursorTo(Place p)
{
    highlightSelection(0);
    // The top lines are reached only with the view at the first row.
    const bool scroll = p.line <= 2 && gcurrow != 1;
    if (scroll) gcurrow = 1;
    gcusy = int16_t(p.line);
    gcusx = int16_t(p.pos);
    if (scroll) {
        textcolor(kLightGrey);
        textbackground(kBlue);
        drawmatbox();
        labelcols();
        labelrows();
    }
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
    if (p.line >= 3 && p.pos >= 2 && p.line == gcusy && p.pos == gcusx) return key::Enter;
    moveCursorTo(p);
    return 0;
}
