// The view's size: how many columns and rows of matrix cells the main screen
// has room for, and the size of the screen that gives it that room. Everything
// that depends on the view reads it from here.
//
// The classic screen, 80 x 25, has room for 7 columns by 5 rows. A larger
// terminal gets a larger screen: each further column of cells 9 characters
// wider, each further row 3 lines taller, up to 12 by 12 (122 x 46).
#pragma once

struct ViewSize {
    int cols, rows;
    bool operator==(const ViewSize&) const = default;
};

constexpr ViewSize kClassicView{7, 5};
constexpr ViewSize kLargestView{12, 12};
constexpr int kClassicScreenCols = 80, kClassicScreenRows = 25;

// A place on the screen: 1-based console column and row.
struct ScreenPlace {
    int x, y;
    bool operator==(const ScreenPlace&) const = default;
};

// The grid: its lines lie kGridColStep columns and kGridRowStep rows apart from
// its top-left corner; between them a cell is kCellWidth columns by kCellLines
// rows.
constexpr ScreenPlace kGridOrigin{13, 8};
constexpr int kGridColStep = 9;
constexpr int kGridRowStep = 3;
constexpr int kCellWidth = kGridColStep - 1;
constexpr int kCellLines = kGridRowStep - 1;

// Screen column of the grid's vertical line m (0: left of visible column 1) and
// screen row of its horizontal line n (0: above visible row 1).
constexpr int gridLineX(int m) { return kGridOrigin.x + kGridColStep * m; }
constexpr int gridLineY(int n) { return kGridOrigin.y + kGridRowStep * n; }

// The screen for a view: one blank column right of the grid, but never
// narrower than the classic screen; the menu bar's two rows below the grid.
constexpr int screenColsFor(int viewCols)
{
    return gridLineX(viewCols) + 1 > kClassicScreenCols ? gridLineX(viewCols) + 1 : kClassicScreenCols;
}
constexpr int screenRowsFor(int viewRows) { return gridLineY(viewRows) + 2; }
static_assert(screenColsFor(kClassicView.cols) == kClassicScreenCols);
static_assert(screenRowsFor(kClassicView.rows) == kClassicScreenRows);

// The largest view whose screen fits a terminal of this size; the classic one
// where even that does not fit (a terminal of 24 rows shows it without its
// banner, a smaller one asks to be enlarged).
ViewSize viewSizeFor(int termCols, int termRows);

// The view's size now: the classic one until it is set.
ViewSize viewSize();
void setViewSize(ViewSize size);

// The screen's size for the view as it is now.
int screenCols();
int screenRows();

// How far a box placed on the classic screen moves on this one: to the right
// by half the extra width (centred), and down by the extra height (`bottom`,
// boxes over the lower part of the screen), half of it (`middle`) or none
// (`top`, boxes placed from the top of the screen).
enum class BoxAnchor { Top, Middle, Bottom };
ScreenPlace boxShift(BoxAnchor anchor);
