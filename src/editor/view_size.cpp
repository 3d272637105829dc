/*
 * Holds the one current view size and derives the screen's size and the shift of boxes from it on
 * demand, so setting it moves everything that asks afterwards.
 */
#include "editor/view_size.h"

namespace {

ViewSize current = kClassicView;

// The largest n from `least` to `most` whose size(n) is at most `room`; `least`
// where none is.
int largestFitting(int least, int most, int room, int (*size)(int))
{
    // Stops at the first size that does not fit, which relies on size(n) never shrinking as n
    // grows. For 100 terminal columns, 9 view columns need 95 and 10 need 104, so the answer is 9.
    int n = least;
    while (n < most && size(n + 1) <= room) ++n;
    return n;
}

}  // namespace

ViewSize viewSizeFor(int termCols, int termRows)
{
    return {largestFitting(kClassicView.cols, kLargestView.cols, termCols, screenColsFor),
            largestFitting(kClassicView.rows, kLargestView.rows, termRows, screenRowsFor)};
}

ViewSize viewSize() { return current; }
void setViewSize(ViewSize size) { current = size; }

int screenCols() { return screenColsFor(current.cols); }
int screenRows() { return screenRowsFor(current.rows); }

ScreenPlace boxShift(BoxAnchor anchor)
{
    const int extra = screenRows() - kClassicScreenRows;
    const int down = anchor == BoxAnchor::Bottom ? extra : anchor == BoxAnchor::Middle ? extra / 2 : 0;
    return {(screenCols() - kClassicScreenCols) / 2, down};
}
