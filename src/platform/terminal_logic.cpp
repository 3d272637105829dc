// The parts of the terminal backend that need no terminal.
#include "platform/terminal.h"

#include "platform/cp437.h"

#include <cstring>

namespace term {

// ---- Keys ---------------------------------------------------------------

namespace {

constexpr char kEsc = 0x1B;
constexpr size_t kMaxSequence = 32;  // longer "sequences" are noise

// Extended second codes.
enum : uint8_t {
    // F1 to F10 run without a gap from 59 to 68, which the sums on kF1 below rely on; F11 and F12
    // lie outside that run.
    kF1 = 59,
    kHome = 71,
    kUp = 72,
    kPgUp = 73,
    kLeft = 75,
    kRight = 77,
    kEnd = 79,
    kDown = 80,
    kPgDn = 81,
    kInsert = 82,
    kDelete = 83,
    kF11 = 133,
    kF12 = 134,
    kShiftTab = 15,
};

// An extended key goes out as two bytes, a zero and then its code: Up is 0, 72. The zero is what
// tells it from a typed character.
void ext(std::deque<uint8_t>& out, uint8_t second)
{
    out.push_back(0);
    out.push_back(second);
}

// The key of a CSI or SS3 sequence ending in a letter (modifiers ignored);
// 0 for none.
uint8_t letterKey(char final)
{
    switch (final) {
    case 'A': return kUp;
    case 'B': return kDown;
    case 'C': return kRight;
    case 'D': return kLeft;
    case 'H': return kHome;
    case 'F': return kEnd;
    case 'P': return kF1;
    case 'Q': return kF1 + 1;
    case 'R': return kF1 + 2;
    case 'S': return kF1 + 3;
    case 'Z': return kShiftTab;
    default: return 0;
    }
}

// The key of "CSI n ~".
uint8_t tildeKey(int n)
{
    switch (n) {
    case 1:
    case 7: return kHome;
    case 2: return kInsert;
    case 3: return kDelete;
    case 4:
    case 8: return kEnd;
    case 5: return kPgUp;
    case 6: return kPgDn;
    case 11:
    case 12:
    case 13:
    case 14:
    // 11 to 15 are F1 to F5: 15 gives 59 + 15 - 11 = 63.
    case 15: return uint8_t(kF1 + n - 11);
    case 17:
    case 18:
    case 19:
    case 20:
    // The numbering skips 16, so F6 to F10 count from 17: 21 gives 59 + 5 + 21 - 17 = 68.
    case 21: return uint8_t(kF1 + 5 + n - 17);
    case 23: return kF11;
    case 24: return kF12;
    default: return 0;
    }
}

// The character of an application-keypad key ("SS3 x"), 0 for none.
uint8_t keypadChar(char c)
{
    // The letters p to y stand for the digits 0 to 9 in order, so 's' is '3'.
    if (c >= 'p' && c <= 'y') return uint8_t('0' + (c - 'p'));
    switch (c) {
    case 'M': return 13;
    case 'j': return '*';
    case 'k': return '+';
    case 'l': return ',';
    case 'm': return '-';
    case 'n': return '.';
    case 'o': return '/';
    case 'X': return '=';
    default: return 0;
    }
}

// Adds one character in the console's code page; one for which the lookup gives no positive code
// is dropped.
void typed(std::deque<uint8_t>& out, char32_t cp)
{
    const int code = unicodeToCp437(cp);
    if (code > 0) out.push_back(uint8_t(code));
}

}  // namespace

void KeyDecoder::addSequence(std::string_view bytes, std::vector<uint8_t> codes)
{
    // An empty sequence would match anywhere and use up no bytes, which decode() takes for an
    // unfinished key, so nothing after it would be read.
    if (bytes.empty() || codes.empty()) return;
    extra_.push_back({std::string(bytes), std::move(codes)});
}

// Decodes what starts with Esc at p[0]. Returns the number of bytes used, or 0 when more must
// arrive first; a sequence that is complete but unknown is used up without giving a key, so its
// tail is not typed as text.
size_t KeyDecoder::decodeEscape(std::string_view p, std::deque<uint8_t>& out) const
{
    if (p.size() < 2) return 0;
    const char kind = p[1];
    if (kind == '[') {
        // The Linux console's F1 to F5: ESC [ [ A to E.
        if (p.size() >= 3 && p[2] == '[') {
            if (p.size() < 4) return 0;
            if (p[3] >= 'A' && p[3] <= 'E') ext(out, uint8_t(kF1 + (p[3] - 'A')));
            return 4;
        }
        // ESC [ parameters intermediates final.
        size_t i = 2;
        while (i < p.size() && p[i] >= 0x30 && p[i] <= 0x3F) ++i;
        while (i < p.size() && p[i] >= 0x20 && p[i] <= 0x2F) ++i;
        // No final character yet: wait for it, but give up at 32 bytes and drop them all, or
        // endless noise would hold back the keys behind it.
        if (i == p.size()) return p.size() >= kMaxSequence ? p.size() : 0;
        const char final = p[i];
        // The offending byte itself is left for the next round, so an Esc that cuts a sequence
        // short still starts its own.
        if (final < 0x40 || final > 0x7E) return i;  // broken: drop what came before
        const std::string_view params = p.substr(2, i - 2);
        if (final == '~') {
            // Only the first number counts: "3;5~" stops at the ';' with n = 3 and is plain
            // Delete. No digits leave 0, which is no key, and the limit of 1000 keeps a long run
            // of digits from overflowing.
            int n = 0;
            for (char c : params) {
                if (c < '0' || c > '9') break;
                n = n * 10 + (c - '0');
                if (n > 1000) break;
            }
            if (const uint8_t k = tildeKey(n)) ext(out, k);
        } else if (params.empty() || params[0] != '?') {
            // Sequences whose parameters begin with '?' are not looked up here; they are used up
            // without a key.
            if (const uint8_t k = letterKey(final)) ext(out, k);
        }
        return i + 1;
    }
    if (kind == 'O') {
        // ESC O, an optional modifier digit, a final character.
        size_t i = 2;
        while (i < p.size() && ((p[i] >= '0' && p[i] <= '9') || p[i] == ';')) ++i;
        if (i == p.size()) return p.size() >= kMaxSequence ? p.size() : 0;
        const char final = p[i];
        if (final < 0x40 || final > 0x7E) return i;
        // The cursor and function letters are tried before the keypad ones. 'Z' means Shift-Tab
        // only after "ESC [", so here it gives nothing.
        if (const uint8_t k = letterKey(final); k && final != 'Z')
            ext(out, k);
        else if (const uint8_t c = keypadChar(final))
            out.push_back(c);
        return i + 1;
    }
    // Esc followed by anything else is Esc, then that.
    out.push_back(27);
    // Only the Esc is used up; the byte after it is decoded next, so Esc followed by x gives 27
    // and then 'x'.
    return 1;
}

// Decodes one key or character from the front of p, which must not be empty. Returns the number of
// bytes used, whether or not they gave a key, or 0 when p is only the start of something longer.
size_t KeyDecoder::decodeOne(std::string_view p, std::deque<uint8_t>& out) const
{
    // The terminal's own key sequences first.
    bool prefixOfExtra = false;
    // The first full match in the order of adding wins, even over a longer sequence that has only
    // begun to match.
    for (const Seq& s : extra_) {
        if (p.size() >= s.bytes.size() && p.substr(0, s.bytes.size()) == s.bytes) {
            out.insert(out.end(), s.codes.begin(), s.codes.end());
            return s.bytes.size();
        }
        if (p.size() < s.bytes.size() && s.bytes.compare(0, p.size(), p) == 0) prefixOfExtra = true;
    }
    // This must come before the general decoding, which could otherwise use up the first bytes of
    // a sequence still arriving.
    if (prefixOfExtra) return 0;

    const uint8_t b = uint8_t(p[0]);
    if (b == uint8_t(kEsc)) return decodeEscape(p, out);
    // Terminals differ in which of the two the Backspace key sends; both become 8.
    if (b == 0x7F || b == 0x08) {
        out.push_back(8);
        return 1;
    }
    if (b == 0) return 1;  // would read as the start of an extended key
    if (b < 0x80) {
        out.push_back(b);
        return 1;
    }
    if (!utf8_) {
        typed(out, char32_t(b));  // an 8-bit locale: taken as Latin-1
        return 1;
    }
    size_t len;
    char32_t cp;
    // The lead byte gives the length and the top bits of the character. C0, C1 and anything above
    // F4 cannot start valid UTF-8 and are dropped one byte at a time.
    if (b >= 0xC2 && b <= 0xDF) {
        len = 2;
        cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        len = 3;
        cp = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        len = 4;
        cp = b & 0x07;
    } else {
        return 1;  // not a lead byte
    }
    for (size_t i = 1; i < len; ++i) {
        if (i >= p.size()) return 0;
        const uint8_t c = uint8_t(p[i]);
        // Returning i leaves the unexpected byte to be decoded afresh: after E2, an 'a' drops the
        // E2 and is then typed itself.
        if ((c & 0xC0) != 0x80) return i;  // broken character: dropped
        // Each continuation byte adds six bits: E2 94 80 goes from 2 to 0x94 to 0x2500.
        cp = (cp << 6) | (c & 0x3F);
    }
    typed(out, cp);
    return len;
}

// Decodes as much of `pending` as it can and leaves the unfinished rest there for the next call,
// to which new bytes are appended. The result tells a lone Esc, which may be the key itself, from
// another partial sequence. With `force` nothing is left waiting: each round moves on by at least
// a byte, and the result is None.
KeyDecoder::Rest KeyDecoder::decode(std::string& pending, std::deque<uint8_t>& out, bool force)
{
    size_t pos = 0;
    while (pos < pending.size()) {
        const std::string_view rest = std::string_view(pending).substr(pos);
        const size_t used = decodeOne(rest, out);
        if (used > 0) {
            pos += used;
            continue;
        }
        if (!force) break;
        // Settle what cannot be finished: a lone Esc is the Esc key; the
        // start of a sequence that never completed is dropped up to the next Esc.
        if (rest[0] == kEsc) {
            if (rest.size() == 1) out.push_back(27);
            const size_t next = rest.find(kEsc, 1);
            pos += next == std::string_view::npos ? rest.size() : next;
        } else {
            // The start of a multi-byte character or of an added sequence; dropping one byte lets
            // those after it be tried on their own.
            pos += 1;
        }
    }
    pending.erase(0, pos);
    if (pending.empty()) return Rest::None;
    return pending.size() == 1 && pending[0] == kEsc ? Rest::Escape : Rest::Partial;
}

// ---- Colours ------------------------------------------------------------

const Rgb kVgaRgb[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

// Indexed in console order. The entries start at 16, in xterm's colour cube and grey ramp, because
// users often restyle the first sixteen colours. The match is the near one: blue 0000AA becomes
// 19, which is 0000AF.
const uint8_t kXtermIndex[16] = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};

// Console order is black blue green cyan red magenta brown grey; ANSI order
// is black red green yellow blue magenta cyan white.
const uint8_t kAnsiIndex[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

ColourMode chooseColourMode(const char* colorterm, int colours)
{
    // COLORTERM outranks the colour count, however low that is. Below, the counts are tried from
    // the richest down, and an absent count of -1 ends as Mono.
    if (colorterm && (std::strcmp(colorterm, "truecolor") == 0 || std::strcmp(colorterm, "24bit") == 0))
        return ColourMode::TrueColour;
    if (colours >= 256) return ColourMode::Xterm256;
    if (colours >= 16) return ColourMode::Sixteen;
    if (colours >= 8) return ColourMode::Eight;
    return ColourMode::Mono;
}

Pen penFor(uint8_t attr, ColourMode mode)
{
    // The top bit of the attribute is ignored, so there are eight backgrounds. 0x1E is foreground
    // 14 on background 1: 227 on 19 with 256 colours, and bold 3 on 4 with eight, where bold
    // stands in for brightness.
    const int fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
    switch (mode) {
    case ColourMode::TrueColour: return {fg, bg, false, false};
    case ColourMode::Xterm256: return {kXtermIndex[fg], kXtermIndex[bg], false, false};
    case ColourMode::Sixteen: return {kAnsiIndex[fg], kAnsiIndex[bg], false, false};
    case ColourMode::Eight: return {kAnsiIndex[fg & 7], kAnsiIndex[bg], fg >= 8, false};
    case ColourMode::Mono: break;
    }
    // No colours: a light background (the highlight) in reverse video,
    // bright text in bold.
    return {-1, -1, fg >= 8, bg == 7};
}

// ---- Glyphs -------------------------------------------------------------

std::string glyphFor(uint8_t code, const GlyphStyle& style, bool& lineDrawing)
{
    lineDrawing = false;
    std::string out;
    if (style.unicode) {
        appendUtf8(out, cp437ToUnicode(code));
        return out;
    }
    const Cp437Fallback fb = cp437Fallback(code);
    // acsc is a list of pairs, the standard name of a line-drawing character and then the byte
    // this terminal draws it with. The bound i + 1 skips an odd character at the end.
    if (fb.acs && !style.enterAcs.empty() && !style.leaveAcs.empty())
        for (size_t i = 0; i + 1 < style.acsc.size(); i += 2)
            if (style.acsc[i] == fb.acs) {
                lineDrawing = true;
                // Each glyph switches the set on and off again by itself, so whatever is written
                // next is plain text.
                return style.enterAcs + style.acsc[i + 1] + style.leaveAcs;
            }
    return std::string(1, fb.ascii);
}

// ---- Layout -------------------------------------------------------------

Layout layoutFor(int cols, int rows)
{
    if (cols < con::kCols || rows < con::kRows) return {false, 0, 0};
    // Centred; an odd spare column or row goes to the right or the bottom, so 5 spare columns
    // leave 2 on the left and 3 on the right.
    return {true, (cols - con::kCols) / 2, (rows - con::kRows) / 2};
}

std::string tooSmallNotice(int cols)
{
    std::string text = "Please enlarge the terminal to at least 80 x 25";
    // Cut to the width, so that the notice stays on one row and its start column does not go
    // negative.
    if (cols >= 0 && text.size() > size_t(cols)) text.resize(size_t(cols));
    return text;
}

// ---- Painting -----------------------------------------------------------

void Painter::setSize(int cols, int rows, bool lastCellSafe)
{
    // After any change the terminal's contents no longer match shown_, so the next frame paints
    // everything.
    if (cols != cols_ || rows != rows_ || lastCellSafe != lastCellSafe_) valid_ = false;
    cols_ = cols;
    rows_ = rows;
    lastCellSafe_ = lastCellSafe;
    layout_ = layoutFor(cols, rows);
}

// Writes one cell, with a move or a pen only where the tracked position or attribute differs.
// row_, col_ and attr_ must mirror the terminal exactly; -1 means unknown and matches no real
// value, which forces the string out.
void Painter::put(std::string& out, int row, int col, uint8_t attr, uint8_t code)
{
    // A character in the bottom right corner can make the terminal scroll, so it is left out
    // unless setSize() was told otherwise.
    if (row == rows_ - 1 && col == cols_ - 1 && !lastCellSafe_) return;
    if (row != row_ || col != col_) out += codes_.moveTo(row, col);
    if (attr != attr_) out += codes_.pen(attr);
    out += codes_.glyph(code);
    attr_ = attr;
    row_ = row;
    // At the right edge the terminal's cursor position is uncertain.
    col_ = col + 1 < cols_ ? col + 1 : -1;
    // With the position unknown, the next cell starts with a move.
    if (col_ < 0) row_ = -1;
}

void Painter::blankRow(std::string& out, int row, int from, int to)
{
    // Writes real spaces from `from` up to but not including `to`; an empty range writes nothing.
    for (int c = from; c < to; ++c) put(out, row, c, 0x07, ' ');
}

// Returns the bytes that turn what the terminal shows into `screen`, or an empty string when
// nothing changed. The tracked state moves on as if they had been written, so each result must be
// sent, whole and in order.
std::string Painter::frame(const Screen& screen, int cursorShape, int cursorX, int cursorY)
{
    std::string out;
    const bool full = !valid_;
    if (full) {
        attr_ = -1;
        row_ = col_ = -1;
    }
    if (!layout_.fits) {
        // The notice is painted once; while valid_ holds, later frames return nothing, whatever
        // the screen contains.
        if (full) {
            out += codes_.cursor(0);
            cursorShown_ = 0;
            const std::string notice = tooSmallNotice(cols_);
            const int noticeRow = (rows_ - 1) / 2;
            for (int r = 0; r < rows_; ++r) {
                if (r != noticeRow) {
                    blankRow(out, r, 0, cols_);
                    continue;
                }
                // For 60 columns the 47 characters start at (60 - 47) / 2 = 6, with 6 blanks
                // before them and 7 after.
                const int start = (cols_ - int(notice.size())) / 2;
                blankRow(out, r, 0, start);
                for (size_t i = 0; i < notice.size(); ++i)
                    put(out, r, start + int(i), 0x07, uint8_t(notice[i]));
                blankRow(out, r, start + int(notice.size()), cols_);
            }
            valid_ = true;
        }
        return out;
    }

    const int left = layout_.left, top = layout_.top;
    if (full) {
        // Hide the cursor while painting everything.
        out += codes_.cursor(0);
        cursorShown_ = 0;
        for (int r = 0; r < rows_; ++r) {
            // Rows above and below the console are blanked too, since an earlier size may have
            // left text there.
            if (r < top || r >= top + con::kRows) {
                blankRow(out, r, 0, cols_);
                continue;
            }
            blankRow(out, r, 0, left);
            for (int c = 0; c < con::kCols; ++c) {
                const con::Cell cell = screen[r - top][c];
                put(out, r, left + c, cell.attr, cell.ch);
                shown_[r - top][c] = cell;
            }
            blankRow(out, r, left + con::kCols, cols_);
        }
        valid_ = true;
    } else {
        for (int r = 0; r < con::kRows; ++r)
            for (int c = 0; c < con::kCols; ++c) {
                const con::Cell cell = screen[r][c];
                // Unchanged cells cost nothing, and as put() leaves the position on the next
                // column, a run of changed cells needs a single move.
                if (cell == shown_[r][c]) continue;
                put(out, top + r, left + c, cell.attr, cell.ch);
                shown_[r][c] = cell;
            }
    }

    if (cursorShape != 0) {
        // The cursor position counts from 1 and the terminal's cells from 0: cursorX 1 with a left
        // margin of 10 is column 10.
        const int row = top + cursorY - 1, col = left + cursorX - 1;
        if (row != row_ || col != col_) out += codes_.moveTo(row, col);
        row_ = row;
        col_ = col;
    }
    // The shape comes after the move, so a cursor hidden for a full paint reappears in its place.
    // A hidden cursor is not moved at all.
    if (cursorShape != cursorShown_) {
        out += codes_.cursor(cursorShape);
        cursorShown_ = cursorShape;
    }
    return out;
}

}  // namespace term
