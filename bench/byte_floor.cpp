#include "byte_floor.h"

#include "platform/terminal/terminfo.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>

namespace bench {
namespace {

constexpr size_t kNever = SIZE_MAX / 4;

ByteFloor::Look lookOf(const model::Cell& c)
{
    const int fg = model::shownFg(c), bg = model::shownBg(c);
    if (c.ch == U' ' || (fg == bg && !c.bold)) return {U' ', 0, bg, false};
    return {c.ch, fg, bg, c.bold};
}

size_t utf8Size(char32_t ch) { return ch < 0x80 ? 1 : ch < 0x800 ? 2 : ch < 0x10000 ? 3 : 4; }

int shownBgOf(const ByteFloor::Pen& p)
{
    model::Cell c;
    c.fg = p.fg;
    c.bg = p.bg;
    c.reverse = p.reverse;
    return model::shownBg(c);
}

// The parameters of a string of the form CSI parameters m, or nullopt.
std::optional<std::string> sgrParams(const std::string& s)
{
    if (s.size() < 3 || s.compare(0, 2, "\x1b[") != 0 || s.back() != 'm') return std::nullopt;
    std::string p = s.substr(2, s.size() - 3);
    if (p.empty() || p.find_first_not_of("0123456789;") != std::string::npos) return std::nullopt;
    return p;
}

void relax(size_t& at, size_t cost) { at = std::min(at, cost); }

}  // namespace

ByteFloor::ByteFloor(const model::TerminalType& type, int cols, int rows)
    : type_(type), codes_(model::utf8Codes(type)), cols_(cols), rows_(rows)
{
    const term::TerminalCaps& c = type.caps;
    colourErase_ = c.bce && type.mode != term::ColourMode::Mono;
    // Combining needs every part as a parameter string and the terminal's
    // sgr to show a reset that takes more after it.
    combines_ = c.sgr0.find("\x1b[") != std::string::npos && sgrParams(c.bold) && sgrParams(c.rev);
    const bool colours = type.mode != term::ColourMode::Mono && !c.setaf.empty() && !c.setab.empty();
    for (int i = 0; i < 256 && colours; ++i) {
        const std::string fg = ti::parm(c.setaf, i), bg = ti::parm(c.setab, i);
        const auto fp = sgrParams(fg), bp = sgrParams(bg);
        combines_ = combines_ && fp && bp;
        fgParam_[i] = fp ? *fp : fg;
        bgParam_[i] = bp ? *bp : bg;
    }
}

bool ByteFloor::erasable(const Look& l) const
{
    return l.ch == U' ' && (colourErase_ || l.bg == model::kDefaultBg);
}

size_t ByteFloor::move(int fromRow, int fromCol, int row, int col) const
{
    return codes_.move(fromRow, fromCol, row, col).size();
}

// One SGR from one pen to the next: the parameters that change, after a
// reset where a rendition must go off or nothing is known.
size_t ByteFloor::sgr(const std::optional<Pen>& from, const Pen& to) const
{
    if (from == to) return 0;
    const term::TerminalCaps& c = type_.caps;
    const bool reset = !from || (from->bold && !to.bold) || (from->reverse && !to.reverse)
        || (from->fg >= 0 && to.fg < 0) || (from->bg >= 0 && to.bg < 0);
    const Pen was = reset ? Pen{-1, -1, false, false} : *from;
    std::vector<std::string> parts;
    if (to.fg >= 0 && to.fg != was.fg) parts.push_back(fgParam_[to.fg & 255]);
    if (to.bg >= 0 && to.bg != was.bg) parts.push_back(bgParam_[to.bg & 255]);
    if (to.bold && !was.bold) parts.push_back(combines_ ? *sgrParams(c.bold) : c.bold);
    if (to.reverse && !was.reverse) parts.push_back(combines_ ? *sgrParams(c.rev) : c.rev);
    size_t n = 0;
    if (!combines_) {
        n = reset ? c.sgr0.size() : 0;
        for (const std::string& p : parts) n += p.size();
        return n;
    }
    if (parts.empty()) return reset ? 3 : 0;  // CSI m
    n = 2 + parts.size();  // CSI, the separators and the final m
    if (reset) n += 2;  // "0;"
    for (const std::string& p : parts) n += p.size();
    return n;
}

// The pen `p` (nullopt: unknown) with the background that shows `bg` in a
// blank, as cheaply as that goes.
ByteFloor::Pen ByteFloor::withBlank(const std::optional<Pen>& p, int bg) const
{
    Pen base = p ? *p : Pen{-1, -1, false, false};
    if (shownBgOf(base) == bg) return base;
    if (type_.mode != term::ColourMode::Mono) return {base.fg, bg, base.bold, base.reverse};
    base.reverse = !base.reverse;
    if (!base.reverse) base.bold = false;  // reverse goes off with a reset
    return base;
}

// The cheapest order of the pens a frame needs (and of the blanks, which need
// a background alone), from the best of the pens that may be in force;
// `pens` then holds those that may be in force afterwards: any the frame
// used, for an encoding may end a frame on any of them.
size_t ByteFloor::penPath(const std::vector<Pen>& pensIn, const std::vector<int>& blanksIn,
                          std::vector<std::optional<Pen>>& starts) const
{
    std::vector<Pen> pens;
    for (const Pen& p : pensIn)
        if (std::find(pens.begin(), pens.end(), p) == pens.end()) pens.push_back(p);
    std::vector<int> blanks;
    for (int b : blanksIn)
        if (std::find(blanks.begin(), blanks.end(), b) == blanks.end()
            && std::none_of(pens.begin(), pens.end(), [&](const Pen& p) { return shownBgOf(p) == b; }))
            blanks.push_back(b);
    const size_t n = pens.size() + blanks.size();
    if (n == 0) return 0;
    auto enter = [&](size_t node, const std::optional<Pen>& from) {
        return node < pens.size() ? pens[node] : withBlank(from, blanks[node - pens.size()]);
    };
    struct State {
        size_t cost = kNever;
        Pen pen{};
    };
    // The first pen, from the cheapest start.
    auto first = [&](size_t node) {
        State best;
        for (const std::optional<Pen>& s : starts) {
            const Pen p = enter(node, s);
            if (const size_t cost = sgr(s, p); cost < best.cost) best = {cost, p};
        }
        return best;
    };
    std::vector<std::optional<Pen>> after(pens.begin(), pens.end());
    for (int b : blanks)
        for (const std::optional<Pen>& p :
             std::vector<std::optional<Pen>>(after.begin(), after.begin() + long(pens.size())))
            after.push_back(withBlank(p, b));
    size_t total = kNever;
    if (n > 12) {  // too many for every order: the nearest next each time
        std::vector<bool> done(n);
        State at;
        for (size_t k = 0; k < n; ++k) {
            size_t best = n;
            State next;
            for (size_t j = 0; j < n; ++j) {
                if (done[j]) continue;
                const State s =
                    k == 0 ? first(j) : State{at.cost + sgr(at.pen, enter(j, at.pen)), enter(j, at.pen)};
                if (s.cost < next.cost) {
                    best = j;
                    next = s;
                }
            }
            done[best] = true;
            at = next;
        }
        total = at.cost;
        after.push_back(at.pen);
    } else {
        std::vector<State> states((size_t(1) << n) * n);
        auto at = [&](size_t mask, size_t last) -> State& { return states[mask * n + last]; };
        for (size_t j = 0; j < n; ++j) at(size_t(1) << j, j) = first(j);
        for (size_t mask = 1; mask < (size_t(1) << n); ++mask)
            for (size_t last = 0; last < n; ++last) {
                const State s = at(mask, last);
                if (s.cost >= kNever) continue;
                for (size_t j = 0; j < n; ++j) {
                    if (mask & (size_t(1) << j)) continue;
                    const Pen p = enter(j, s.pen);
                    State& to = at(mask | size_t(1) << j, j);
                    const size_t cost = s.cost + sgr(s.pen, p);
                    if (cost < to.cost) to = {cost, p};
                }
            }
        const size_t full = (size_t(1) << n) - 1;
        for (size_t last = 0; last < n; ++last)
            if (at(full, last).cost < total) total = at(full, last).cost;
        for (size_t last = 0; last < n; ++last) after.push_back(at(full, last).pen);
    }
    starts = std::move(after);
    return total;
}

// Left to right over a row: every changed cell written (a run of alike
// cells repeated where that is shorter) or erased, the gaps between crossed
// by a move or by writing their cells again.
size_t ByteFloor::paintRow(const std::vector<Look>* from, const Want& want, int r, int& row, int& col,
                           std::vector<Pen>& pens, std::vector<int>& blanks) const
{
    const term::TerminalCaps& caps = type_.caps;
    const Look* w = &want.looks[size_t(r * cols_)];
    const int limit = r == rows_ - 1 && !type_.lastCellSafe ? cols_ - 1 : cols_;
    std::vector<int> next(size_t(cols_) + 1);
    next[cols_] = cols_;
    for (int c = cols_ - 1; c >= 0; --c) {
        const bool changed = c < limit && (!from || (*from)[size_t(r * cols_ + c)] != w[c]);
        next[size_t(c)] = changed ? c : next[size_t(c) + 1];
        if (!changed) continue;
        if (w[c].ch != U' ')
            pens.push_back(want.pens[size_t(r * cols_ + c)]);
        else if (!erasable(w[c]) || colourErase_ || (caps.el.empty() && caps.ech.empty()))
            blanks.push_back(w[c].bg);
    }
    const int first = next[0];
    if (first >= cols_) return 0;

    auto write = [&](const Look& l, int k) {
        size_t cost = size_t(k) * utf8Size(l.ch);
        if (k >= 2 && !caps.rep.empty() && l.ch >= 0x20 && l.ch < 0x7F)
            cost = std::min(cost, ti::parm(caps.rep, int(l.ch), k).size());
        return cost;
    };
    // A gap cell written again in the pen of the cell before it.
    auto asBefore = [&](const Look& before, const Look& l) {
        if (l.ch == U' ') return l.bg == before.bg;
        return before.ch != U' ' && l.fg == before.fg && l.bg == before.bg && l.bold == before.bold;
    };
    std::vector<size_t> dp(size_t(cols_) + 1, kNever);
    dp[size_t(first)] = 0;
    size_t best = kNever;
    int bestEnd = first;
    auto end = [&](size_t cost, int at) {
        if (cost < best) {
            best = cost;
            bestEnd = at;
        }
    };
    for (int c = first; c <= cols_; ++c) {
        const size_t here = dp[size_t(c)];
        if (here >= kNever) continue;
        const int n = next[size_t(c)];
        if (n >= cols_) {
            end(here, c);
            continue;
        }
        if (n > c) {
            relax(dp[size_t(n)], here + move(r, c, r, n));
            size_t over = 0;
            bool same = c > 0;
            for (int k = c; k < n && same; ++k) {
                same = asBefore(w[c - 1], w[k]);
                over += utf8Size(w[k].ch);
            }
            if (same) relax(dp[size_t(n)], here + over);
            continue;
        }
        int run = c + 1;
        while (run < limit && w[run] == w[c]) ++run;
        for (int k = c + 1; k <= run; ++k) relax(dp[size_t(k)], here + write(w[c], k - c));
        if (!erasable(w[c])) continue;
        int blank = c + 1;
        while (blank < cols_ && w[blank] == w[c]) ++blank;
        if (!caps.el.empty() && blank == cols_) end(here + caps.el.size(), c);
        for (int k = c + 1; k <= blank && !caps.ech.empty(); ++k) {
            const int on = next[size_t(k)];
            const size_t cost = here + ti::parm(caps.ech, k - c).size();
            if (on >= cols_)
                end(cost, c);
            else
                relax(dp[size_t(on)], cost + move(r, c, r, on));
        }
    }
    best += move(row, col, r, first);
    row = r;
    col = std::min(bestEnd, cols_ - 1);
    return best;
}

ByteFloor::Outcome ByteFloor::paint(const std::optional<std::vector<Look>>& from, const Want& want,
                                    size_t bytes, int row, int col, std::vector<int> needs) const
{
    std::vector<Pen> pens;
    for (int r = 0; r < rows_; ++r)
        bytes += paintRow(from ? &*from : nullptr, want, r, row, col, pens, needs);
    if (want.shape != 0) {
        bytes += move(row, col, want.cursorRow, want.cursorCol);
        row = want.cursorRow;
        col = want.cursorCol;
    }
    std::vector<std::optional<Pen>> after = pens_;
    bytes += penPath(pens, needs, after);
    return {bytes, std::move(after), row, col};
}

// The background most blanks of the rows want (as a blank shows it).
int ByteFloor::commonBlank(const Want& want, int fromRow, int toRow) const
{
    std::map<int, int> count;
    for (size_t i = size_t(fromRow * cols_); i < size_t(toRow * cols_); ++i)
        if (want.looks[i].ch == U' ') ++count[want.looks[i].bg];
    int best = model::kDefaultBg, most = 0;
    for (const auto& [bg, n] : count)
        if (n > most) {
            best = bg;
            most = n;
        }
    return best;
}

// Rows top to bottom scrolled up by `lines` (down when negative), the rows
// moving in blank in the colours most of them want (or the default ones).
template <class Consider>
void ByteFloor::considerScroll(int top, int bottom, int lines, const Want& want, Consider& consider) const
{
    const std::string scroll = codes_.scrollRows(top, bottom, lines, rows_);
    if (scroll.empty()) return;
    const int inFrom = lines > 0 ? bottom + 1 - lines : top, inTo = lines > 0 ? bottom + 1 : top - lines;
    const int bg = colourErase_ ? commonBlank(want, inFrom, inTo) : model::kDefaultBg;
    std::vector<Look> moved = *shown_;
    auto rowAt = [&](int r) { return moved.begin() + r * cols_; };
    if (lines > 0)
        std::copy(rowAt(top + lines), rowAt(bottom + 1), rowAt(top));
    else
        std::copy_backward(rowAt(top), rowAt(bottom + 1 + lines), rowAt(bottom + 1));
    std::fill(rowAt(inFrom), rowAt(inTo), Look{U' ', 0, bg, false});
    consider(bg, scroll.size(), moved);
}

// Columns left to right of rows top to bottom moved sideways by the
// terminal's insert and delete (the row's end put back in place), each row
// only where that costs less than painting it.
template <class Consider>
void ByteFloor::considerSideways(const SidewaysHint& h, const Want& want, Consider& consider) const
{
    const int n = std::abs(h.columns);
    if (codes_.insertChars(n).empty() || codes_.deleteChars(n).empty()) return;
    const int bg = colourErase_ ? commonBlank(want, h.top - 1, h.bottom) : model::kDefaultBg;
    const Look fill = colourErase_ ? Look{U' ', 0, bg, false} : Look{U'\uFFFF', 0, 0, false};  // unknown
    // Every row moved, or each only where that paints it for less.
    for (const bool each : {false, true}) {
        std::vector<Look> moved = *shown_;
        size_t spent = 0;
        for (int r = h.top - 1; r < h.bottom; ++r) spent += shiftRow(moved, want, r, h, fill, each);
        if (spent > 0) consider(bg, spent, moved);
    }
}

// One row of a sideways move (see considerSideways): the bytes of the
// insert and delete, 0 where the row stays as it is.
size_t ByteFloor::shiftRow(std::vector<Look>& moved, const Want& want, int r, const SidewaysHint& h,
                           const Look& fill, bool onlyWherePays) const
{
    const int n = std::abs(h.columns), left = h.left - 1, right = h.right - 1;
    std::vector<Look> shifted = moved;
    Look* row = &shifted[size_t(r * cols_)];
    const Look* old = &moved[size_t(r * cols_)];
    for (int c = left; c <= right; ++c) {
        const int from = c + h.columns;
        row[c] = from >= left && from <= right ? old[from] : fill;
    }
    for (int c = cols_ - n; h.columns < 0 && right + 1 < cols_ && c < cols_; ++c) row[c] = fill;
    // Out at the left edge, in again right of the columns (or the other way).
    size_t ops = move(r - 1, left, r, left) + codes_.deleteChars(n).size();
    if (right + 1 < cols_) ops += move(r, left, r, right + 1 - n) + codes_.insertChars(n).size();
    if (onlyWherePays) {
        std::vector<Pen> pens;
        std::vector<int> blanks;
        int atRow = r - 1, atCol = left;
        const size_t plain = paintRow(&moved, want, r, atRow, atCol, pens, blanks);
        atRow = r - 1;
        atCol = left;
        if (ops + paintRow(&shifted, want, r, atRow, atCol, pens, blanks) >= plain) return 0;
    }
    moved = std::move(shifted);
    return ops;
}

size_t ByteFloor::frame(const Frame& f)
{
    Want want;
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c) {
            const model::Cell m = model::intended(f.cells[r][c], type_.mode);
            want.looks.push_back(lookOf(m));
            want.pens.push_back({m.fg, m.bg, m.bold, m.reverse});
        }
    want.shape = f.shape;
    want.cursorRow = f.y - 1;
    want.cursorCol = f.x - 1;

