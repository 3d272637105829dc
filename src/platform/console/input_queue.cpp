/*
 * Keeps inputs in arrival order in two queues: a small entry for each input, and the details of
 * mouse and key events apart. The first event entry belongs to the front of events_, and so on in
 * order, so pushes, pops and drops must change both alike. Codes pushed singly are joined into
 * extended keystrokes through open_.
 */
#include "platform/console/input_queue.h"

#include "platform/console/key_codes.h"

#include <algorithm>

namespace con {

uint8_t Input::firstCode() const
{
    const Keystroke* k = std::get_if<Keystroke>(&value);
    return k ? k->code : 0;
}

uint8_t Input::secondCode() const
{
    if (const Keystroke* k = std::get_if<Keystroke>(&value)) return k->second;
    return mouse() ? uint8_t(key::Mouse) : uint8_t(key::Exact);
}

int Input::keystroke() const
{
    const uint8_t first = firstCode();
    return first == 0 ? key::ext(secondCode()) : first;
}

void InputQueue::pushCode(uint8_t code)
{
    ++arrivals_;
    if (open_) {
        // Pushing 0 then 72 leaves one entry {0, 72}; a second 0 also completes the keystroke.
        entries_.back().second = code;
        open_ = false;
        return;
    }
    entries_.push_back({Entry::Kind::Keystroke, code});
    open_ = code == 0;
}

void InputQueue::push(const MouseEvent& e)
{
    ++arrivals_;
    open_ = false;  // a 0 before it stays the extended key 0
    entries_.push_back({Entry::Kind::Mouse});
    events_.push_back(e);
    ++mice_;
}

void InputQueue::push(const KeyEvent& e)
{
    ++arrivals_;
    open_ = false;
    entries_.push_back({Entry::Kind::KeyEvent});
    events_.push_back(e);
}

Input InputQueue::front() const
{
    const Entry& e = entries_.front();
    if (e.kind == Entry::Kind::Keystroke) return {Keystroke{e.code, e.second}};
    return std::visit([](const auto& event) { return Input{event}; }, events_.front());
}

MouseEvent* InputQueue::frontMouse()
{
    return entries_.front().kind == Entry::Kind::Mouse ? std::get_if<MouseEvent>(&events_.front()) : nullptr;
}

void InputQueue::pop()
{
    // A lone 0 may be popped before its second code; were open_ still set, the next pushCode()
    // would call back() on an empty queue.
    if (entries_.size() == 1) open_ = false;
    const Entry::Kind kind = entries_.front().kind;
    entries_.pop_front();
    if (kind == Entry::Kind::Keystroke) return;
    if (kind == Entry::Kind::Mouse) --mice_;
    events_.pop_front();
}

void InputQueue::dropMice()
{
    if (mice_ == 0) return;
    // open_ can stay: while it is set, the last entry is a keystroke.
    std::erase_if(entries_, [](const Entry& e) { return e.kind == Entry::Kind::Mouse; });
    std::erase_if(events_, [](const Event& e) { return std::holds_alternative<MouseEvent>(e); });
    mice_ = 0;
}

void InputQueue::dropKeyEvents()
{
    // Equal counts mean that every waiting event is a mouse event.
    if (events_.size() == mice_) return;
    std::erase_if(entries_, [](const Entry& e) { return e.kind == Entry::Kind::KeyEvent; });
    std::erase_if(events_, [](const Event& e) { return std::holds_alternative<KeyEvent>(e); });
}

void InputQueue::clear()
{
    // arrivals_ keeps counting across a clear.
    entries_.clear();
    events_.clear();
    open_ = false;
    mice_ = 0;
}

}  // namespace con
