// The frames a terminal would be sent: every time the program waits or
// presents its screen, the screen, the cursor and the rows (or the columns of
// rows) the program said had scrolled since the frame before.
#pragma once
#include "platform/console/console.h"
#include "platform/console/headless.h"
#include "platform/terminal/layout.h"

#include <algorithm>
#include <deque>
#include <vector>

struct ScrollHint {
    int top, bottom, lines;  // as con::rowsScrolled takes them
};
struct SidewaysHint {
    int left, right, top, bottom, columns;  // as con::columnsScrolled takes them
};

struct Frame {
    con::Cell cells[con::kMaxRows][con::kMaxCols];  // the first `rows` rows and `cols` columns
    int cols, rows;
    int shape, x, y;  // the cursor
    size_t step;  // the step of the script that led to it
    std::vector<ScrollHint> hints;
    std::vector<SidewaysHint> sideways;
    term::ScreenCells screen() const { return {&cells[0][0], cols, rows, con::kMaxCols}; }
};

// Scripted keys, as the headless backend takes them, in steps: endStep()
// after each step's keys, so that each frame knows its step.
class FrameRecorder : public HeadlessBackend {
public:
    std::vector<Frame> frames;

    void endStep() { stepEnds_.push_back(scriptLeft()); }
    void waitInput(con::InputQueue& keys, int64_t deadlineUs, const con::View& view) override
    {
        record(view);
        HeadlessBackend::waitInput(keys, deadlineUs, view);
    }
    void present(const con::View& view) override { record(view); }
    void scrolled(int top, int bottom, int lines) override { hints_.push_back({top, bottom, lines}); }
    void scrolledSideways(int left, int right, int top, int bottom, int columns) override
    {
        sideways_.push_back({left, right, top, bottom, columns});
    }

private:
    void record(const con::View& view)
    {
        const size_t total = stepEnds_.empty() ? 0 : stepEnds_.back();
        const size_t consumed = total - scriptLeft();
        size_t step = 0;
        while (step + 1 < stepEnds_.size() && consumed > stepEnds_[step]) ++step;
        Frame& f = frames.emplace_back();
        for (int r = 0; r < view.rows; ++r) std::copy(view.row(r), view.row(r) + view.cols, f.cells[r]);
        f.cols = view.cols;
        f.rows = view.rows;
        f.shape = view.cursorShape;
        f.x = view.cursorX;
        f.y = view.cursorY;
        f.step = step;
        f.hints.swap(hints_);
        f.sideways.swap(sideways_);
    }
    std::vector<size_t> stepEnds_;  // script items pushed by the end of each step
    std::vector<ScrollHint> hints_;
    std::vector<SidewaysHint> sideways_;
};
