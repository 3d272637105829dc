// Any bytes from the terminal, split at any points and arriving at any times
// on a virtual clock, through the key reader as the terminal backend drives
// it: whenever bytes arrive and whenever what waits is due to be settled.
//
// Input: a first byte of options (bit 0 a UTF-8 locale, bit 1 the terminal's
// own key sequences, as a terminfo description names them, bit 2 the kitty
// protocol's reports as key events, which join the keys as the console's
// 0, key::Exact does), then pieces, each
// a pause in milliseconds (one byte), a length (one byte) and that many bytes.
//
// Checks: every key comes whole (an extended key's 0 and its second code in
// one take); no more than a sequence's or a terminal string's worth of bytes
// ever waits; a lone Esc
// that waited its time is the Esc key; at the end nothing waits; and where no
// pause let anything be settled, the keys are those of the same bytes sent in
// one piece.
#include "input_bytes.h"
#include "platform/console/key_codes.h"
#include "platform/terminal/key_reader.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

namespace {

// The longest wait that a decoder may hold: an Esc, then the longest string it
// waits for (a terminal string, no longer kept past its bound) and the byte after it that
// tells whether an Esc there ends it.
constexpr size_t kMaxWaiting = term::kMaxTerminalString + 2;

void fail(const char* what)
{
    std::fprintf(stderr, "fuzz_key_decoder: %s\n", what);
    std::abort();
}

// Key sequences as an xterm-like terminal's description names them.
void addTerminalKeys(term::KeyDecoder& d)
{
    struct Named {
        const char* bytes;
        uint8_t second;
    };
    static constexpr Named kNamed[] = {
        {"\x1bOA", key::Up},      {"\x1bOB", key::Down},    {"\x1bOD", key::Left},  {"\x1bOC", key::Right},
        {"\x1bOH", key::Home},    {"\x1bOF", key::End},     {"\x1b[5~", key::PgUp}, {"\x1b[6~", key::PgDn},
        {"\x1b[2~", key::Insert}, {"\x1b[3~", key::Delete}, {"\x1bOP", key::F1},    {"\x1b[15~", key::F5},
        {"\x1b[24~", key::F12},
    };
    for (const Named& n : kNamed) d.addSequence(n.bytes, {0, n.second});
    d.addSequence("\x7f", {key::Backspace});
}

class Run {
public:
    Run(bool utf8, bool terminalKeys, bool keyEvents) : reader_(utf8)
    {
        if (terminalKeys) addTerminalKeys(reader_.decoder());
        reader_.decoder().setKeyEvents(keyEvents);
        reader_.decoder().onKeyEvent([this](const con::KeyEvent& e) {
            keys_.push_back(0);
            keys_.push_back(key::Exact);
            events_.push_back(e);
        });
    }

    // Bytes arriving `pauseMs` after the last event; first whatever falls
    // due meanwhile is settled, at the time it falls due.
    void arrive(const std::string& bytes, int64_t pauseMs)
    {
        const int64_t at = now_ + pauseMs * 1000;
        while (due_ >= 0 && due_ <= at) {
            settle();
            settledOnTheWay_ = true;
        }
        now_ = at;
        reader_.arrived(bytes, now_);
        take();
    }
    // Lets time pass until nothing waits.
    void finish()
    {
        for (int i = 0; due_ >= 0; ++i) {
            if (i == 4) fail("what waits is never settled");
            settle();
        }
        if (!reader_.waiting().empty()) fail("bytes left waiting with nothing due");
    }
    bool settledOnTheWay() const { return settledOnTheWay_; }
    const std::deque<uint8_t>& keys() const { return keys_; }
    const std::vector<con::KeyEvent>& events() const { return events_; }

private:
    void settle()
    {
        const bool loneEsc = reader_.waiting() == "\x1b";
        const size_t before = keys_.size();
        now_ = due_;
        take();
        if (loneEsc && (keys_.size() != before + 1 || keys_.back() != key::Esc))
            fail("a lone Esc that waited its time is not the Esc key");
    }
    void take()
    {
        const size_t before = keys_.size();
        due_ = reader_.take(keys_, now_);
        if (due_ >= 0 && due_ < now_) fail("settling falls due in the past");
        for (size_t i = before; i < keys_.size(); ++i)
            if (keys_[i] == 0 && (++i == keys_.size() || keys_[i] == 0)) fail("an extended key is not whole");
        if (reader_.waiting().size() > kMaxWaiting) fail("more bytes wait than any sequence has");
    }

    term::KeyReader reader_;
    std::deque<uint8_t> keys_;
    std::vector<con::KeyEvent> events_;
    int64_t now_ = 0, due_ = -1;
    bool settledOnTheWay_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Bytes in(data, size);
    const uint8_t options = in.next();
    const bool utf8 = options & 1, terminalKeys = options & 2, keyEvents = options & 4;

    Run pieces(utf8, terminalKeys, keyEvents);
    std::string all;
    while (!in.empty()) {
        const int pauseMs = in.next();
        std::string bytes(in.next(), '\0');
        for (char& c : bytes) c = char(in.next());
        all += bytes;
        pieces.arrive(bytes, pauseMs);
    }
    pieces.finish();

    if (!pieces.settledOnTheWay()) {
        Run whole(utf8, terminalKeys, keyEvents);
        whole.arrive(all, 0);
        whole.finish();
        if (whole.keys() != pieces.keys() || whole.events() != pieces.events())
            fail("the keys depend on where the bytes were split");
    }
    return 0;
}
