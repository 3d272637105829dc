#include "editor/key_test.h"

#include "core/config_model.h"
#include "core/held_keys.h"
#include "core/key_catalogue.h"
#include "core/keystroke_map.h"
#include "editor/cell_view.h"
#include "editor/cursor.h"
#include "editor/dialog_box.h"
#include "editor/main_screen.h"
#include "editor/screen_geometry.h"
#include "platform/console/console.h"
#include "platform/console/key_codes.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const char kTitle[] = "<< KEY TEST >>";
const char kPrompt[] = "  Press a switch or a key; <F7> ends the test";
const char kArrow[] = "\x1A";  // code page 437: a right arrow
const char kUnnamed[] = "a key this test cannot name";
constexpr int kF7 = 118;
// A cell that has answered during this test, when not lit: its label in this
// colour on the blue of the screen.
constexpr int kTestedColour = 10;  // light green

// The box stands where the encoder dialogs do, unless it would hide a cell
// that answered: then it goes up over the column headers, where no cell is.
constexpr int kRaisedBoxTop = 5;
constexpr int kTitleColumn = 38;

// Where the keys come from, on the box's bottom border.
const char* sourceText(con::KeySource source)
{
    switch (source) {
    case con::KeySource::InputDevices: return "keys: input devices";
    case con::KeySource::LinuxConsole: return "keys: Linux console";
    case con::KeySource::Kitty: return "keys: kitty keyboard protocol";
    default: return "keys: terminal (no lone Ctrl, Alt, Shift)";
    }
}

// What arrived last: a key that the keyboard itself reported as pressed
// (exact), or a keystroke as the terminal typed it.
struct Arrival {
    bool exact = false;
    int keystroke = 0;
    int keyNumber = 0, flags = 0;  // exact: the key (0: one the catalogue lacks) and the modifiers held
    bool operator==(const Arrival&) const = default;

    bool named() const { return exact ? keyNumber != 0 : keystrokeKey(keystroke).keyNumber != 0; }
    // Whether a cell with these flags and this key could have sent it.
    bool sentBy(int cellFlags, int cellKey) const
    {
        if (!exact) return keystrokeMatches(keystroke, cellFlags, cellKey);
        return keyNumber != 0 && cellKey == keyNumber && (cellFlags & 7) == flags;
    }
    bool modifierKey() const { return exact && modifierOf(keyNumber) != 0; }
    std::string text() const
    {
        if (!named()) return kUnnamed;
        return exact ? keyWithModifiers(flags, keyNumber) : keystrokeText(keystroke);
    }
};

// The state of one run of the test.
struct Test {
    bool anything = false;  // a key has arrived
    Arrival last;
    int presses = 0;  // of `last`, in a row
    bool tested[kCells] = {};
    // Presses counted since the key last changed; a modifier key pressed
    // on the way (the Ctrl of Ctrl+A) does not break the row.
    std::vector<std::pair<Arrival, int>> counts;
    Arrival lastNonModifier;
};

bool cellSent(const Test& t, int cell) { return t.anything && t.last.sentBy(cellFlags(cell), cellKey(cell)); }

// Drawn white on red: held down now, or sent the keystroke that arrived last
// (a terminal's keystroke has no release).
bool cellLit(const Test& t, int cell)
{
    return cellKeyHeld(cellKey(cell), cellFlags(cell)) || (!t.last.exact && cellSent(t, cell));
}

// The cells of the configuration in use that sent what arrived last.
struct Matches {
    int count = 0;
    int col[2] = {}, row[2] = {};  // the first two of them, column by column
};

Matches findMatches(const Test& t)
{
    Matches m;
    for (int col = 1; col <= gcols; ++col)
        for (int row = 1; row <= grows; ++row)
            if (cellSent(t, cellIndex(col, row))) {
                if (m.count < 2) {
                    m.col[m.count] = col;
                    m.row[m.count] = row;
                }
                ++m.count;
            }
    return m;
}

