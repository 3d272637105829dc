#include "platform/headless.h"

#include "platform/clock.h"

void HeadlessBackend::waitInput(std::deque<uint8_t>& keys, int64_t deadlineUs)
{
    // Keys that arrive by themselves come first; the scripted user answers
    // only what is on the screen once nothing else is on its way.
    if (deadlineUs >= 0) {
        con::clock().sleepUntilUs(deadlineUs);
        return;
    }
    if (script_.empty()) throw ScriptExhausted();
    // An extended key is typed as a whole: both of its codes arrive together.
    const uint8_t first = script_.front();
    script_.pop_front();
    keys.push_back(first);
    if (first == 0 && !script_.empty()) {
        keys.push_back(script_.front());
        script_.pop_front();
    }
}
