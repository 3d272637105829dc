// The terminal backend: takes the terminal over, reads its keys, paints it.
#include "platform/terminal/terminal.h"

#include "platform/console/cp437.h"
#include "platform/console/key_codes.h"
#include "platform/os/clock.h"
#include "platform/os/input_devices.h"
#include "platform/terminal/device_copies.h"
#include "platform/terminal/key_modes.h"
#include "platform/terminal/medium_raw.h"
#include "platform/terminal/terminal_codes.h"
#include "platform/terminal/terminal_signals.h"
#include "platform/terminal/terminfo.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <string_view>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Text from outside as a message may show it on any terminal: every byte but
// printable ASCII (an Esc, which would start a terminal's control sequence,
// for one) and the backslash as \xHH.
std::string printable(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto b = uint8_t(c);
        if (b >= 0x20 && b < 0x7F && b != '\\') {
            out += c;
        } else {
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 0xF];
        }
    }
    return out;
}

// Standard input and output are a terminal whose description can be loaded
// and that can move the cursor; its modes are in `modes`. Otherwise why not.
bool loadTerminal(termios& modes, std::string& why)
{
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        why = "standard input and output must be a terminal";
        return false;
    }
    const char* name = std::getenv("TERM");
    if (!name || !*name) {
        why = "TERM is not set, so the terminal cannot be used";
        return false;
    }
    std::string reason;
    if (ti::load(STDOUT_FILENO, reason) && ti::str("cup").empty()) {
        ti::unload();
        reason = "it cannot move the cursor";
    }
    if (!reason.empty()) {
        why = "the terminal type \"" + printable(name) + "\" cannot be used: ";
        why += reason;
        return false;
    }
    if (tcgetattr(STDIN_FILENO, &modes) != 0) {
        ti::unload();
        why = "the terminal's settings cannot be read";
        return false;
    }
    return true;
}

// The terminal's own names for its keys, next to the usual ones.
void addNamedKeys(term::KeyDecoder& decoder)
{
    struct Named {
        const char* cap;
        uint8_t second;
    };
    static constexpr Named kNamed[] = {
        {"kcuu1", key::Up},     {"kcud1", key::Down},   {"kcub1", key::Left}, {"kcuf1", key::Right},
        {"khome", key::Home},   {"kend", key::End},     {"kpp", key::PgUp},   {"knp", key::PgDn},
        {"kich1", key::Insert}, {"kdch1", key::Delete}, {"kf1", key::F1},     {"kf2", key::F2},
        {"kf3", key::F3},       {"kf4", key::F4},       {"kf5", key::F5},     {"kf6", key::F6},
        {"kf7", key::F7},       {"kf8", key::F8},       {"kf9", key::F9},     {"kf10", key::F10},
        {"kf11", key::F11},     {"kf12", key::F12},
    };
    for (const Named& n : kNamed) {
        const std::string s = ti::str(n.cap);
        if (s.size() >= 2 && s[0] == '\x1b') decoder.addSequence(s, {0, n.second});
    }
    const std::string kbs = ti::str("kbs");
    if (!kbs.empty()) decoder.addSequence(kbs, {key::Backspace});
}

