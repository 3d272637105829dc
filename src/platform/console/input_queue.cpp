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
        std::get<Keystroke>(inputs_.back().value).second = code;
        open_ = false;
        return;
    }
    inputs_.push_back({Keystroke{code, 0}});
    open_ = code == 0;
}

void InputQueue::push(const MouseEvent& e)
{
    ++arrivals_;
    open_ = false;  // a 0 before it stays the extended key 0
    inputs_.push_back({e});
    ++mice_;
}

void InputQueue::push(const KeyEvent& e)
{
    ++arrivals_;
    open_ = false;
    inputs_.push_back({e});
}

void InputQueue::pop()
{
    if (inputs_.size() == 1) open_ = false;
    if (inputs_.front().mouse()) --mice_;
    inputs_.pop_front();
}

void InputQueue::dropMice()
{
    if (mice_ == 0) return;
    std::erase_if(inputs_, [](const Input& in) { return in.mouse() != nullptr; });
    mice_ = 0;
}

void InputQueue::dropKeyEvents()
{
    std::erase_if(inputs_, [](const Input& in) { return in.keyEvent() != nullptr; });
}

void InputQueue::clear()
{
    inputs_.clear();
    open_ = false;
    mice_ = 0;
}

}  // namespace con
