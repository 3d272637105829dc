/*
 * Sets up the controller, clock and console backend before running the editor, and turns
 * ScriptExhausted into a return value of 1.
 */
#include "ui/program.h"

#include "platform/clock.h"
#include "platform/headless.h"
#include "ui/main_loop.h"

int programMain(int, char**, const char*, ControllerFactory makeController)
{
    auto controller = makeController();
    setKbc(controller.get());
    RealClock clock;
    HeadlessBackend backend;
    con::attach(&backend, &clock);
    try {
        return editorMain();
    } catch (const ScriptExhausted&) {
        return 1;
    }
}
