/*
 * Plays a program's output on a grid of cells and checks the result against the console screen it
 * was meant to show. Bytes are cut into characters, control characters and escape sequences, which
 * move the cursor, change the pen, or write, erase and shift cells; what is not understood is
 * collected as text instead of stopping the run. Along the way printing counts glyphs that changed
 * nothing, a count that cursor moves and erases must close at the right moment. The functions at
 * the end take a terminal type from terminfo, build the program's codes for it, and compare the
 * grid cell by cell with the console's cells, turned into the same form.
 */
#include "support/terminal_model.h"

#include "platform/console/cp437.h"
#include "platform/terminal/terminfo.h"

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace model {
namespace {

// DEC special graphics for 0x5F to 0x7E, as the line-drawing set shows them.
const char32_t kDecGraphics[32] = {
    U'\u00A0', U'◆', U'▒', U'␉', U'␌', U'␍', U'␊', U'°', U'±', U'␤', U'␋', U'┘', U'┐', U'┌', U'└', U'┼',
    U'⎺',      U'⎻', U'─', U'⎼', U'⎽', U'├', U'┤', U'┴', U'┬', U'│', U'≤', U'≥', U'π', U'≠', U'£', U'·',
};

// The few below 0x5F that the Linux console and screen add to the set.
char32_t decGraphic(char32_t ch)
{
    switch (ch) {
    case '+': return U'→';
    case ',': return U'←';
    case '-': return U'↑';
    case '.': return U'↓';
    case '0': return U'█';
    default: break;
    }
    // The table starts at 0x5F: 'q' is 0x71, so index 18, the horizontal line. Characters outside
    // it, capitals among them, show as themselves.
    if (ch >= 0x5F && ch <= 0x7E) return kDecGraphics[ch - 0x5F];
    return ch;
}

// An omitted parameter comes out as -1, apart from a written 0: "1;;3" gives 1, -1, 3. An empty
// string gives an empty list, not one omitted number.
std::vector<int> numbers(std::string_view params)
{
    std::vector<int> out;
    if (params.empty()) return out;
    int n = -1;
    for (char c : params) {
        if (c >= '0' && c <= '9') {
            n = (n < 0 ? 0 : n) * 10 + (c - '0');
            // The cap keeps a long run of digits from overflowing: at most 100000 * 10 + 9 is
            // computed.
            if (n > 100000) n = 100000;
        } else if (c == ';' || c == ':') {
            out.push_back(n);
            n = -1;
        }
    }
    out.push_back(n);
    return out;
}

}  // namespace

// Reverse video on a default background must show kDefaultBg, not kDefault, which as a shown
// colour means the default foreground. Foreground 7 on default, reversed, shows -2 on 7.
int shownFg(const Cell& c) { return c.reverse ? (c.bg == kDefault ? kDefaultBg : c.bg) : c.fg; }
int shownBg(const Cell& c) { return c.reverse ? c.fg : (c.bg == kDefault ? kDefaultBg : c.bg); }

bool sameLook(const Cell& a, const Cell& b)
{
    if (a.ch == U' ' && b.ch == U' ') return shownBg(a) == shownBg(b);
    return a.ch == b.ch && shownFg(a) == shownFg(b) && shownBg(a) == shownBg(b) && a.bold == b.bold;
}

Cell intended(const con::Cell& cell, term::ColourMode mode)
{
    const term::Pen pen = term::penFor(cell.attr, mode);
    Cell c;
    // A glyph in its own background is not seen: a blank, also where the
    // terminal has no colours to hide it in.
    const bool hidden = (cell.attr & 0x0F) == (cell.attr >> 4 & 0x07);
    c.ch = hidden ? U' ' : cp437ToUnicode(cell.ch);
    c.bold = pen.bold;
    c.reverse = pen.reverse;
    if (mode == term::ColourMode::TrueColour) {
        const term::Rgb f = term::kVgaRgb[pen.fg], b = term::kVgaRgb[pen.bg];
        // The kDirect bit keeps a direct colour apart from the palette: direct black is 0x1000000,
        // palette black 0. A red of 0xAA alone gives 0x1AA0000.
        c.fg = kDirect | f.r << 16 | f.g << 8 | f.b;
        c.bg = kDirect | b.r << 16 | b.g << 8 | b.b;
    } else if (mode != term::ColourMode::Mono) {
        // In Mono both colours stay kDefault, so only boldness and reverse video tell cells apart.
        c.fg = pen.fg;
        c.bg = pen.bg;
    }
    return c;
}

// The scroll region starts as the whole screen. The cells keep their U+FFFD, so one the program
// never wrote is not taken for a blank.
Terminal::Terminal(int cols, int rows, Traits traits)
    : cols_(cols), rows_(rows), traits_(traits), cells_(size_t(cols * rows)), bottom_(rows - 1)
{
}

void Terminal::endRun()
{
    writes_.unchanged += alike_;
    alike_ = 0;
}

Terminal::Writes Terminal::takeWrites()
{
    // A run still open is counted as unchanged first, or its cells would slip into the next call's
    // numbers.
    endRun();
    const Writes w = writes_;
    writes_ = {};
    return w;
}

// Takes at most the background from the pen, never its boldness or reverse video: erasing with a
// reversed pen leaves a plain blank.
Cell Terminal::blank() const
{
    Cell c;
    c.ch = U' ';
    if (traits_.bce) c.bg = pen_.bg;
    return c;
}

void Terminal::note(std::string_view what, std::string_view seq)
{
    unknown_ += what;
    // Control bytes are made readable, so that a failing test can print them: escape becomes \E
    // and 0x08 becomes ^H (8 + 64 is 'H').
    for (unsigned char ch : seq) {
        if (ch == 0x1b)
            unknown_ += "\\E";
        else if (ch < 0x20)
            unknown_ += {'^', char(ch + 64)};
        else
            unknown_ += char(ch);
    }
    unknown_ += '\n';
}

void Terminal::feed(std::string_view bytes)
{
    const std::string buf = pending_ + std::string(bytes);
    pending_.clear();
    size_t i = 0;
    // Keeps everything from the start of the unfinished sequence, which is then read again from
    // its first byte: "\E[3" followed by "1m" in the next call plays as "\E[31m".
    auto keepRest = [&] { pending_ = buf.substr(i); };
    while (i < buf.size()) {
        const uint8_t b = uint8_t(buf[i]);
        if (b == 0x1b) {
            if (i + 1 >= buf.size()) return keepRest();
            const char c = buf[i + 1];
            if (c == '[') {
                // Parameter and intermediate bytes lie in 0x20 to 0x3F, so the first byte outside
                // that range is the final one.
                size_t j = i + 2;
                while (j < buf.size() && uint8_t(buf[j]) >= 0x20 && uint8_t(buf[j]) <= 0x3F) ++j;
                if (j >= buf.size()) return keepRest();
                csi(std::string_view(buf).substr(i + 2, j - i - 2), buf[j]);
                i = j + 1;
            } else if (c == ']' || c == 'P') {
                // A string such as a window title is skipped whole, up to a bell or an escape and
                // backslash. An escape as the last byte so far does not end it: the scan runs to
                // the end of the buffer and waits for more.
                size_t j = i + 2;
                while (j < buf.size() && buf[j] != '\a'
                       && !(buf[j] == 0x1b && j + 1 < buf.size() && buf[j + 1] == '\\'))
                    ++j;
                if (j >= buf.size()) return keepRest();
                i = j + (buf[j] == '\a' ? 1 : 2);
            } else if (c == '(' || c == ')' || c == '#' || c == '%') {
                if (i + 2 >= buf.size()) return keepRest();
                escape(std::string_view(buf).substr(i + 1, 2));
                i += 3;
            } else {
                escape(std::string_view(buf).substr(i + 1, 1));
                i += 2;
            }
            continue;
        }
        if (b < 0x20 || b == 0x7F) {
            control(b);
            ++i;
            continue;
        }
        if (b < 0x80) {
            print(b);
            ++i;
            continue;
        }
        const size_t len = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        if (len == 1) {
            note("a stray UTF-8 continuation byte: ", buf.substr(i, 1));
            ++i;
            continue;
        }
        if (i + len > buf.size()) return keepRest();
        // The mask drops the length bits of the lead byte, and each further byte adds six bits: E2
        // 94 80 starts as 2, becomes 0x94, then 0x2500, a horizontal line.
        char32_t cp = b & (0x7F >> len);
        for (size_t k = 1; k < len; ++k) cp = cp << 6 | (uint8_t(buf[i + k]) & 0x3F);
        print(cp);
        i += len;
    }
}

void Terminal::print(char32_t ch)
{
    if (charsets_[shift_] == '0') ch = decGraphic(ch);
    if (wrapped_) {
        // tmux and kitty then mark the row as continued on the next: copied,
        // the two become one line.
        note("a row continued across its end by the terminal's wrap", "");
        wrapped_ = false;
    }
    // The wrap put off at the last column happens now. The run of alike cells ends with the old
    // row, as it did not lead to a change further along it.
    if (pendingWrap_) {
        pendingWrap_ = false;
        col_ = 0;
        endRun();
        lineFeed();
    }
    // Shifts the cells from the cursor on by one before the new glyph goes in, and the last one
    // falls off. Copying backwards reads each cell before it is overwritten; in the last column
    // the range is empty.
    if (insert_) std::copy_backward(&cell(row_, col_), &cell(row_, cols_ - 1), &cell(row_, cols_ - 1) + 1);
    Cell c = pen_;
    c.ch = ch;
    ++writes_.glyphs;
    // Has to look at the cell before it is overwritten. Three cells written alike and then a
    // changed one add 3 to crossed; if the cursor moves away after the three, endRun() adds them
    // to unchanged instead.
    if (sameLook(cell(row_, col_), c)) {
        ++alike_;
    } else {
        writes_.crossed += alike_;
        writes_.longestCrossing = std::max(writes_.longestCrossing, alike_);
        alike_ = 0;
    }
    cell(row_, col_) = c;
    // Kept as the glyph shown, after the line-drawing translation, so a repeat of a drawn line
    // counts as a glyph beyond ASCII.
    last_ = ch;
    // The cursor never stands past the last column. Without automatic margins it stays there and
    // further glyphs overwrite that cell; with them it wraps at once, or at the next glyph where
    // newlineGlitch holds.
    if (col_ + 1 < cols_) {
        ++col_;
    } else if (traits_.autoMargin) {
        wrapped_ = true;
        if (traits_.newlineGlitch) {
            pendingWrap_ = true;
        } else {
            col_ = 0;
            lineFeed();
        }
    }
}

void Terminal::lineFeed()
{
    // Only the region's bottom row scrolls. On the screen's last row below the region nothing
    // moves, and the column stays in every case.
    if (row_ == bottom_)
        scrollUp(top_, bottom_, 1);
    else if (row_ < rows_ - 1)
        ++row_;
}

void Terminal::reverseIndex()
{
    if (row_ == top_)
        scrollDown(top_, bottom_, 1);
    else if (row_ > 0)
        --row_;
}

void Terminal::scrollUp(int top, int bottom, int n)
{
    // Rows are filled from the top, each from a row not yet overwritten; scrollDown() goes from
    // the bottom for the same reason. In region 0 to 4 with n = 2, rows 0 to 2 take rows 2 to 4,
    // and rows 3 and 4 become blank. An n beyond the region's height clears it.
    n = std::min(n, bottom - top + 1);
    for (int r = top; r <= bottom; ++r)
        for (int c = 0; c < cols_; ++c) cell(r, c) = r + n <= bottom ? cell(r + n, c) : blank();
}

void Terminal::scrollDown(int top, int bottom, int n)
{
    n = std::min(n, bottom - top + 1);
    for (int r = bottom; r >= top; --r)
        for (int c = 0; c < cols_; ++c) cell(r, c) = r - n >= top ? cell(r - n, c) : blank();
}

void Terminal::eraseCells(int row, int from, int to)
{
    // Cells written again right up to an erase that changes a cell crossed
    // to it.
    if (alike_ > 0 && row == row_ && from == col_ && from < cols_ && !sameLook(cell(row, from), blank())) {
        writes_.crossed += alike_;
        writes_.longestCrossing = std::max(writes_.longestCrossing, alike_);
        alike_ = 0;
    }
    endRun();
    // The limits are clamped because an erase of n characters may reach past the row's end; it
    // does not go on to the next row.
    for (int c = std::max(0, from); c < std::min(to, cols_); ++c) cell(row, c) = blank();
}

void Terminal::control(uint8_t byte)
{
    // Shift out and shift in only choose a character set: the cursor stays, so the run of alike
    // cells and a wrap put off both go on.
    if (byte != 0x0E && byte != 0x0F) endRun();
    switch (byte) {
    case 0x07: return;
    case 0x08:
        pendingWrap_ = wrapped_ = false;
        if (col_ > 0) --col_;
        return;
    case 0x09:
        pendingWrap_ = wrapped_ = false;
        // Tab stops are every 8 columns, counted from 0: from column 3 to 8, from 8 to 16, but no
        // further than the last column.
        col_ = std::min(cols_ - 1, (col_ / 8 + 1) * 8);
        return;
    case 0x0A:
    case 0x0B:
    case 0x0C:
        pendingWrap_ = wrapped_ = false;
        lineFeed();
        return;
    case 0x0D:
        pendingWrap_ = wrapped_ = false;
        col_ = 0;
        return;
    case 0x0E: shift_ = 1; return;
    case 0x0F: shift_ = 0; return;
    default: note("a control character: ", std::string(1, char(byte)));
    }
}

void Terminal::escape(std::string_view seq)
{
    std::string full(1, '\x1b');
    full.append(seq);
    // Choosing a character set moves nothing, so it returns before the run and the pending wrap
    // are ended. Two-byte sequences with # or % go on to the switch and are noted there.
    if (seq.size() == 2 && (seq[0] == '(' || seq[0] == ')')) {
        charsets_[seq[0] == '(' ? 0 : 1] = seq[1];
        return;
    }
    endRun();
    pendingWrap_ = wrapped_ = false;
    switch (seq[0]) {
    case '7':
        savedRow_ = row_;
        savedCol_ = col_;
        savedPen_ = pen_;
        return;
    case '8':
        row_ = savedRow_;
        col_ = savedCol_;
        pen_ = savedPen_;
        return;
    case 'D': lineFeed(); return;
    case 'M': reverseIndex(); return;
    case 'E':
        col_ = 0;
        lineFeed();
        return;
    case '=':
    case '>': return;
    case 'c': {
        // A full reset rebuilds the whole object, yet what was not understood must survive it for
        // the test to see. feed() works on its own copy of the bytes, so the rest of them still
        // plays.
        const std::string unknown = unknown_;
        *this = Terminal(cols_, rows_, traits_);
        unknown_ = unknown;
        return;
    }
    default: note("an escape sequence: ", full);
    }
}

void Terminal::csi(std::string_view params, char final)
{
    std::string full = "\x1b[";
    full.append(params);
    full += final;
    // Parameters that start with one of < = > ? are private to the terminal.
    const bool priv = !params.empty() && params[0] >= '<' && params[0] <= '?';
    // An intermediate byte makes another command of the same final byte, so these are dealt with
    // before the switch could mistake them.
    const bool intermediate = params.find_first_of(" !\"#$%&'()*+,-./") != std::string_view::npos;
    const std::vector<int> p = numbers(priv ? params.substr(1) : params);
    // A parameter left out or given as 0 takes the default: "\E[0C" moves one column, and "\E[H"
    // goes to row 1, column 1.
    auto arg = [&](size_t k, int def) { return k < p.size() && p[k] > 0 ? p[k] : def; };
    if (intermediate) {
        if (params == "!" && final == 'p') return;  // a soft reset: nothing the tests rely on
        return note("a control sequence: ", full);
    }
    if (priv) {
        if (final == 'h' || final == 'l')
            for (int mode : p) {
                if (mode == 25) cursorVisible_ = final == 'h';
                // Entering and leaving the alternate screen both blank the cells; the earlier
                // contents are not brought back, and the cursor and pen stay. Other private modes
                // pass without a note.
                if (mode == 1049 || mode == 1047 || mode == 47)
                    for (Cell& c : cells_) c = Cell{U' '};
            }
        else if (params[0] == '?' && final != 'c')  // 'c': the Linux console's cursor size
            note("a private control sequence: ", full);
        return;
    }
    if (traits_.refuses.find(final) != std::string::npos) return note("not this terminal's: ", full);
    // A colour change or a repeat may stand in the middle of a run of alike cells, and
    // eraseCells() must still see the run to judge whether it led to a change.
    if (final != 'm' && final != 'b' && final != 'X' && final != 'K') endRun();
    // Colours, repeats and erasing characters leave a put-off wrap standing, so a glyph in the
    // last column, a colour change and another glyph still wrap.
    if (final != 'm' && final != 'b' && final != 'X') pendingWrap_ = wrapped_ = false;
    const int n = arg(0, 1);
    switch (final) {
    // A cursor inside the scroll region or below it stops at the region's top; one already above
    // goes on to the screen's first row. Moving down mirrors this.
    case 'A': row_ = row_ >= top_ ? std::max(top_, row_ - n) : std::max(0, row_ - n); return;
    case 'B': row_ = row_ <= bottom_ ? std::min(bottom_, row_ + n) : std::min(rows_ - 1, row_ + n); return;
    case 'C': col_ = std::min(cols_ - 1, col_ + n); return;
    case 'D': col_ = std::max(0, col_ - n); return;
    case 'E':
        row_ = std::min(rows_ - 1, row_ + n);
        col_ = 0;
        return;
    case 'F':
        row_ = std::max(0, row_ - n);
        col_ = 0;
        return;
    case 'G':
    case '`': col_ = std::min(cols_ - 1, n - 1); return;
    case 'H':
    case 'f':
        row_ = std::min(rows_ - 1, arg(0, 1) - 1);
        col_ = std::min(cols_ - 1, arg(1, 1) - 1);
        return;
    case 'd': row_ = std::min(rows_ - 1, n - 1); return;
    case 'J': {
        const int how = p.empty() || p[0] < 0 ? 0 : p[0];
        if (how == 0) {
            eraseCells(row_, col_, cols_);
            for (int r = row_ + 1; r < rows_; ++r) eraseCells(r, 0, cols_);
        } else if (how == 1) {
            for (int r = 0; r < row_; ++r) eraseCells(r, 0, cols_);
            eraseCells(row_, 0, col_ + 1);
        } else {
            for (int r = 0; r < rows_; ++r) eraseCells(r, 0, cols_);
        }
        return;
    }
    case 'K': {
        const int how = p.empty() || p[0] < 0 ? 0 : p[0];
        if (how == 0) eraseCells(row_, col_, cols_);
        if (how == 1) eraseCells(row_, 0, col_ + 1);
        if (how == 2) eraseCells(row_, 0, cols_);
        return;
    }
    case 'X': eraseCells(row_, col_, col_ + n); return;
    case 'b':
        // As tmux does, and other terminals that call themselves xterm:
        // only a character of printable ASCII is repeated.
        if (last_ >= 0x7F) return note("a repeat of a glyph beyond ASCII: ", full);
        // Goes through print(), so repeats wrap and are counted like written glyphs. With nothing
        // printed yet last_ is 0, and nothing is repeated.
        for (int k = 0; k < n && last_; ++k) print(last_);
        return;
    case '@':
        // Runs from the right so that each cell is read before it is overwritten; deleting
        // characters, below, shifts left and so runs from the left.
        for (int c = cols_ - 1; c >= col_; --c) cell(row_, c) = c - n >= col_ ? cell(row_, c - n) : blank();
        return;
    case 'P':
        for (int c = col_; c < cols_; ++c) cell(row_, c) = c + n < cols_ ? cell(row_, c + n) : blank();
        return;
    case 'L':
        // Inserting lines is a scroll of the part of the region from the cursor's row down, so the
        // rows above stay. Outside the region only the column changes.
        if (row_ >= top_ && row_ <= bottom_) scrollDown(row_, bottom_, n);
        col_ = 0;
        return;
    case 'M':
        if (row_ >= top_ && row_ <= bottom_) scrollUp(row_, bottom_, n);
        col_ = 0;
        return;
    case 'S': scrollUp(top_, bottom_, n); return;
    case 'T': scrollDown(top_, bottom_, n); return;
    case 'r': {
        // "\E[3;10r" gives rows 2 to 9 counted from 0, and no parameters the whole screen. A
        // region of fewer than two rows is ignored, but the cursor still goes home.
        const int top = arg(0, 1) - 1, bottom = std::min(rows_, arg(1, rows_)) - 1;
        if (top < bottom) {
            top_ = top;
            bottom_ = bottom;
        }
        row_ = col_ = 0;
        return;
    }
    case 'm': sgr(p); return;
    case 's':
        // Shares its place with ESC 7 but leaves the saved pen alone, so a later ESC 8 takes this
        // position with the older pen.
        savedRow_ = row_;
        savedCol_ = col_;
        return;
    case 'u':
        row_ = savedRow_;
        col_ = savedCol_;
        return;
    case 'h':
    case 'l':
        for (int mode : p)
            if (mode == 4)
                insert_ = final == 'h';
            else if (mode != 34)  // screen's cursor visibility
                note("a mode: ", full);
        return;
    case 'n':
    case 'c':
    case 't': return;  // reports and window operations: nothing shown
    default: note("a control sequence: ", full);
    }
}

void Terminal::sgr(const std::vector<int>& p)
{
    if (p.empty()) {
        pen_ = Cell{U' '};
        return;
    }
    for (size_t i = 0; i < p.size(); ++i) {
        const int n = p[i] < 0 ? 0 : p[i];
        // Steps i over the parameters it uses, so that they are not read as renditions: in
        // 38;5;196 the foreground becomes 196 and i moves on by 2. Colours given by red, green and
        // blue take 4.
        auto colour = [&](int& which) {
            if (i + 2 < p.size() && p[i + 1] == 5) {
                which = p[i + 2];
                i += 2;
            } else if (i + 4 < p.size() && p[i + 1] == 2) {
                which = kDirect | p[i + 2] << 16 | p[i + 3] << 8 | p[i + 4];
                i += 4;
            } else {
                note("a colour: ", std::to_string(n));
            }
        };
        // Bright colours land on palette entries 8 to 15: 91 gives 91 - 90 + 8 = 9, next to 31,
        // which gives 1.
        if (n == 0)
            pen_ = Cell{U' '};
        else if (n == 1)
            pen_.bold = true;
        else if (n == 22)
            pen_.bold = false;
        else if (n == 7)
            pen_.reverse = true;
        else if (n == 27)
            pen_.reverse = false;
        else if (n >= 30 && n <= 37)
            pen_.fg = n - 30;
        else if (n == 38)
            colour(pen_.fg);
        else if (n == 39)
            pen_.fg = kDefault;
        else if (n >= 40 && n <= 47)
            pen_.bg = n - 40;
        else if (n == 48)
            colour(pen_.bg);
        else if (n == 49)
            pen_.bg = kDefault;
        else if (n >= 90 && n <= 97)
            pen_.fg = n - 90 + 8;
        else if (n >= 100 && n <= 107)
            pen_.bg = n - 100 + 8;
        else if (n == 10 || n == 11)
            continue;  // the Linux console's character set switches
        else
            note("a rendition: ", std::to_string(n));
    }
}

TerminalType loadTerminalType(const char* name)
{
    const char* const old = std::getenv("TERM");
    // Copied, since the setenv below may invalidate the text getenv returned. TERM is put back
    // before a failed load throws, so other tests keep their environment.
    const std::string saved = old ? old : "";
    setenv("TERM", name, 1);
    const int fd = open("/dev/null", O_WRONLY);
    std::string why;
    const bool loaded = ti::load(fd, why);
    if (old)
        setenv("TERM", saved.c_str(), 1);
    else
        unsetenv("TERM");
    if (fd >= 0) close(fd);
    if (!loaded) throw std::runtime_error(std::string("terminal type ") + name + ": " + why);
    TerminalType t;
    // All that is needed must be read before ti::unload().
    t.caps = term::readTerminalCaps();
    t.mode = term::chooseColourMode(nullptr, ti::num("colors"));
    t.traits = {t.caps.bce, t.caps.am, ti::flag("xenl"), {}};
    // The bottom-right cell can be written if the terminal does not wrap at all, or wraps only
    // when another glyph comes.
    t.lastCellSafe = !t.caps.am || ti::flag("xenl");
    ti::unload();
    return t;
}

term::TerminfoCodes utf8Codes(const TerminalType& t)
{
    // The glyphs are chosen by their width in the locale.
    const std::string locale = std::setlocale(LC_CTYPE, nullptr);
    // The codes must be built between the two setlocale calls. The old locale's name is held as a
    // string because a later call may overwrite the one returned.
    std::setlocale(LC_CTYPE, "C.UTF-8");
    term::TerminfoCodes codes(t.caps, t.mode, true);
    std::setlocale(LC_CTYPE, locale.c_str());
    return codes;
}

std::string wrongCell(const Terminal& t, const term::ScreenCells& screen, term::ColourMode mode,
                      bool lastCellSafe)
{
    // Checked first: after something not understood, a difference between cells would only be a
    // consequence of it.
    if (!t.unknown().empty()) return "not understood: " + t.unknown();
    const term::Layout layout = term::layoutFor(t.cols(), t.rows(), screen.cols, screen.rows);
    for (int r = 0; r < t.rows(); ++r)
        for (int c = 0; c < t.cols(); ++c) {
            if (!lastCellSafe && r == t.rows() - 1 && c == t.cols() - 1) continue;
            con::Cell want{' ', 0x07};
            // From the terminal's row to the screen's: with top 2 and firstRow 0, terminal row 5
            // shows screen row 3. Cells outside the screen, or all of them where it does not fit,
            // must be the blank set above.
            const int sr = r - layout.top + layout.firstRow, sc = c - layout.left;
            if (layout.fits && sr >= layout.firstRow && sr < screen.rows && sc >= 0 && sc < screen.cols)
                want = screen.row(sr)[sc];
            if (!sameLook(t.at(r, c), intended(want, mode)))
                return "row " + std::to_string(r + 1) + ", column " + std::to_string(c + 1);
        }
    return {};
}

}  // namespace model
