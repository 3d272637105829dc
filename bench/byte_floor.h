// A floor to hold a terminal's bytes against: for each frame, the fewest bytes
// any encoding could bring the terminal from the frame before to it with, as
// far as they can be counted cell by cell. The cells whose look changed, as
// UTF-8 or by the terminal's erase (ech, el, a clear) and repeat (rep, of
// printable ASCII only) where it has them; the shortest cursor moves between
// them in reading order, or the cells between written again where that is
// shorter and their pen allows; the shortest path of single SGRs (one
// sequence with every parameter that changes, where the terminal's strings
// have that form) through the pens the frame needs; and a scroll of the rows
// the screen says moved, or a move of their cells sideways (insert and
// delete), where that pays. No row is continued by the
// terminal's wrap. Not an encoding a program could send as it stands (it
// takes the moves and the pens apart), only a measure.
#pragma once
#include "platform/terminal/terminal_codes.h"
#include "support/frame_recorder.h"
#include "support/terminal_model.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace bench {

class ByteFloor {
public:
    // A terminal of the type, cols x rows (the screen filling it), in a
    // UTF-8 locale.
    ByteFloor(const model::TerminalType& type, int cols, int rows);
    // The floor of the next frame; the first one starts from a terminal of
    // unknown content.
    size_t frame(const Frame& f);

    // The pen of a cell as the terminal was told it (model colours).
    struct Pen {
        int fg, bg;
        bool bold, reverse;
        bool operator==(const Pen&) const = default;
    };
    // How a cell looks: a blank (or a glyph in its own background) by its
    // background alone.
    struct Look {
        char32_t ch;
        int fg, bg;
        bool bold;
        bool operator==(const Look&) const = default;
    };

private:
    struct Want {
        std::vector<Look> looks;
        std::vector<Pen> pens;
        int cursorRow, cursorCol, shape;
    };
    struct Outcome {
        size_t bytes;
        std::vector<std::optional<Pen>> pens;  // that may be in force afterwards
        int row, col;  // the cursor
    };
    // From `from` (nullopt: unknown content), the cursor at row, col, with `bytes` already spent and `needs` (blank
    // backgrounds) already taken on the way.
    Outcome paint(const std::optional<std::vector<Look>>& from, const Want& want, size_t bytes, int row,
                  int col, std::vector<int> needs) const;
    // A row's changed cells: the bytes, the pens and blanks it needs, and the
    // cursor afterwards.
    size_t paintRow(const std::vector<Look>* from, const Want& want, int r, int& row, int& col,
                    std::vector<Pen>& pens, std::vector<int>& blanks) const;
    size_t sgr(const std::optional<Pen>& from, const Pen& to) const;
    Pen withBlank(const std::optional<Pen>& p, int bg) const;
    size_t penPath(const std::vector<Pen>& pens, const std::vector<int>& blanks,
                   std::vector<std::optional<Pen>>& starts) const;
    size_t move(int fromRow, int fromCol, int row, int col) const;
    bool erasable(const Look& l) const;
    int commonBlank(const Want& want, int fromRow, int toRow) const;
    template <class Consider>
    void considerScroll(int top, int bottom, int lines, const Want& want, Consider& consider) const;
    template <class Consider>
    void considerSideways(const SidewaysHint& h, const Want& want, Consider& consider) const;
    size_t shiftRow(std::vector<Look>& moved, const Want& want, int r, const SidewaysHint& h,
                    const Look& fill, bool onlyWherePays) const;

    model::TerminalType type_;
    term::TerminfoCodes codes_;
    int cols_, rows_;
    bool colourErase_;  // erasing paints the pen's background
    bool combines_;  // SGRs of one parameter string each, and a reset that takes more
    std::string fgParam_[256], bgParam_[256];
    std::optional<std::vector<Look>> shown_;
    std::vector<std::optional<Pen>> pens_{std::nullopt};  // that may be in force
    int row_ = -1, col_ = -1, shape_ = 2;
};

}  // namespace bench
