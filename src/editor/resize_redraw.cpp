/*
 * Keeps a stack of the screens now open and redraws them when the terminal changes size.
 * Constructing a ResizeRedraw pushes its callbacks and destroying one pops the last entry, so the
 * objects must end in the reverse order of their creation, as nested locals do.
 */
#include "editor/resize_redraw.h"

#include "editor/cursor.h"
#include "editor/main_screen.h"
#include "editor/view_fit.h"
#include "platform/console/key_input.h"

#include <utility>
#include <vector>

namespace {

struct OpenScreen {
    std::function<void()> redraw, keep;
};
std::vector<OpenScreen> openScreens;

// Every program that links the editor has its screens follow a resize.
[[maybe_unused]] const bool installed = (con::setResizeHook(redrawForResize), true);

}  // namespace

ResizeRedraw::ResizeRedraw(std::function<void()> redraw, std::function<void()> keep)
{
    openScreens.push_back({std::move(redraw), std::move(keep)});
}

ResizeRedraw::~ResizeRedraw() { openScreens.pop_back(); }

bool redrawForResize()
{
    if (openScreens.empty()) return false;
    // Runs before the fit, while the old cells and cursor can still be read.
    for (const OpenScreen& s : openScreens)
        if (s.keep) s.keep();
    if (!fitViewToTerminal()) return true;
    redrawScreen();
    highlightSelection(1);
    for (const OpenScreen& s : openScreens) s.redraw();
    return true;
}