// Raw keys: every byte as typed, no echo, no signals from the keyboard.
termios rawModes(termios raw)
{
    raw.c_iflag &= ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw.c_oflag &= ~tcflag_t(OPOST);
    raw.c_lflag &= ~tcflag_t(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag &= ~tcflag_t(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    return raw;
}

}  // namespace

struct TerminalBackend::Impl {
    Impl(Clock& c, term::ColourMode mode, bool utf8)
        : clock(c),
          codes(term::readTerminalCaps(), mode, utf8),
          painter(codes),
          reader(utf8, term::escapeWaitUs(std::getenv("ESCDELAY")))
    {
        // A click reaches the queue at its place among the keys: the keys
        // decoded before it go first. Clicks beside the screen are dropped.
        reader.decoder().onMouse([this](const term::KeyDecoder::MouseReport& r) {
            int col, row;
            if (!term::screenCellAt(painter.layout(), r.col, r.row, col, row)) return;
            deliverCodes();
            if (target) target->push(con::MouseEvent{r.kind, r.button, col, row, clock.nowUs(), r.modified});
        });
        reader.decoder().onKeyEvent([this](const con::KeyEvent& e) {
            if (!listening || source != con::KeySource::Kitty) return;
            deliverCodes();
            if (target) target->push(e);
        });
        reader.decoder().onReply([this](const term::KeyDecoder::Reply& r) { answered(r); });
    }

    Clock& clock;
    term::TerminfoCodes codes;
    term::Painter painter;
    term::KeyReader reader;
    std::string bell;
    bool mouse = false;  // the terminal reports the mouse
    bool started = false;
    bool lastCellSafe = true;
    bool sizeChanged = false;  // since the last wait for input ended

    // What the terminal answered at start-up.
    bool xterm = false;  // xterm-compatible: asked about meta-sends-escape
    bool askingKitty = false;  // until the device attributes come
    bool kitty = false;  // it speaks the kitty keyboard protocol

    // Listening to the keyboard itself.
    bool listening = false;
    con::KeySource source = con::KeySource::Terminal;
    InputDevices devices;  // open while listened to, and until their keys' copies have come
    term::DeviceCopies copies;
    term::MediumRawDecoder mediumRaw;

    // Where the inputs read go, while take() runs; the key codes decoded and
    // not yet there, and whether they are copies of the devices' keys, dropped.
    con::InputQueue* target = nullptr;
    std::deque<uint8_t> decoded;
    bool dropCodes = false;

    void deliverCodes()
    {
        if (target && !dropCodes)
            for (uint8_t c : decoded) target->pushCode(c);
        decoded.clear();
    }

    void answered(const term::KeyDecoder::Reply& r)
    {
        using R = term::KeyDecoder::Reply;
        if (r.kind == R::KittyFlags && askingKitty && !kitty) {
            kitty = true;
            term::setKittyFlags(1);  // Esc at once, for the whole run
        } else if (r.kind == R::DeviceAttributes) {
            askingKitty = false;
        } else if (r.kind == R::PrivateMode && r.mode == 1036 && r.value == 2 && xterm) {
            term::setMetaSendsEscape(true);  // Alt sends Esc and the key, not an accented letter
        }
    }

    // The best source that opens, from `from` on: the keyboards' event
    // devices, the console's medium-raw mode, the kitty protocol.
    con::KeySource openSource(con::KeySource from)
    {
        using S = con::KeySource;
        if (from == S::InputDevices && (devices.count() > 0 || devices.open() > 0)) return S::InputDevices;
        if (from == S::InputDevices || from == S::LinuxConsole) {
            readAvailable();  // what was typed before is characters
            if (term::enterMediumRaw()) return S::LinuxConsole;
        }
        if (kitty) {
            term::setKittyFlags(2);
            reader.decoder().setKeyEvents(true);
            return S::Kitty;
        }
        return S::Terminal;
    }

    void closeSource()
    {
        switch (source) {
        case con::KeySource::LinuxConsole:
            readAvailable();  // the key codes that are there yet
            term::leaveMediumRaw();
            mediumRaw = {};
            break;
        case con::KeySource::Kitty:
            term::setKittyFlags(1);
            reader.decoder().setKeyEvents(false);
            break;
        default: break;  // the devices stay open while their keys' copies may still come
        }
        source = con::KeySource::Terminal;
    }

    bool copiesMayCome() const { return devices.count() > 0 && copies.copies(clock.nowUs()); }

    void closeDevices()
    {
        devices.close();
        copies.reset();
    }

    // The devices' keys, read before the terminal's bytes, so that their
    // copies are known as such. Once no longer listened to, the devices stay
    // open only while copies may still come; keys pressed after that are the
    // terminal's own again.
    void readDevices()
    {
        if (devices.count() == 0) return;
        if (!listening && !copiesMayCome()) return closeDevices();
        std::vector<InputKey> got;
        devices.read(got);
        const bool hearing = listening && source == con::KeySource::InputDevices;
        using A = con::KeyEvent::Action;
        for (const InputKey& k : got) {
            copies.deviceKey(k.code, k.value != 0, clock.nowUs());
            const A action = k.value == 0 ? A::Release : k.value == 2 ? A::Repeat : A::Press;
            if (hearing && target)
                target->push(con::KeyEvent{con::KeyEvent::Scheme::Linux, k.code, 'u', action});
        }
        if (devices.count() == 0) {
            copies.reset();
            if (hearing) source = openSource(con::KeySource::LinuxConsole);  // the last one has gone
        }
    }

    void keyCodes(std::string_view bytes)
    {
        std::vector<con::KeyEvent> events;
        mediumRaw.decode(bytes, events);
        if (listening && target)
            for (const con::KeyEvent& e : events) target->push(e);
    }

    void resize()
    {
        term::clearRedraw();
        winsize ws{};
        int cols = 0, rows = 0;
        if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0) {
            cols = ws.ws_col;
            rows = ws.ws_row;
        }
        if (cols <= 0) cols = ti::num("cols");
        if (rows <= 0) rows = ti::num("lines");
        cols = cols > 0 ? cols : con::kCols;
        rows = rows > 0 ? rows : con::kRows;
        const bool resized = cols != painter.terminalCols() || rows != painter.terminalRows();
        painter.setSize(cols, rows, lastCellSafe);
        painter.invalidate();
        if (resized) {
            sizeChanged = true;
            con::terminalResized();
        }
    }

    void paint(const con::View& view)
    {
        if (!started) return;
        if (term::redrawRequested()) resize();
        const std::string out = painter.frame({view.cells, view.cols, view.rows, view.stride},
                                              view.cursorShape, view.cursorX, view.cursorY);
        term::writeAll(out.data(), out.size());
    }
    // Reads what has arrived, without waiting, until the queue holds enough
    // for the readers: the rest waits in the terminal's own buffer, so that a
    // paste of any size takes no more memory than a few thousand inputs.
    void readAvailable()
    {
        while (!target || target->size() < con::InputQueue::kEnough) {
            pollfd p{STDIN_FILENO, POLLIN, 0};
            if (poll(&p, 1, 0) <= 0 || !(p.revents & (POLLIN | POLLHUP | POLLERR))) return;
            char buf[1024];
            const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
            if (n > 0) {
                if (source == con::KeySource::LinuxConsole) {
                    keyCodes(std::string_view(buf, size_t(n)));
                } else {
                    reader.arrived(std::string_view(buf, size_t(n)), clock.nowUs());
                    reader.take(decoded, clock.nowUs());
                    deliverCodes();
                }
                if (size_t(n) < sizeof buf) return;
                continue;
            }
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
            // The terminal has gone away: nobody is left to answer.
            term::giveTerminalBack();
            std::_Exit(1);
        }
    }

    // Decodes what has arrived; returns when the rest must be settled. An Esc
    // that waited its time out is the Esc key before newer bytes can join it
    // (and make it Alt with the next character). What the terminal types as
    // the copy of a key that the event devices reported is dropped.
    int64_t take(con::InputQueue& inputs)
    {
        target = &inputs;
        readDevices();
        dropCodes = copiesMayCome();
        reader.take(decoded, clock.nowUs());
        deliverCodes();
        readAvailable();
        const int64_t settle = reader.take(decoded, clock.nowUs());
        deliverCodes();
        target = nullptr;
        return settle;
    }
};

