// The cell-by-cell painter.
#include "platform/terminal/painter.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <climits>
#include <cstring>

namespace term {

Painter::Painter(const Codes& codes) : codes_(codes)
{
    for (int c = 0; c < 256; ++c) {
        const std::string glyph = codes.glyph(uint8_t(c));
        blank_[c] = glyph == " ";
        repeatable_[c] = glyph.size() == 1 && glyph[0] >= 0x20 && glyph[0] < 0x7F;
        look_[c] = codes.look(uint8_t(c), false);
        blankLook_[c] = codes.look(uint8_t(c), true);
    }
    inColour_ = codes.erasesInColour();
    plainErase_ = !inColour_ && codes.erasesPlain();
    canErase_ = (inColour_ || plainErase_) && !codes.eraseChars(1).empty();
    canEraseLine_ = (inColour_ || plainErase_) && !codes.eraseLine().empty();
}

void Painter::setSize(int cols, int rows, bool lastCellSafe)
{
    terminalCols_ = cols;
    terminalRows_ = rows;
    // Beyond the part that it keeps a copy of, the terminal is never painted:
    // its bottom-right cell then is not in the copy.
    if (cols > kMostCols || rows > kMostRows) lastCellSafe = true;
    cols = std::min(cols, kMostCols);
    rows = std::min(rows, kMostRows);
    if (cols != cols_ || rows != rows_ || lastCellSafe != lastCellSafe_) valid_ = false;
    cols_ = cols;
    rows_ = rows;
    lastCellSafe_ = lastCellSafe;
    layout_ = layoutFor(cols, rows, layout_.cols, layout_.rows);
}

void Painter::scrolled(int top, int bottom, int lines)
{
    if (!hinted_) {
        hint_ = {top, bottom, lines};
        hinted_ = true;
    } else if (top == hint_.top && bottom == hint_.bottom) {
        hint_.lines += lines;
    } else {
        hintsClash_ = true;
    }
}

void Painter::scrolledSideways(int left, int right, int top, int bottom, int columns)
{
    if (!sideHinted_) {
        sideways_ = {left, right, top, bottom, columns};
        sideHinted_ = true;
    } else if (left == sideways_.left && right == sideways_.right && top == sideways_.top
               && bottom == sideways_.bottom) {
        sideways_.columns += columns;
    } else {
        sideClash_ = true;
    }
}

// A blank looks the same in any foreground: only its background counts.
bool Painter::looksSame(const con::Cell& want, const con::Cell& shown) const
{
    if (shown.attr & kUnknown.attr) return false;
    if (blank(want.ch) && blank(shown.ch)) return sameBlank(want.attr, shown.attr);
    return want.ch == shown.ch && sameGlyph(want.attr, shown.attr);
}

void Painter::composeTarget(const ScreenCells& screen)
{
    // Around the screen the terminal is blank; only the screen's cells change
    // from one frame to the next on a terminal of the same size.
    if (target_.size() != size_t(cols_ * rows_) || !valid_)
        target_.assign(size_t(cols_ * rows_), con::Cell{' ', 0x07});
    placeScreen(layout_, cols_, rows_, screen, target_.data());
    // A glyph in its own background (a hint hidden so) is a blank in that
    // background: it looks the same in colour, costs less, and stays hidden
    // on a terminal without colours and in a copy of the text.
    for (con::Cell& c : target_)
        if ((c.attr & 0x0F) == (c.attr >> 4 & 0x07)) c.ch = ' ';
}

int Painter::commonBackground(int fromRow, int toRow) const
{
    int blanks[8] = {};
    for (auto c = target_.begin() + fromRow * cols_; c != target_.begin() + toRow * cols_; ++c)
        if (blank(c->ch)) ++blanks[(c->attr >> 4) & 7];
    return int(std::max_element(blanks, blanks + 8) - blanks);
}

// Clears the terminal in the background most of its blanks want (or in its
// default rendition).
void Painter::clearAll(std::string& out)
{
    const std::string clear = inColour_ || plainErase_ ? codes_.clearScreen() : std::string();
    if (clear.empty()) return;
    penFor(out, con::Cell{' ', uint8_t(inColour_ ? commonBackground(0, rows_) << 4 | 0x07 : 0x07)});
    out += clear;
    shown_.cells.assign(shown_.cells.size(), con::Cell{' ', uint8_t(shown_.attr)});
    shown_.row = shown_.col = 0;
}

// To a cell, by the cheapest way: a move, or (where a change is made there
// next) writing the cells on the way again where they look as they should
// in the current colours.
void Painter::moveTo(std::string& out, int row, int col, bool changeNext)
{
    if (row == shown_.row && col == shown_.col) return;
    const std::string move = codes_.move(shown_.row, shown_.col, row, col);
    if (changeNext && row == shown_.row && shown_.col < col && shown_.attr >= 0
        && crossGap(out, row, col, move.size()))
        return;
    out += move;
    shown_.row = row;
    shown_.col = col;
}

// Along a row to `col` by writing the cells on the way again, where each
// looks as it should in the current colours and all cost fewer than `move`
// bytes; false where that does not pay.
bool Painter::crossGap(std::string& out, int row, int col, size_t move)
{
    std::string over;
    for (int c = shown_.col; c < col; ++c) {
        const con::Cell want = target_[size_t(row * cols_ + c)];
        const bool asIs =
            blank(want.ch) ? sameBlank(want.attr, shown_.attr) : sameGlyph(want.attr, shown_.attr);
        if (!asIs) return false;
        over += codes_.glyph(want.ch);
        if (over.size() >= move) return false;
    }
    out += over;
    for (int c = shown_.col; c < col; ++c)
        shown_.cells[size_t(row * cols_ + c)] = {target_[size_t(row * cols_ + c)].ch, uint8_t(shown_.attr)};
    shown_.col = col;
    return true;
}

// The colours for `want`; for a blank only the background counts, and it
// takes the colours of the glyph `next` to be written after it where that
// costs no more.
void Painter::penFor(std::string& out, const con::Cell& want, int next)
{
    int to = want.attr;
    if (shown_.attr >= 0 && !blank(want.ch) && sameGlyph(want.attr, shown_.attr)) return;
    if (blank(want.ch) && shown_.attr >= 0) {
        const bool keep = sameBlank(shown_.attr, want.attr);
        to = keep ? shown_.attr : (shown_.attr & 0x0F) | (want.attr & 0x70);
        if (next >= 0 && next != to && sameBlank(next, want.attr)) {
            const size_t viaKept =
                codes_.pen(shown_.attr, uint8_t(to)).size() + codes_.pen(to, uint8_t(next)).size();
            if (codes_.pen(shown_.attr, uint8_t(next)).size() <= viaKept) to = next;
        }
    }
    if (to == shown_.attr) return;
    out += codes_.pen(shown_.attr, uint8_t(to));
    shown_.attr = to;
}

// Within paintRow: the first cell from `from` on that has to change, as the
// row stood when its painting began (cells are only ever painted from left
// to right, so what lies ahead stays as it was).
int Painter::nextChange(int from) const { return from < cols_ ? next_[size_t(from)] : cols_; }

// The colours of the glyph painted next on the row after `from`, or -1.
int Painter::nextGlyphAttr(int row, int from) const
{
    const int next = nextChange(from);
    if (next >= cols_) return -1;
    const con::Cell want = target_[size_t(row * cols_ + next)];
    return blank(want.ch) ? -1 : want.attr;
}

bool Painter::rowChanged(int r) const
{
    // Most rows of a frame are as they were, cell for cell.
    return std::memcmp(&target_[size_t(r * cols_)], &shown_.cells[size_t(r * cols_)],
                       size_t(cols_) * sizeof(con::Cell))
        != 0;
}

// The changed cells row by row, or where that sends less, in the order that
// needs the fewest pen changes: the cells of one pen (with the blanks its
// background shows) across the rows, then those of the next.
void Painter::paintChanges(std::string& out)
{
    // (Across two rows at least: within one, going back costs moves.)
    int changedRows = 0;
    for (int r = 0; r < rows_ && changedRows < 2; ++r) changedRows += rowChanged(r);
    const int passes = repainting_ || changedRows < 2 ? 0 : penPasses();
    if (passes < 2) {
        for (int r = 0; r < rows_; ++r)
            if (rowChanged(r)) paintRow(out, r);
        return;
    }
    const Shown start = shown_;
    std::string byRows;
    for (int r = 0; r < rows_; ++r)
        if (rowChanged(r)) paintRow(byRows, r);
    Shown rowsDone = std::move(shown_);
    shown_ = start;
    std::string byPens;
    for (pass_ = 0; pass_ < passes; ++pass_)
        for (int r = 0; r < rows_; ++r)
            if (rowPasses_[size_t(r)] & 1u << pass_) paintRow(byPens, r);
    pass_ = -1;
    if (byRows.size() <= byPens.size()) {
        shown_ = std::move(rowsDone);
        out += byRows;
    } else {
        out += byPens;
    }
}

// The pens the changed cells need, put in order from the pen in force, the
// nearest next each time; each attribute's pass (glyphs and blanks apart)
// goes to passOf_. Returns the number of passes, 0 for too many to order.
int Painter::penPasses()
{
    std::vector<con::Cell> needs;  // a cell of each look that changes
    for (int r = 0; r < rows_; ++r) {
        if (!rowChanged(r)) continue;
        for (int c = 0; c < cols_; ++c) {
            const con::Cell want = target_[size_t(r * cols_ + c)];
            if (looksSame(want, shown_.cells[size_t(r * cols_ + c)])) continue;
            const bool b = blank(want.ch);
            auto same = [&](const con::Cell& n) {
                return b ? blank(n.ch) && sameBlank(n.attr, want.attr)
                         : !blank(n.ch) && sameGlyph(n.attr, want.attr);
            };
            if (std::none_of(needs.begin(), needs.end(), same)) needs.push_back(want);
            if (needs.size() > 16) return 0;
        }
    }
    // Blanks whose background a glyph's pen shows go with that pen.
    std::erase_if(needs, [&](const con::Cell& n) {
        return blank(n.ch) && std::any_of(needs.begin(), needs.end(), [&](const con::Cell& g) {
                   return !blank(g.ch) && sameBlank(g.attr, n.attr);
               });
    });
    std::vector<int> order;
    for (int at = shown_.attr; !needs.empty();) {
        auto next = needs.begin();
        size_t least = SIZE_MAX;
        for (auto n = needs.begin(); n != needs.end(); ++n) {
            const int to = blank(n->ch) && at >= 0 ? (at & 0x0F) | (n->attr & 0x70) : n->attr;
            if (const size_t cost = codes_.pen(at, uint8_t(to)).size(); cost < least) {
                least = cost;
                next = n;
            }
        }
        at = next->attr;
        order.push_back(blank(next->ch) ? -1 - next->attr : next->attr);
        needs.erase(next);
    }
    for (int a = 0; a < 256; ++a) {
        passOf_[0][a] = passOf_[1][a] = -1;
        for (int k = int(order.size()) - 1; k >= 0; --k) {
            const int attr = order[size_t(k)] < 0 ? -1 - order[size_t(k)] : order[size_t(k)];
            if (order[size_t(k)] >= 0 && sameGlyph(a, attr)) passOf_[0][a] = int8_t(k);
            if (sameBlank(a, attr)) passOf_[1][a] = int8_t(k);
        }
    }
    // The passes each row has cells of.
    rowPasses_.assign(size_t(rows_), 0);
    for (int r = 0; r < rows_; ++r) {
        if (!rowChanged(r)) continue;
        for (int c = 0; c < cols_; ++c) {
            const con::Cell want = target_[size_t(r * cols_ + c)];
            if (!looksSame(want, shown_.cells[size_t(r * cols_ + c)]))
                rowPasses_[size_t(r)] |= 1u << passOf_[blank(want.ch)][want.attr];
        }
    }
    return int(order.size());
}

void Painter::paintRow(std::string& out, int row)
{
    const con::Cell* want = &target_[size_t(row * cols_)];
    const con::Cell* shown = &shown_.cells[size_t(row * cols_)];
    // Glyphs never go into the bottom-right cell of a terminal that would
    // scroll then; erasing may blank it.
    const int limit = row == rows_ - 1 && !lastCellSafe_ ? cols_ - 1 : cols_;
    next_.resize(size_t(cols_) + 1);
    next_[size_t(cols_)] = int16_t(cols_);
    for (int c = cols_ - 1; c >= 0; --c)
        next_[size_t(c)] =
            looksSame(want[c], shown[c]) || !inPass(want[c]) ? next_[size_t(c) + 1] : int16_t(c);
    for (int c = nextChange(0); c < cols_; c = nextChange(c)) {
        if (blank(want[c].ch)) {
            c = paintBlanks(out, row, c);
            continue;
        }
        if (c >= limit) return;
        int end = c + 1;
        while (end < limit && want[end].ch == want[c].ch && sameGlyph(want[end].attr, want[c].attr)
               && next_[size_t(end)] == end)
            ++end;
        c = paintGlyphs(out, row, c, end);
    }
}

// After a row's last column the cursor is anywhere (the terminal may be
// about to wrap): the next glyph comes after a move.
void Painter::wrote(int row, int end)
{
    shown_.row = end < cols_ ? row : -1;
    shown_.col = end < cols_ ? end : -1;
}

int Painter::paintGlyphs(std::string& out, int row, int col, int end)
{
    const con::Cell want = target_[size_t(row * cols_ + col)];
    moveTo(out, row, col);
    penFor(out, want);
    const int n = end - col;
    const std::string glyph = codes_.glyph(want.ch);
    const std::string repeated = n >= 2 && repeatable_[want.ch] ? codes_.repeat(want.ch, n) : std::string();
    if (!repeated.empty() && repeated.size() < glyph.size() * size_t(n))
        out += repeated;
    else
        for (int i = 0; i < n; ++i) out += glyph;
    std::fill_n(shown_.cells.begin() + row * cols_ + col, n, con::Cell{want.ch, uint8_t(shown_.attr)});
    wrote(row, end);
    return end;
}

// A run of blanks of one background from `col` on: written as spaces (only
// where they changed), erased with its neighbours that are blank alike, or
// erased to the end of the row, whichever costs least.
int Painter::paintBlanks(std::string& out, int row, int col)
{
    const con::Cell* want = &target_[size_t(row * cols_)];
    const int limit = row == rows_ - 1 && !lastCellSafe_ ? cols_ - 1 : cols_;
    auto alike = [&](int c) { return blank(want[c].ch) && sameBlank(want[c].attr, want[col].attr); };
    int changed = col + 1;  // the run of changed blanks
    while (changed < cols_ && alike(changed) && next_[size_t(changed)] == changed) ++changed;
    int erased = changed;  // blanks alike, changed or not, up to the last changed one
    bool toEnd = true;
    const bool canErase = canErase_ && erasable(want[col].attr),
               canEraseLine = canEraseLine_ && erasable(want[col].attr);
    if (canErase || canEraseLine) {
        int c = changed;
        for (; c < cols_ && alike(c); ++c)
            if (next_[size_t(c)] == c) erased = c + 1;
        toEnd = c == cols_;
    }
    const int spaces = std::min(changed, limit) - col;

    // The cost of each way, with the move to the next change it leaves.
    auto follow = [&](int from, int upTo) {
        const int next = nextChange(upTo);
        return next < cols_ && from < cols_ && next != from ? codes_.move(row, from, row, next).size() : 0;
    };
    enum { None, Spaces, Erase, EraseLine } way = None;
    size_t best = SIZE_MAX;
    std::string written, erase;
    if (spaces > 0 && (erased <= col + spaces || (!canErase && !(canEraseLine && toEnd)))) {
        written = spaces >= 2 ? codes_.repeat(' ', spaces) : std::string();
        if (written.empty() || written.size() >= size_t(spaces)) written.assign(size_t(spaces), ' ');
        best = written.size() + follow(col + spaces, col + spaces);
        way = Spaces;
    }
    if (canErase) {
        erase = codes_.eraseChars(erased - col);
        if (const size_t cost = erase.size() + follow(col, erased); cost < best) {
            best = cost;
            way = Erase;
        }
    }
    if (canEraseLine && toEnd && codes_.eraseLine().size() <= best) way = EraseLine;
    if (way == None) return cols_;

    const int end = way == Spaces ? col + spaces : way == Erase ? erased : cols_;
    moveTo(out, row, col);
    penFor(out, want[col], end < cols_ ? nextGlyphAttr(row, end) : -1);
    const con::Cell blankCell{' ', uint8_t(shown_.attr)};
    std::fill(shown_.cells.begin() + row * cols_ + col, shown_.cells.begin() + row * cols_ + end, blankCell);
    if (way == Spaces) {
        out += written;
        wrote(row, end);
    } else {
        out += way == Erase ? erase : codes_.eraseLine();
    }
    return end;
}

// Paints the frame's changes as they stand and, from the same start, after
// `first` (a shortcut that moves cells on the terminal); keeps whichever
// sends less.
template <class First>
void Painter::plainOr(std::string& out, First first)
{
    Shown before = shown_;
    std::string plain;
    paintChanges(plain);
    std::swap(before, shown_);  // `before` now holds the plain outcome
    std::string tried;
    first(tried);
    paintChanges(tried);
    if (tried.size() < plain.size()) {
        out += tried;
    } else {
        shown_ = std::move(before);
        out += plain;
    }
}

// The rows to scroll for a hint: those it names, or with up to as many rows
// again above or below them where more cells then come out right (a line
// above the rows that moves with them, say).
Painter::Hint Painter::scrollRegion(const Hint& h) const
{
    const int n = std::abs(h.lines);
    const int first = std::max(layout_.firstRow, h.top - n), last = std::min(layout_.rows - 1, h.bottom + n);
    // For each terminal row: the cells that look right now, and those that
    // would once the row `lines` further on came there.
    auto matching = [&](int targetRow, int shownRow) {
        int k = 0;
        for (int c = 0; c < cols_; ++c)
            k +=
                looksSame(target_[size_t(targetRow * cols_ + c)], shown_.cells[size_t(shownRow * cols_ + c)]);
        return k;
    };
    std::vector<int> now(size_t(last - first + 1)), moved(now.size());
    for (int sr = first; sr <= last; ++sr) {
        const int r = layout_.rowOf(sr);
        now[size_t(sr - first)] = matching(r, r);
        if (sr + h.lines >= first && sr + h.lines <= last)
            moved[size_t(sr - first)] = matching(r, layout_.rowOf(sr + h.lines));
    }
    Hint best = h;
    int bestGain = INT32_MIN;
    for (int top = h.top; top >= first; --top)
        for (int bottom = h.bottom; bottom <= last; ++bottom) {
            int gain = 0;
            for (int sr = top; sr <= bottom; ++sr) {
                const int from = sr + h.lines;
                gain +=
                    (from >= top && from <= bottom ? moved[size_t(sr - first)] : 0) - now[size_t(sr - first)];
            }
            if (gain > bestGain) {
                bestGain = gain;
                best = {top, bottom, h.lines};
            }
        }
    return best;
}

// With a hint that rows moved: scrolls them first where that sends less
// than painting them again.
bool Painter::scrollFirst(std::string& out)
{
    if (hint_.lines == 0 || hint_.top < layout_.firstRow || hint_.bottom >= layout_.rows
        || std::abs(hint_.lines) > hint_.bottom - hint_.top)
        return false;
    const Hint h = scrollRegion(hint_);
    const int height = h.bottom - h.top + 1;
    const int top = layout_.rowOf(h.top), bottom = top + height - 1;
    const std::string scroll = codes_.scrollRows(top, bottom, h.lines, terminalRows_);
    if (scroll.empty()) return false;

    plainOr(out, [&](std::string& scrolled) {
        // The rows that move in: blank in the colours they want most, where
        // the terminal erases so, or in its default rendition.
        const int inFrom = h.lines > 0 ? bottom + 1 - h.lines : top,
                  inTo = h.lines > 0 ? bottom + 1 : top - h.lines;
        con::Cell movedIn = kUnknown;
        if (inColour_ || plainErase_) {
            penFor(scrolled,
                   con::Cell{' ', uint8_t(inColour_ ? commonBackground(inFrom, inTo) << 4 | 0x07 : 0x07)});
            movedIn = {' ', uint8_t(shown_.attr)};
        }
        scrolled += scroll;
        auto rowAt = [&](int r) { return shown_.cells.begin() + r * cols_; };
        if (h.lines > 0)
            std::copy(rowAt(top + h.lines), rowAt(bottom + 1), rowAt(top));
        else
            std::copy_backward(rowAt(top), rowAt(bottom + 1 + h.lines), rowAt(bottom + 1));
        std::fill(rowAt(inFrom), rowAt(inTo), movedIn);
        shown_.row = shown_.col = -1;
    });
    return true;
}

// Cells of a row as the terminal moves them for characters put in (n > 0)
// or taken out (n < 0) at `col`.
void Painter::moveCells(int row, int col, int n)
{
    const auto begin = shown_.cells.begin() + row * cols_, at = begin + col, end = begin + cols_;
    const con::Cell fill = inColour_ && shown_.attr >= 0 ? con::Cell{' ', uint8_t(shown_.attr)} : kUnknown;
    const int k = std::min(std::abs(n), int(end - at));
    if (n > 0) {
        std::copy_backward(at, end - k, end);
        std::fill(at, at + k, fill);
    } else {
        std::copy(at + k, end, at);
        std::fill(end - k, end, fill);
    }
}

// Paints a row, first moving the cells of its columns left to right by
// `columns` (left when positive) with the terminal's own insert and delete
// where that sends less than painting the row as it stands.
void Painter::shiftRow(std::string& out, int row, int left, int right, int columns)
{
    const Shown start = shown_;
    std::string plain;
    paintRow(plain, row);
    Shown painted = shown_;
    shown_ = start;
    const int n = std::abs(columns);
    std::string shifted;
    moveTo(shifted, row, left, false);
    shifted += columns > 0 ? codes_.deleteChars(n) : codes_.insertChars(n);
    moveCells(row, left, -columns);
    if (right + 1 < cols_) {
        moveTo(shifted, row, columns > 0 ? right + 1 - n : right + 1, false);
        shifted += columns > 0 ? codes_.insertChars(n) : codes_.deleteChars(n);
        moveCells(row, shown_.col, columns);
    }
    paintRow(shifted, row);
    if (shifted.size() < plain.size()) {
        out += shifted;
    } else {
        shown_ = std::move(painted);
        out += plain;
    }
}

// With a hint that columns of rows moved: moves the rows' cells first where
// that sends less than painting them again.
bool Painter::shiftFirst(std::string& out)
{
    const Sideways h = sideways_;
    const int n = std::abs(h.columns);
    if (h.columns == 0 || h.left < 0 || h.right >= layout_.cols || n > h.right - h.left
        || h.top < layout_.firstRow || h.bottom >= layout_.rows || h.top > h.bottom
        || codes_.insertChars(n).empty() || codes_.deleteChars(n).empty())
        return false;
    plainOr(out, [&](std::string& shifted) {
        for (int sr = h.top; sr <= h.bottom; ++sr)
            shiftRow(shifted, layout_.rowOf(sr), layout_.left + h.left, layout_.left + h.right, h.columns);
    });
    return true;
}

void Painter::placeCursor(std::string& out, int cursorShape, int cursorX, int cursorY)
{
    if (cursorShape != 0) {
        const int shownY = cursorY - 1 < layout_.firstRow ? layout_.firstRow : cursorY - 1;
        moveTo(out, layout_.rowOf(shownY), layout_.left + cursorX - 1, false);
    }
    if (cursorShape != cursorShown_) {
        out += codes_.cursor(cursorShape);
        cursorShown_ = cursorShape;
    }
}

std::string Painter::frame(const ScreenCells& screen, int cursorShape, int cursorX, int cursorY)
{
    if (screen.cols != layout_.cols || screen.rows != layout_.rows) {
        layout_ = layoutFor(cols_, rows_, screen.cols, screen.rows);
        valid_ = false;
    }
    std::string out;
    const bool full = !valid_;
    const bool hinted = hinted_ && !hintsClash_, sideways = sideHinted_ && !sideClash_;
    hinted_ = hintsClash_ = sideHinted_ = sideClash_ = false;
    composeTarget(screen);
    valid_ = true;
    repainting_ = full;
    if (full) {
        shown_.cells.assign(target_.size(), kUnknown);
        shown_.attr = -1;
        shown_.row = shown_.col = -1;
        // Hide the cursor while painting everything.
        out += codes_.cursor(0);
        cursorShown_ = 0;
        clearAll(out);
    }
    const bool shortcut = layout_.fits && !full && (hinted ? scrollFirst(out) : sideways && shiftFirst(out));
    if (!shortcut) paintChanges(out);
    // The notice comes with a full repaint, which hid the cursor.
    if (layout_.fits) placeCursor(out, cursorShape, cursorX, cursorY);
    return out;
}

}  // namespace term
