#include "editor/key_test.h"

#include "core/bounce_watch.h"
#include "core/cell_labels.h"
#include "core/chord_match.h"
#include "core/config_model.h"
#include "core/config_state.h"
#include "core/dead_pins.h"
#include "core/ghost_keys.h"
#include "core/held_keys.h"
#include "core/key_catalogue.h"
#include "core/keystroke_map.h"
#include "editor/cell_view.h"
#include "editor/cursor.h"
#include "editor/dialog_box.h"
#include "editor/main_screen.h"
#include "editor/screen_geometry.h"
#include "editor/view_fit.h"
#include "platform/console/console.h"
#include "platform/console/key_input.h"
#include "platform/os/clock.h"
#include "platform/console/key_codes.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <unordered_map>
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

// The box stands where the encoder dialogs do, one line taller for its notes
// (a ghost, a quiet pin), unless it would hide a cell that answered: then it
// goes up over the column headers, where no cell is.
constexpr int kBoxLines = 2;
constexpr int kRaisedBoxTop = 4;
// A cell that has bounced during this test carries this mark left of its
// label, in this colour, lit or not.
constexpr char kBounceMark = '!';
constexpr int kBounceColour = kYellow;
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
    // Exact: those of the modifiers held by switches of their own (modifier
    // keys whose press answered a cell), and those keys' names.
    int ownFlags = 0;
    std::string heldBy;
    bool operator==(const Arrival&) const = default;

    bool named() const { return exact ? keyNumber != 0 : keystrokeKey(keystroke).keyNumber != 0; }
    // Whether a cell with these flags and this key could have sent it.
    bool sentBy(int cellFlags, int cellKey) const
    {
        if (!exact) return keystrokeMatches(keystroke, cellFlags, cellKey);
        return chordAnswer(cellFlags, cellKey, keyNumber, flags, ownFlags) != ChordAnswer::None;
    }
    // All that sentBy looks at, in one number.
    uint64_t sentByKey() const
    {
        return uint64_t(exact) << 63 | uint64_t(uint32_t(keystroke) & 0x7FFFFFFF) << 32
            | uint64_t(uint16_t(keyNumber)) << 16 | uint64_t(uint8_t(flags)) << 8 | uint8_t(ownFlags);
    }
    bool modifierKey() const { return exact && modifierOf(keyNumber) != 0; }
    // The key with the modifiers that came with it, those of the held
    // switches apart.
    std::string text() const
    {
        if (!named()) return kUnnamed;
        return exact ? keyWithModifiers(flags & ~ownFlags, keyNumber) : keystrokeText(keystroke);
    }
};

// Presses of one arrival in a row, and how many of them were bounces.
struct Count {
    Arrival arrival;
    int presses = 0, bounces = 0;
};

// The cells of the configuration in use that sent an arrival.
struct Matches {
    int count = 0;
    int col[2] = {}, row[2] = {};  // the first two of them, column by column
    std::vector<MatrixPlace> places;  // all of them, column by column
};

Matches findMatches(const Arrival& a)
{
    Matches m;
    for (int col = 1; col <= gcols; ++col)
        for (int row = 1; row <= grows; ++row)
            if (const int cell = cellIndex(col, row); a.sentBy(cellFlags(cell), cellKey(cell))) {
                if (m.count < 2) {
                    m.col[m.count] = col;
                    m.row[m.count] = row;
                }
                ++m.count;
                m.places.push_back({col, row});
            }
    return m;
}

// The state of one run of the test.
struct Test {
    ConfigState config = captureConfig();  // unchanged by the test
    bool anything = false;  // a key has arrived
    Arrival last;
    Count now;  // of `last`, in a row
    bool tested[kCells] = {};
    bool held[kCells] = {};  // lit by a press of its key that is still down
    bool bounced[kCells] = {};
    // Presses counted since the key last changed; a modifier key pressed
    // on the way (the Ctrl of Ctrl+A) does not break the row.
    std::vector<Count> counts;
    Arrival lastNonModifier;
    BounceWatch bounces;
    Ghost ghost;  // of what arrived last
    int boxTop = dialogTop();
    // The cells that sent each arrival, found once: the configuration stays
    // as it is for the whole test, and a flood of keys then costs a look-up a
    // key.
    std::unordered_map<uint64_t, Matches> matches;