TerminalBackend::TerminalBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

std::unique_ptr<TerminalBackend> TerminalBackend::open(Clock& clock, std::string& why, bool mouse)
{
    termios modes{};
    if (!loadTerminal(modes, why)) return nullptr;
    const bool utf8 = utf8Locale();
    const term::ColourMode mode = term::chooseColourMode(std::getenv("COLORTERM"), ti::num("colors"));

    auto impl = std::make_unique<Impl>(clock, mode, utf8);
    impl->bell = ti::str("bel");
    if (impl->bell.empty()) impl->bell.push_back('\a');
    impl->lastCellSafe = !ti::flag("am") || ti::flag("xenl");
    addNamedKeys(impl->reader.decoder());

    impl->mouse = mouse
        && term::reportsMouse(std::getenv("TERM"), !ti::str("kmous").empty(), std::getenv("STY") != nullptr,
                              std::getenv("TMUX") != nullptr);
    impl->xterm = term::xtermCompatible(std::getenv("TERM"));

    // What gives the terminal back: the mouse its own again, plain colours, a
    // visible cursor, the user's own screen. A terminal without an alternate
    // screen has only the one, which is cleared, the cursor home, so that the
    // program's picture never stays under the shell's prompt: on every way
    // out, since signals and stops send these same bytes.
    const std::string mouseOff(impl->mouse ? term::kMouseOff : "");
    std::string leave = mouseOff + ti::str("sgr0");
    if (!ti::str("smcup").empty()) {
        leave += ti::str("cnorm") + ti::str("rmcup");
    } else {
        const std::string clear = ti::str("clear");
        leave += clear.empty() ? ti::parm(ti::str("cup"), 0, 0) + ti::str("ed") : clear;
        leave += ti::str("cnorm");
    }
    term::setFoundTerminal(modes, leave);
    return std::unique_ptr<TerminalBackend>(new TerminalBackend(std::move(impl)));
}