    Outcome best = paint(shown_, want, 0, row_, col_, {});
    auto consider = [&](int blankBg, size_t spent, const std::vector<Look>& from) {
        const Outcome o =
            paint(from, want, spent, 0, 0, colourErase_ ? std::vector<int>{blankBg} : std::vector<int>{});
        if (o.bytes < best.bytes) best = o;
    };
    // All cleared first, blank in the background most cells want.
    const term::TerminalCaps& caps = type_.caps;
    if (!caps.clear.empty()) {
        const int bg = colourErase_ ? commonBlank(want, 0, rows_) : model::kDefaultBg;
        consider(bg, caps.clear.size(), std::vector<Look>(want.looks.size(), Look{U' ', 0, bg, false}));
    }
    // The rows the screen says moved, scrolled (hints of the same rows add up,
    // others cancel each other).
    std::optional<ScrollHint> hint;
    bool clash = false;
    for (const ScrollHint& h : f.hints)
        if (!hint)
            hint = h;
        else if (h.top == hint->top && h.bottom == hint->bottom)
            hint->lines += h.lines;
        else
            clash = true;
    if (shown_ && hint && !clash && hint->lines != 0 && std::abs(hint->lines) <= hint->bottom - hint->top) {
        // The rows named, or with up to as many rows again above or below.
        const int n = std::abs(hint->lines);
        for (int top = hint->top - 1; top >= std::max(0, hint->top - 1 - n); --top)
            for (int bottom = hint->bottom - 1; bottom <= std::min(rows_ - 1, hint->bottom - 1 + n); ++bottom)
                considerScroll(top, bottom, hint->lines, want, consider);
    }
    std::optional<SidewaysHint> side;
    for (const SidewaysHint& h : f.sideways)
        if (!side)
            side = h;
        else if (h.left == side->left && h.right == side->right && h.top == side->top
                 && h.bottom == side->bottom)
            side->columns += h.columns;
        else
            clash = true;
    if (shown_ && side && !clash && side->columns != 0 && std::abs(side->columns) <= side->right - side->left)
        considerSideways(*side, want, consider);
    if (f.shape != shape_) best.bytes += codes_.cursor(f.shape).size();
    shown_ = std::move(want.looks);
    pens_ = std::move(best.pens);
    row_ = best.row;
    col_ = best.col;
    shape_ = f.shape;
    return best.bytes;
}

}  // namespace bench