    const Matches& matchesOf(const Arrival& a)
    {
        auto found = matches.find(a.sentByKey());
        if (found == matches.end()) found = matches.emplace(a.sentByKey(), findMatches(a)).first;
        return found->second;
    }
};

bool cellSent(const Test& t, int cell) { return t.anything && t.last.sentBy(cellFlags(cell), cellKey(cell)); }

// Drawn white on red: held down now, or sent the keystroke that arrived last
// (a terminal's keystroke has no release).
bool cellLit(const Test& t, int cell) { return t.held[cell] || (!t.last.exact && cellSent(t, cell)); }

// Calls f(cell, place) for every visible cell, place its top-left corner.
template <typename F>
void forVisibleCells(F f)
{
    for (int i = 1; i <= visibleRows(); ++i)
        for (int k = 1; k <= visibleCols(); ++k)
            f(cellIndex(gcurcol + k - 1, gcurrow + i - 1), cellPlace(k, i));
}

// What the box at rows top to top + 1 + kBoxLines covers, its shadow too.
struct BoxArea {
    int left, top, right, bottom;
};
BoxArea boxArea(int top) { return {dialogLeft(), top, dialogRight() + 1, top + kBoxLines + 2}; }

// Whether the screen place is under the box at `top` or its shadow.
bool underBox(int x, int y, int top)
{
    const BoxArea a = boxArea(top);
    return x >= a.left && x <= a.right && y >= a.top && y <= a.bottom;
}

// Whether the box at `top`, with its shadow, would hide a visible cell that is lit.
bool boxHidesLitCell(const Test& t, int top)
{
    const BoxArea a = boxArea(top);
    bool hidden = false;
    forVisibleCells([&](int cell, ScreenPlace p) {
        const bool overlaps = p.x <= a.right && p.x + kCellWidth - 1 >= a.left && p.y <= a.bottom
            && p.y + kCellLines - 1 >= a.top;
        if (overlaps && cellLit(t, cell)) hidden = true;
    });
    return hidden;
}

// A cell drawn with its label in `fg` on `bg` and its marks in `marks`, and
// the mark of a bounce where it bounced.
void showCell(const Test& t, int cell, ScreenPlace p, int fg, int bg, int marks)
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
    if (!t.bounced[cell]) return;
    textcolor(kBounceColour);
    gotoxy(p.x, p.y);
    cprintf("%c", kBounceMark);
}

void showTestBox(int top)
{
    openDialogBox(top, kBoxLines);
    dialogTitle(dialogX(kTitleColumn), kTitle, top);
    const char* source = sourceText(con::keySource());
    const int width = dialogRight() - dialogLeft() + 1;
    dialogTitle(dialogLeft() + (width - int(std::string(source).size())) / 2, source, top + 1 + kBoxLines);
}

std::string number(int n) { return std::to_string(n); }

// Where what arrived is, from the longest way of saying it to the shortest:
// first those that name the cells (a cell with its pins), then several cells
// named in short ("c1 r1 and c3 r2"), then the shorter ones that do not name
// them.
struct Places {
    std::vector<std::string> naming, compact, shorter;
};

// A cell in short: "c3 r2".
std::string shortPlace(int col, int row)
{
    return std::string(1, 'c').append(number(col)).append(" r").append(number(row));
}