TerminalBackend::~TerminalBackend()
{
    restore();
    ti::unload();
}

void TerminalBackend::start()
{
    if (impl_->started) return;
    std::string enter = ti::str("smcup");
    if (impl_->codes.usesAcs()) enter += ti::str("enacs");
    if (impl_->mouse) enter += term::kMouseOn;
    term::resetKeyModes();
    term::takeTerminal(rawModes(term::foundModes()), enter);
    impl_->started = true;
    impl_->resize();
    // What the terminal can do with keys, answered in the stream of keys:
    // the kitty protocol (its answer comes before the device attributes, or
    // not at all) and, in xterm's kind, whether Alt sends Esc.
    std::string ask = impl_->xterm ? "\x1b[?1036$p" : "";
    ask += "\x1b[?u\x1b[c";
    impl_->askingKitty = true;
    term::writeAll(ask.data(), ask.size());
}

void TerminalBackend::restore()
{
    if (!impl_->started) return;
    impl_->started = false;
    term::releaseTerminal();
}

void TerminalBackend::pollInput(con::InputQueue& inputs, const con::View& view)
{
    if (!impl_->started) return;
    if (term::redrawRequested()) impl_->paint(view);
    impl_->take(inputs);
}

void TerminalBackend::waitInput(con::InputQueue& inputs, int64_t deadlineUs, const con::View& view)
{
    if (!impl_->started) return;
    impl_->paint(view);
    const uint64_t before = inputs.arrivals();
    for (;;) {
        const int64_t settle = impl_->take(inputs);
        if (inputs.arrivals() > before || inputs.size() >= con::InputQueue::kEnough) return;
        const int64_t now = impl_->clock.nowUs();
        if (deadlineUs >= 0 && now >= deadlineUs) return;
        int64_t wake = deadlineUs;
        if (settle >= 0 && (wake < 0 || settle < wake)) wake = settle;
        int timeoutMs = -1;
        if (wake >= 0) timeoutMs = int(std::min<int64_t>((wake - now + 999) / 1000, 60000));
        std::vector<pollfd> fds = {{STDIN_FILENO, POLLIN, 0}};
        if (term::redrawFd() >= 0) fds.push_back({term::redrawFd(), POLLIN, 0});
        impl_->devices.addPollFds(fds);
        poll(fds.data(), fds.size(), timeoutMs);
        if (term::redrawRequested()) impl_->paint(view);
        // A new size is for the program to take up at once.
        if (std::exchange(impl_->sizeChanged, false)) return;
    }
}

con::KeySource TerminalBackend::listen(bool on)
{
    Impl& i = *impl_;
    if (!i.started || on == i.listening) return keySource();
    i.listening = on;
    if (on)
        i.source = i.openSource(con::KeySource::InputDevices);
    else
        i.closeSource();
    return keySource();
}

con::KeySource TerminalBackend::keySource() const
{
    return impl_->listening ? impl_->source : con::KeySource::Terminal;
}

void TerminalBackend::present(const con::View& view) { impl_->paint(view); }

void TerminalBackend::scrolledSideways(int left, int right, int top, int bottom, int columns)
{
    impl_->painter.scrolledSideways(left - 1, right - 1, top - 1, bottom - 1, columns);
}

bool TerminalBackend::terminalSize(int& cols, int& rows) const
{
    cols = impl_->painter.terminalCols();
    rows = impl_->painter.terminalRows();
    return true;
}

void TerminalBackend::scrolled(int top, int bottom, int lines)
{
    impl_->painter.scrolled(top - 1, bottom - 1, lines);
}

void TerminalBackend::beep()
{
    if (impl_->started) term::writeAll(impl_->bell.data(), impl_->bell.size());
}
