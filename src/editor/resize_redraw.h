// The screens that stand over the main screen (dialogs, boxes, help, the
// keyboard picture) follow a resize at once: while one is open, a resize
// fits the view to the terminal, draws the main screen again at its new
// size and then each open screen again in its place, innermost last. Keys
// typed meanwhile stay queued; the resize never reaches the screen as a key.
#pragma once
#include <functional>

class ResizeRedraw {
public:
    // `redraw` draws the screen again over the new main screen; `keep`, when
    // given, is called first, before the main screen is drawn again (to take
    // what the screen holds only on the old screen's cells).
    explicit ResizeRedraw(std::function<void()> redraw, std::function<void()> keep = {});
    ~ResizeRedraw();
    ResizeRedraw(const ResizeRedraw&) = delete;
    ResizeRedraw& operator=(const ResizeRedraw&) = delete;
};

// What the console's reader calls on a resize: false while no such screen is
// open (the main screen's reader then takes the resize).
bool redrawForResize();