Places placeTexts(const Matches& m)
{
    if (m.count == 0) return {{"no cell has this key"}, {}, {"no cell"}};
    const std::string c0 = number(m.col[0]), r0 = number(m.row[0]);
    if (m.count == 1) {
        const std::string cp(1, char(pinLetter(ColDefines[m.col[0] - 1])));
        const std::string rp(1, char(pinLetter(RowDefines[m.row[0] - 1])));
        return {{"column " + c0 + " (pin " + cp + "), row " + r0 + " (pin " + rp + ")",
                 "col " + c0 + " (pin " + cp + "), row " + r0 + " (pin " + rp + ")",
                 "col " + c0 + " pin " + cp + ", row " + r0 + " pin " + rp},
                {},
                {"col " + c0 + " row " + r0}};
    }
    const std::string c1 = number(m.col[1]), r1 = number(m.row[1]);
    const std::string more = m.count > 2 ? " and " + number(m.count - 2) + " more" : "";
    const std::string join = m.count > 2 ? ", " : " and ";
    return {{"column " + c0 + ", row " + r0 + join + "column " + c1 + ", row " + r1 + more,
             "col " + c0 + " row " + r0 + join + "col " + c1 + " row " + r1 + more},
            {shortPlace(m.col[0], m.row[0]) + join + shortPlace(m.col[1], m.row[1]) + more},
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

// What arrived as the message says it: the key with its modifiers, how often
// in a row and how many of those were bounces, and the switches held with it:
// "A x3, 1 bounce", "Up, Left Ctrl held".
std::string arrivalText(const Test& t)
{
    std::string what = t.last.text();
    if (t.now.presses > 1) what += " x" + number(t.now.presses);
    if (t.now.bounces > 0)
        what += ", " + number(t.now.bounces) + (t.now.bounces > 1 ? " bounces" : " bounce");
    if (!t.last.heldBy.empty()) what += ", " + t.last.heldBy + " held";
    return what;
}

// The message line's width, on any screen.
size_t lineWidth() { return size_t(dialogLineRight() - dialogLineLeft() + 1); }

// What arrived (led by the label of the one cell that answers, where it has
// one), where it is and how many cells have answered:
// "Ctrl+A x2 -> column 3 (pin C), row 2 (pin N)      1/24 tested". Where that
// is too long, the place is said shorter, then the blanks round the arrow go
// and the text starts at the line's edge; then the place is said shorter
// still, without naming the cells; then the tally loses its word. The
// shortest is cut to fit.
void writeMessage(const Test& t, int top)
{
    const Matches& matches = t.matches.at(t.last.sentByKey());  // found when it arrived
    const Places places = placeTexts(matches);
    std::string what = arrivalText(t);
    // The one cell that answers leads with its label: "P1 Fire 1: Left Ctrl -> ...".
    const std::string label = matches.count == 1 ? cellLabel(matches.col[0], matches.row[0]) : "";
    if (!label.empty()) what = label + ": " + what;
    // Cells named in short only for a key heard exactly, whose message may
    // carry the buttons held: a terminal's messages stay as they were.
    const std::vector<std::string> compact = t.last.exact ? places.compact : std::vector<std::string>{};
    std::string line;
    for (const std::string& tally : tallyTexts(t))
        for (const std::vector<std::string>* group : {&places.naming, &compact, &places.shorter})
            for (const bool squeezed : {false, true})
                for (const std::string& where : *group) {
                    std::string head = (squeezed ? "" : " ") + what;
                    if (t.last.named())
                        head += squeezed ? kArrow + where : std::string(" ") + kArrow + " " + where;
                    const size_t room = lineWidth() - tally.size() - 1;
                    line = head.substr(0, room);
                    line.resize(lineWidth() - tally.size(), ' ');
                    line += tally;
                    if (head.size() <= room) return dialogMessageGlyphs(dialogLineLeft(), line, top);
                }
    dialogMessageGlyphs(dialogLineLeft(), line, top);
}

// The three held cells a ghost came from, from the longest way of saying it
// to the shortest.
std::vector<std::string> ghostTexts(const Ghost& g)
{
    MatrixPlace corners[] = {g.sameColumn, g.sameRow, g.across};
    std::sort(std::begin(corners), std::end(corners),
              [](MatrixPlace a, MatrixPlace b) { return a.col != b.col ? a.col < b.col : a.row < b.row; });
    std::string named, shortly;
    for (int i = 0; i < 3; ++i) {
        const std::string join = i == 0 ? "" : i == 1 ? ", " : " and ";
        named += join + "col " + number(corners[i].col) + " row " + number(corners[i].row);
        shortly += join + shortPlace(corners[i].col, corners[i].row);
    }
    return {"may be a ghost of " + named, "may be a ghost of " + shortly};
}

// The box's second line: a ghost of what arrived last, else the first pin
// none of whose cells has answered yet, once some have.
void writeNote(const Test& t, int top)
{
    std::vector<std::string> texts;
    if (t.ghost.found) {
        texts = ghostTexts(t.ghost);
    } else if (const QuietPin q = firstQuietPin(t.config, t.tested); q.pin) {
        texts = {"nothing yet from pin " + std::string(1, char(pinLetter(q.pin))) + ", "
                 + (q.column ? "column " : "row ") + number(q.index)};
    }
    std::string line;
    for (const std::string& text : texts) {
        line = " " + text;
        if (line.size() <= lineWidth()) break;
    }
    line.resize(std::min(line.size(), lineWidth()));
    dialogMessage(dialogLineLeft(), line.c_str(), top + 1);
}

void showPrompt()
{
    showTestBox(dialogTop());
    textcolor(kYellow);
    textbackground(kBlack);
    gotoxy(dialogTextX(), dialogLineY());
    cprintf("%s", kPrompt);
}

void show(Test& t)
{
    const int top = boxHidesLitCell(t, dialogTop()) ? kRaisedBoxTop : dialogTop();
    redrawScreen();
    forVisibleCells([&](int cell, ScreenPlace p) {
        if (cellLit(t, cell))
            showCell(t, cell, p, kWhite, kRed, kWhite);  // red marks would not show on red
        else if (t.tested[cell])
            showCell(t, cell, p, kTestedColour, kBlue, kRed);
    });
    t.boxTop = t.anything ? top : dialogTop();
    if (!t.anything) return showPrompt();
    showTestBox(top);
    writeMessage(t, top);
    writeNote(t, top);
}

// The places of the cells lit by keys held now.
std::vector<MatrixPlace> heldPlaces(const Test& t)
{
    std::vector<MatrixPlace> held;
    for (int col = 1; col <= gcols; ++col)
        for (int row = 1; row <= grows; ++row)
            if (t.held[cellIndex(col, row)]) held.push_back({col, row});
    return held;
}

// A key pressed, or a keystroke: it is the message's now, counted, and the
// cells that sent it have answered. A key pressed lights them while it is
// down; one pressed while three lit cells make a rectangle with one of them
// may be their ghost.
void arrived(Test& t, const Arrival& a, bool bounce)
{
    if (!a.modifierKey()) {
        if (!(a == t.lastNonModifier)) t.counts.clear();
        t.lastNonModifier = a;
    }
    auto counted =
        std::find_if(t.counts.begin(), t.counts.end(), [&](const Count& c) { return c.arrival == a; });
    if (counted == t.counts.end()) counted = t.counts.insert(t.counts.end(), {a, 0, 0});
    ++counted->presses;
    if (bounce) ++counted->bounces;
    t.now = *counted;
    t.anything = true;
    t.last = a;
    const std::vector<MatrixPlace> held = a.exact ? heldPlaces(t) : std::vector<MatrixPlace>{};
    t.ghost = {};
    const Matches& m = t.matchesOf(a);
    for (const MatrixPlace& p : m.places) {
        const int cell = cellIndex(p.col, p.row);
        t.tested[cell] = true;
        t.held[cell] = t.held[cell] || a.exact;
        t.bounced[cell] = t.bounced[cell] || bounce;
        if (!t.ghost.found) t.ghost = ghostOf(p, held);
    }
    if (m.count > 0) setView(viewColumnShowing(m.col[0]), viewRowShowing(m.row[0]));
}

// The terminal was resized during the test: the view that the test gives back
// (viewCol, viewRow) is fitted to it with the cursor, the test's own then
// scrolled to the first cell that sent the last key, as when it arrived.
void resized(Test& t, int16_t& viewCol, int16_t& viewRow)
{
    const int16_t testCol = gcurcol, testRow = gcurrow;
    setView(viewCol, viewRow);
    if (!fitViewToTerminal()) {
        setView(testCol, testRow);
        return;
    }
    viewCol = gcurcol;
    viewRow = gcurrow;
    if (const Matches* m = t.anything ? &t.matchesOf(t.last) : nullptr; m && m->count > 0)
        setView(viewColumnShowing(m->col[0]), viewRowShowing(m->row[0]));
    show(t);
}

// A key that the keyboard reported pressed: the modifiers held by switches of
// their own (modifier keys that lit a cell) are told apart from the rest.
void pressed(Test& t, const KeyChange& c, int64_t atUs)
{
    Arrival a;
    a.exact = true;
    a.keyNumber = c.keyNumber;
    a.flags = c.flags;
    std::vector<int> own;
    for (int cell = 0; cell < kCells; ++cell)
        if (t.held[cell] && modifierOf(cellKey(cell))
            && std::find(own.begin(), own.end(), cellKey(cell)) == own.end())
            own.push_back(cellKey(cell));
    std::sort(own.begin(), own.end());
    for (const int k : own) {
        a.ownFlags |= modifierOf(k);
        a.heldBy += (a.heldBy.empty() ? "" : ", ") + std::string(keyName(k));
    }
    arrived(t, a, t.bounces.pressed(c.keyNumber, atUs));
}

// A key let go: its cells go out.
void released(Test& t, int keyNumber, int64_t atUs)
{
    t.bounces.released(keyNumber, atUs);
    for (int cell = 0; cell < kCells; ++cell)
        if (cellKey(cell) == keyNumber) t.held[cell] = false;
}

// The visible column and row of the cell clicked, or {} for a click on no
// visible cell or on the box.
MatrixPlace clickedCell(const Test& t, const con::MouseEvent& e)
{
    const int k = visibleColumnAt(e.col), i = visibleRowAt(e.row);
    if (k == 0 || i == 0 || e.col < cellPlace(k, i).x) return {};
    if (underBox(e.col, e.row, t.boxTop)) return {};
    return {k, i};
}

}  // namespace

void runKeyTest()
{
    int16_t viewCol = gcurcol, viewRow = gcurrow;
    con::listenToKeys(true);
    releaseAllKeys();
    auto t = std::make_unique<Test>();
    MatrixPlace clicked;  // the visible cell clicked, which ends the test
    // Shown once what has arrived is taken, so that a flood of keys costs
    // what each key changes, not a screen each, and F7 within it acts at once.
    bool changed = true;
    for (;;) {
        if (changed && !con::inputQueued()) {
            show(*t);
            changed = false;
        }
        // The reader that takes the terminal's resizes (and the wheel and
        // double clicks, which are no click here).
        const con::Input input = con::readInputWithWheel();
        const int keystroke = input.keystroke();
        const int64_t now = con::clock().nowUs();
        if (keystroke == key::ext(key::F7)) break;
        if (keystroke == key::ext(key::Resize)) {
            resized(*t, viewCol, viewRow);
            continue;
        }
        if (const con::MouseEvent* m = input.mouse()) {  // a click is no switch
            if (m->kind != con::MouseKind::Press) continue;
            clicked = clickedCell(*t, *m);
            if (clicked.col) break;
        } else if (const con::KeyEvent* e = input.keyEvent()) {
            const KeyChange c = applyKeyEvent(*e);
            if (c.kind == KeyChange::Pressed && c.keyNumber == kF7 && c.flags == 0) break;
            if (c.kind == KeyChange::Pressed) pressed(*t, c, now);
            if (c.kind == KeyChange::Released) released(*t, c.keyNumber, now);
            if (c.kind == KeyChange::Pressed || c.kind == KeyChange::Released) changed = true;
        } else {
            Arrival a;
            a.keystroke = keystroke;
            arrived(*t, a, false);
            changed = true;
        }
    }
    con::listenToKeys(false);
    releaseAllKeys();
    // F7 leaves the cursor as it was; a click puts it on the cell clicked,
    // in the view as it is.
    if (clicked.col)
        setCursor(cursorLineOfRow(clicked.row), cursorXOfColumn(clicked.col));
    else
        setView(viewCol, viewRow);
    redrawScreen();
    highlightSelection(1);
}
