#include "platform/console/headless.h"

#include "platform/os/clock.h"

void HeadlessBackend::waitInput(con::InputQueue& inputs, int64_t deadlineUs, const con::View&)
{
    // Keys that arrive by themselves come first; the scripted user answers
    // only what is on the screen once nothing else is on its way.
    if (deadlineUs >= 0) {
        con::clock().sleepUntilUs(deadlineUs);
        return;
    }
    while (!script_.empty() && script_.front().kind == Item::Idle) {
        Clock& clock = con::clock();
        clock.sleepUntilUs(clock.nowUs() + int64_t(script_.front().a) * 1000);
        script_.pop_front();
    }
    if (script_.empty()) throw ScriptExhausted();
    const Item item = script_.front();
    script_.pop_front();
    using K = con::MouseKind;
    switch (item.kind) {
    case Item::Click:
        inputs.push(
            con::MouseEvent{K::Press, item.code, item.a, item.b, con::clock().nowUs(), item.modified});
        return;
    case Item::Wheel:
        inputs.push(con::MouseEvent{item.code ? K::WheelUp : K::WheelDown, 0, 1, 1, con::clock().nowUs()});
        return;
    case Item::Resize:
        setTerminalSize(item.a, item.b);
        con::terminalResized();
        return;
    case Item::Event:
        // Heard only by a screen that listens, as from a real keyboard.
        if (listening_ && source_ != con::KeySource::Terminal) inputs.push(item.event);
        return;
    default: break;
    }
    // An extended key is typed as a whole: both of its codes arrive together.
    inputs.pushCode(item.code);
    if (item.code == 0 && !script_.empty() && script_.front().kind == Item::Key) {
        inputs.pushCode(script_.front().code);
        script_.pop_front();
    }
}

con::KeySource HeadlessBackend::listen(bool on)
{
    listening_ = on;
    if (on) ++listens_;
    return keySource();
}