// Calls f(cell, place) for every visible cell, place its top-left corner.
template <typename F>
void forVisibleCells(F f)
{
    for (int i = 1; i <= visibleRows(); ++i)
        for (int k = 1; k <= visibleCols(); ++k)
            f(cellIndex(gcurcol + k - 1, gcurrow + i - 1), cellPlace(k, i));
}

// Whether the box at rows top to top + 2, with its shadow, would hide a
// visible cell that is lit.
bool boxHidesLitCell(const Test& t, int top)
{
    bool hidden = false;
    forVisibleCells([&](int cell, ScreenPlace p) {
        const bool overlaps = p.x <= kDialogRight + 1 && p.x + kCellWidth - 1 >= kDialogLeft && p.y <= top + 3
            && p.y + kCellLines - 1 >= top;
        if (overlaps && cellLit(t, cell)) hidden = true;
    });
    return hidden;
}

// A cell drawn with its label in `fg` on `bg` and its marks in `marks`.
void showCell(int cell, ScreenPlace p, int fg, int bg, int marks)
{
    textcolor(fg);
    textbackground(bg);
    gotoxy(p.x, p.y);
    showKeystroke(cell);
    char topadd[kMarkLen + 1], botadd[kMarkLen + 1];
    modifierMarks(cellFlags(cell), topadd, botadd);
    textcolor(marks);
    gotoxy(p.x + 1 + kLabelLen, p.y);
    cprintf("%s", topadd);
    gotoxy(p.x + 1 + kLabelLen, p.y + 1);
    cprintf("%s", botadd);
}

void showTestBox(int top)
{
    openDialogBox(top);
    dialogTitle(kTitleColumn, kTitle, top);
    const char* source = sourceText(con::keySource());
    const int width = kDialogRight - kDialogLeft + 1;
    dialogTitle(kDialogLeft + (width - int(std::string(source).size())) / 2, source, top + 2);
}

std::string number(int n) { return std::to_string(n); }

// Where what arrived is, from the longest way of saying it to the shortest:
// first those that name the cells (a cell with its pins), then the shorter
// ones that do not.
struct Places {
    std::vector<std::string> naming, shorter;
};

Places placeTexts(const Matches& m)
{
    if (m.count == 0) return {{"no cell has this key"}, {"no cell"}};
    const std::string c0 = number(m.col[0]), r0 = number(m.row[0]);
    if (m.count == 1) {
        const std::string cp(1, char(pinLetter(ColDefines[m.col[0] - 1])));
        const std::string rp(1, char(pinLetter(RowDefines[m.row[0] - 1])));
        return {{"column " + c0 + " (pin " + cp + "), row " + r0 + " (pin " + rp + ")",
                 "col " + c0 + " (pin " + cp + "), row " + r0 + " (pin " + rp + ")",
                 "col " + c0 + " pin " + cp + ", row " + r0 + " pin " + rp},
                {"col " + c0 + " row " + r0}};
    }
    const std::string c1 = number(m.col[1]), r1 = number(m.row[1]);
    const std::string more = m.count > 2 ? " and " + number(m.count - 2) + " more" : "";
    const std::string join = m.count > 2 ? ", " : " and ";
    return {{"column " + c0 + ", row " + r0 + join + "column " + c1 + ", row " + r1 + more,
             "col " + c0 + " row " + r0 + join + "col " + c1 + " row " + r1 + more},
            {number(m.count) + " cells"}};
}

// How many of the cells in use that carry a key have answered.
std::vector<std::string> tallyTexts(const Test& t)
{
    int tested = 0, cells = 0;
    for (int col = 1; col <= gcols; ++col)
        for (int row = 1; row <= grows; ++row) {
            const int cell = cellIndex(col, row);
            if (!isCatalogueKey(cellKey(cell))) continue;
            ++cells;
            if (t.tested[cell]) ++tested;
        }
    const std::string tally = number(tested) + "/" + number(cells);
    return {tally + " tested", tally};
}

