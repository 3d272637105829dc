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

// The menu items of the bar (its row, 0 or 1, and columns on the classic
// screen) and the keys they stand for; the banner's items apart.
struct MenuItem {
    int row, left, right;
    int keystroke;
};
constexpr MenuItem kMenu[] = {
    {0, 3, 14, key::Esc},           {1, 3, 14, key::ext(key::F1)},  {1, 17, 30, key::ext(key::F2)},
    {1, 31, 44, key::ext(key::F3)}, {1, 47, 62, key::ext(key::F4)}, {1, 63, 78, key::ext(key::F5)},
};
// Whether col is on the banner's item drawn from x.
template <size_t N>
bool onBannerItem(int col, int x, const char (&)[N])
{
    return col >= x && col < x + int(N) - 1;
}

// The keystroke of the menu item or banner item at (col, row), or 0.
int menuKeystrokeAt(int col, int row)
{
    if (row == 1 && onBannerItem(col, keyTestItemX(), KEYTESTITEM)) return key::ext(key::F7);
    if (row == 1 && onBannerItem(col, kKeysItemX, KEYSITEM)) return '?';
    const int shift = menuBarX() - 2;
    for (const MenuItem& m : kMenu)
        if (row == menuBarTop() + m.row && col >= m.left + shift && col <= m.right + shift)
            return m.keystroke;
    return 0;
}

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

// The mouse policy (main_screen_mouse.h).
class Policy : public con::MousePolicy {
public:
    bool letThrough(con::MouseEvent& e, bool withWheel) override
    {
        switch (e.kind) {
        case con::MouseKind::WheelUp:
        case con::MouseKind::WheelDown: return withWheel;
        case con::MouseKind::Press: return pressLetThrough(e, withWheel);
        default: return true;
        }
    }
    void forget() override { last_ = {}; }

private:
    // The last press let through: the first half of a possible double click.
    struct LastPress {
        bool valid = false;
        con::MouseEvent event;
        bool takenWithWheel = false;  // by a reader of con::readInputWithWheel()
        bool doubled = false;  // a second press followed it: the series goes on
    };
    LastPress last_;

    bool pressLetThrough(con::MouseEvent& e, bool withWheel)
    {
        // Only the left button alone clicks: the middle one (X's paste), the
        // right one and presses with Shift, Alt or Ctrl held are no click at
        // all, and no part of a double click either.
        if (e.button != 0 || e.modified) return false;
        LastPress& p = last_;
        const bool second = p.valid && p.event.col == e.col && p.event.row == e.row
            && e.atUs - p.event.atUs <= con::kDoubleClickUs;
        // A further press of a quick series (a triple click) starts afresh on
        // a screen that takes double clicks; elsewhere it is no click of its
        // own, like the second: a double click that opened the picture must
        // not pick a key with its third press.
        if (!second || (p.doubled && withWheel)) {
            p = {true, e, withWheel};
            return true;
        }
        p.event.atUs = e.atUs;
        if (p.doubled) return false;
        // The second press of a double click: a click of its own nowhere, a
        // double click only for a screen that also took the first press.
        p.doubled = true;
        if (!withWheel || !p.takenWithWheel) return false;
        e.kind = con::MouseKind::Double;
        return true;
    }
};

Policy policy;
// The console's from the start: no reader, in the program or in its tests,
// sees a mouse event that the policy drops.
[[maybe_unused]] const bool installed = (con::setMousePolicy(&policy), true);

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
    if (const int menu = menuKeystrokeAt(e.col, e.row)) return menu;
    const Place p = placeAt(e.col, e.row);
    if (!p.line) return 0;
    if (p.line == gcusy && p.pos == gcusx && onCell()) return key::Enter;
    moveCursorTo(p);
    return 0;
}