// What arrived, where it is and how many cells have answered:
// "Ctrl+A x2 -> column 3 (pin C), row 2 (pin N)      1/24 tested". Where that
// is too long, the place is said shorter, then the blanks round the arrow go
// and the text starts at the line's edge; then the place is said shorter
// still, without naming the cells; then the tally loses its word. The
// shortest is cut to fit.
void writeMessage(const Test& t, int top)
{
    const Places places = placeTexts(findMatches(t));
    std::string what = t.last.text();
    if (t.presses > 1) what += " x" + number(t.presses);
    const size_t width = kDialogLineRight - kDialogLineLeft + 1;
    std::string line;
    for (const std::string& tally : tallyTexts(t))
        for (const std::vector<std::string>* group : {&places.naming, &places.shorter})
            for (const bool squeezed : {false, true})
                for (const std::string& where : *group) {
                    std::string head = (squeezed ? "" : " ") + what;
                    if (t.last.named())
                        head += squeezed ? kArrow + where : std::string(" ") + kArrow + " " + where;
                    const size_t room = width - tally.size() - 1;
                    line = head.substr(0, room);
                    line.resize(width - tally.size(), ' ');
                    line += tally;
                    if (head.size() <= room) return dialogMessage(kDialogLineLeft, line.c_str(), top);
                }
    dialogMessage(kDialogLineLeft, line.c_str(), top);
}

void showPrompt()
{
    showTestBox(kDialogTop);
    textcolor(kYellow);
    textbackground(kBlack);
    gotoxy(kDialogTextX, dialogLineY());
    cprintf("%s", kPrompt);
}

void show(const Test& t)
{
    const int top = boxHidesLitCell(t, kDialogTop) ? kRaisedBoxTop : kDialogTop;
    redrawScreen();
    forVisibleCells([&](int cell, ScreenPlace p) {
        if (cellLit(t, cell))
            showCell(cell, p, kWhite, kRed, kWhite);  // red marks would not show on red
        else if (t.tested[cell])
            showCell(cell, p, kTestedColour, kBlue, kRed);
    });
    if (!t.anything) return showPrompt();
    showTestBox(top);
    writeMessage(t, top);
}

// A key pressed, or a keystroke: it is the message's now, counted, and the
// cells that sent it have answered.
void arrived(Test& t, const Arrival& a)
{
    if (!a.modifierKey()) {
        if (!(a == t.lastNonModifier)) t.counts.clear();
        t.lastNonModifier = a;
    }
    auto counted =
        std::find_if(t.counts.begin(), t.counts.end(), [&](const auto& c) { return c.first == a; });
    if (counted == t.counts.end()) counted = t.counts.insert(t.counts.end(), {a, 0});
    t.presses = ++counted->second;
    t.anything = true;
    t.last = a;
    const Matches m = findMatches(t);
    for (int col = 1; col <= gcols; ++col)
        for (int row = 1; row <= grows; ++row)
            if (cellSent(t, cellIndex(col, row))) t.tested[cellIndex(col, row)] = true;
    if (m.count > 0) setView(viewColumnShowing(m.col[0]), viewRowShowing(m.row[0]));
}

}  // namespace

void runKeyTest()
{
    const int16_t viewCol = gcurcol, viewRow = gcurrow;
    con::listenToKeys(true);
    releaseAllKeys();
    Test t;
    show(t);
    for (;;) {
        const con::Input input = con::readInput();
        const int keystroke = input.keystroke();
        if (keystroke == key::ext(key::F7)) break;
        if (input.mouse()) continue;  // a click is no switch
        if (const con::KeyEvent* e = input.keyEvent()) {
            const KeyChange c = applyKeyEvent(*e);
            if (c.kind == KeyChange::Pressed && c.keyNumber == kF7 && c.flags == 0) break;
            if (c.kind == KeyChange::Pressed) arrived(t, {true, 0, c.keyNumber, c.flags});
            if (c.kind == KeyChange::Pressed || c.kind == KeyChange::Released) show(t);
        } else {
            arrived(t, {false, keystroke, 0, 0});
            show(t);
        }
    }
    con::listenToKeys(false);
    releaseAllKeys();
    setView(viewCol, viewRow);
    redrawScreen();
    highlightSelection(1);
}
