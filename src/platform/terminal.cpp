/*
 * Runs the console on a Unix terminal: its screen becomes bytes on standard output, and bytes from
 * standard input become key codes. open checks the terminal and prepares its control strings
 * without changing its modes; start switches it to raw mode and installs the signal handlers, and
 * restore undoes both. Each paint takes the console's current state, while input gathers in
 * `pending` until the decoder can make keys of it or a wait runs out. The handlers work on globals
 * alone, and wake a waiting poll through a pipe.
 */
#include "platform/terminal.h"

#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/terminfo.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// A lone Esc counts as the Esc key once this long has passed without another
// byte; an unfinished sequence is given up after the longer time.
constexpr int64_t kEscapeWaitUs = 35000;
constexpr int64_t kSequenceWaitUs = 250000;

// ---- What signal handlers may touch ---------------------------------------

char gRestoreBytes[512];
// Filled in open, before start installs the handlers: a handler may not allocate, so the string
// waits in a fixed array, cut at 512 bytes.
size_t gRestoreLen = 0;
char gEnterBytes[512];
size_t gEnterLen = 0;
termios gSavedModes{};
termios gRawModes{};
volatile sig_atomic_t gActive = 0;
volatile sig_atomic_t gRedraw = 0;
int gWake[2] = {-1, -1};

constexpr int kFatalSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kRedrawSignals[] = {SIGWINCH, SIGCONT};
struct sigaction gPrevious[NSIG];
bool gInstalled[NSIG];

// Goes on after a partial write: of 100 bytes with 60 taken, the next call offers the last 40. An
// error other than EINTR drops the rest without a report.
void writeAll(const char* data, size_t len)
{
    while (len > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, data, len);
        if (n < 0) {
            if (errno == EINTR) continue;
            return;
        }
        data += n;
        len -= size_t(n);
    }
}

// Gives the terminal back; async-signal-safe.
void giveBack()
{
    if (!gActive) return;
    // Cleared first, so that a fatal signal arriving during the lines below does not run them a
    // second time.
    gActive = 0;
    writeAll(gRestoreBytes, gRestoreLen);
    tcsetattr(STDIN_FILENO, TCSADRAIN, &gSavedModes);
}

// Takes the terminal again after a stop; async-signal-safe.
void takeBack()
{
    if (gActive) return;
    tcsetattr(STDIN_FILENO, TCSADRAIN, &gRawModes);
    writeAll(gEnterBytes, gEnterLen);
    gActive = 1;
}

// The byte makes poll return even when the signal came just before poll was entered, too early to
// interrupt it. The pipe is non-blocking, so a full one cannot hang the handler, and its bytes
// wake poll anyway.
void wake()
{
    if (gWake[1] >= 0) {
        const char c = 0;
        [[maybe_unused]] ssize_t n = ::write(gWake[1], &c, 1);
    }
}

void onFatalSignal(int sig)
{
    const int saved = errno;
    giveBack();
    // Die of the same signal, as whoever handled it before us would have had it.
    sigaction(sig, &gPrevious[sig], nullptr);
    // SA_NODEFER leaves the signal unblocked, so it takes effect inside raise; with a default
    // action the process ends here.
    raise(sig);
    errno = saved;
}

void onRedrawSignal(int)
{
    const int saved = errno;
    gRedraw = 1;
    wake();
    errno = saved;
}

// Stopped from outside (Ctrl-Z itself is an ordinary key here): the terminal is
// given back for the time of the stop and taken again, repainted, after it.
void onStopSignal(int sig)
{
    const int saved = errno;
    const bool active = gActive;
    giveBack();
    struct sigaction stop {
    }, mine{};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    sigaction(sig, &stop, &mine);
    // The signal is blocked while its own handler runs; without unblocking it, raise would only
    // leave it pending and the process would not stop at this point.
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(sig);  // the process stops here until it is continued
    sigaction(sig, &mine, nullptr);
    if (active) takeBack();
    gRedraw = 1;
    wake();
    errno = saved;
}

// The old action is saved before the new one goes in, since onFatalSignal needs it from the first
// signal on. An ignored signal leaves gInstalled false, so uninstall passes it by.
void install(int sig, void (*handler)(int), int flags)
{
    struct sigaction now {};
    sigaction(sig, nullptr, &gPrevious[sig]);
    // A signal the caller chose to ignore (nohup) stays ignored.
    if (gPrevious[sig].sa_handler == SIG_IGN && !(gPrevious[sig].sa_flags & SA_SIGINFO)) return;
    now.sa_handler = handler;
    sigemptyset(&now.sa_mask);
    now.sa_flags = flags;
    sigaction(sig, &now, nullptr);
    gInstalled[sig] = true;
}

void uninstall(int sig)
{
    if (!gInstalled[sig]) return;
    sigaction(sig, &gPrevious[sig], nullptr);
    gInstalled[sig] = false;
}

// The control strings of the terminal in use, prepared once.
class TerminfoCodes : public term::Codes {
public:
    TerminfoCodes(term::ColourMode mode, bool utf8Locale)
    {
        cup_ = ti::str("cup");
        civis_ = ti::str("civis");
        cnorm_ = ti::str("cnorm");
        cvvis_ = ti::str("cvvis");
        std::string sgr0 = ti::str("sgr0");
        const std::string setaf = ti::str("setaf"), setab = ti::str("setab");
        const std::string bold = ti::str("bold"), rev = ti::str("rev");
        // The indexed modes need both setaf and setab; with either missing, colour is given up
        // before penFor picks the pens. TrueColour writes its own sequences.
        if (mode != term::ColourMode::TrueColour && mode != term::ColourMode::Mono
            && (setaf.empty() || setab.empty()))
            mode = term::ColourMode::Mono;
        for (int a = 0; a < 256; ++a) {
            const term::Pen p = term::penFor(uint8_t(a), mode);
            // Each pen begins with sgr0, so that bold or reverse from the pen before does not
            // carry over: nothing here turns them off singly.
            std::string s = sgr0;
            if (mode == term::ColourMode::TrueColour) {
                const term::Rgb f = term::kVgaRgb[p.fg], b = term::kVgaRgb[p.bg];
                s += "\x1b[38;2;" + std::to_string(f.r) + ";" + std::to_string(f.g) + ";"
                    + std::to_string(f.b) + "m\x1b[48;2;" + std::to_string(b.r) + ";" + std::to_string(b.g)
                    + ";" + std::to_string(b.b) + "m";
            } else if (mode != term::ColourMode::Mono) {
                s += ti::parm(setaf, p.fg) + ti::parm(setab, p.bg);
            }
            if (p.bold) s += bold;
            if (p.reverse) s += rev;
            pens_[a] = s;
        }
        // In a UTF-8 locale every glyph a cell wide; elsewhere line drawing
        // through the terminal's alternate character set, where it names one.
        term::GlyphStyle style{false, {}, {}, {}};
        if (!utf8Locale) style = {false, ti::str("acsc"), ti::str("smacs"), ti::str("rmacs")};
        for (int c = 0; c < 256; ++c) {
            // Decided glyph by glyph: one that wcwidth does not count as a single cell is asked
            // for without Unicode, since a wider one would push the row aside.
            style.unicode = utf8Locale && wcwidth(wchar_t(cp437ToUnicode(uint8_t(c)))) == 1;
            bool lineDrawing = false;
            glyphs_[c] = term::glyphFor(uint8_t(c), style, lineDrawing);
            usesAcs_ = usesAcs_ || lineDrawing;
        }
    }

    std::string moveTo(int row, int col) const override { return ti::parm(cup_, row, col); }
    std::string pen(uint8_t attr) const override { return pens_[attr]; }
    std::string glyph(uint8_t code) const override { return glyphs_[code]; }
    // 0 hides the cursor, 1 asks for the very visible one. cnorm goes before cvvis, so a terminal
    // without cvvis still shows its normal cursor.
    std::string cursor(int shape) const override
    {
        if (shape == 0) return civis_;
        return shape == 1 ? cnorm_ + cvvis_ : cnorm_;
    }
    bool usesAcs() const { return usesAcs_; }

private:
    std::string cup_, civis_, cnorm_, cvvis_;
    std::string pens_[256];
    std::string glyphs_[256];
    bool usesAcs_ = false;
};

}  // namespace

struct TerminalBackend::Impl {
    Impl(Clock& c, term::ColourMode mode, bool utf8Locale)
        : clock(c), codes(mode, utf8Locale), painter(codes), decoder(utf8Locale)
    {
    }

    Clock& clock;
    TerminfoCodes codes;
    term::Painter painter;
    term::KeyDecoder decoder;
    std::string pending;  // bytes read but not yet a whole key
    int64_t lastByteUs = 0;
    std::string bell;
    bool started = false;
    bool lastCellSafe = true;

    void resize()
    {
        gRedraw = 0;
        if (gWake[0] >= 0) {
            char buf[64];
            // Empties the pipe, which being non-blocking ends the loop with an error; bytes left
            // in it would make each poll return at once.
            while (::read(gWake[0], buf, sizeof buf) > 0) {}
        }
        winsize ws{};
        int cols = 0, rows = 0;
        if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0) {
            cols = ws.ws_col;
            rows = ws.ws_row;
        }
        if (cols <= 0) cols = ti::num("cols");
        if (rows <= 0) rows = ti::num("lines");
        painter.setSize(cols > 0 ? cols : con::kCols, rows > 0 ? rows : con::kRows, lastCellSafe);
        painter.invalidate();
    }

    void paint()
    {
        if (!started) return;
        if (gRedraw) resize();
        const std::string out =
            painter.frame(con::screen(), con::cursorShape(), con::cursorX(), con::cursorY());
        writeAll(out.data(), out.size());
    }

    // Reads what has arrived, without waiting.
    void readAvailable()
    {
        for (;;) {
            pollfd p{STDIN_FILENO, POLLIN, 0};
            // Asked before each read, because with VMIN at 1 a read with nothing waiting would
            // block. A hang-up passes too, so that the read below finds the end.
            if (poll(&p, 1, 0) <= 0 || !(p.revents & (POLLIN | POLLHUP | POLLERR))) return;
            char buf[1024];
            const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
            if (n > 0) {
                pending.append(buf, size_t(n));
                lastByteUs = clock.nowUs();
                if (size_t(n) < sizeof buf) return;
                continue;
            }
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
            // The terminal has gone away: nobody is left to answer.
            giveBack();
            std::_Exit(1);
        }
    }

    // When the rest of `pending` must be settled; -1 for never.
    int64_t settleAt(term::KeyDecoder::Rest rest) const
    {
        // Counted from the last byte read, so each new byte starts the wait afresh. A lone Esc
        // read at 1,000,000 is settled at 1,035,000; if [ follows at 1,010,000, the limit becomes
        // 1,260,000.
        switch (rest) {
        case term::KeyDecoder::Rest::Escape: return lastByteUs + kEscapeWaitUs;
        case term::KeyDecoder::Rest::Partial: return lastByteUs + kSequenceWaitUs;
        default: return -1;
        }
    }

    // Decodes what has arrived; returns when the rest must be settled.
    int64_t take(std::deque<uint8_t>& keys)
    {
        // Reading comes before the clock is checked, so bytes already waiting can still complete
        // their key instead of being cut off by the timeout.
        readAvailable();
        auto rest = decoder.decode(pending, keys);
        int64_t at = settleAt(rest);
        if (at >= 0 && clock.nowUs() >= at) {
            rest = decoder.decode(pending, keys, true);
            at = settleAt(rest);
        }
        return at;
    }
};

TerminalBackend::TerminalBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

std::unique_ptr<TerminalBackend> TerminalBackend::open(Clock& clock, std::string& why)
{
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        why = "standard input and output must be a terminal";
        return nullptr;
    }
    const char* name = std::getenv("TERM");
    if (!name || !*name) {
        why = "TERM is not set, so the terminal cannot be used";
        return nullptr;
    }
    std::string reason;
    if (ti::load(STDOUT_FILENO, reason) && ti::str("cup").empty()) {
        ti::unload();
        reason = "it cannot move the cursor";
    }
    if (!reason.empty()) {
        why = "the terminal type \"";
        why += name;
        why += "\" cannot be used: ";
        why += reason;
        return nullptr;
    }
    termios modes{};
    if (tcgetattr(STDIN_FILENO, &modes) != 0) {
        ti::unload();
        why = "the terminal's settings cannot be read";
        return nullptr;
    }
    // Comes before nl_langinfo and before TerminfoCodes asks wcwidth: both answer for the locale
    // in force, which is plain C until one is set.
    std::setlocale(LC_CTYPE, "");
    const char* codeset = nl_langinfo(CODESET);
    const bool utf8Locale = codeset && std::strcmp(codeset, "UTF-8") == 0;
    const term::ColourMode mode = term::chooseColourMode(std::getenv("COLORTERM"), ti::num("colors"));

    auto impl = std::make_unique<Impl>(clock, mode, utf8Locale);
    gSavedModes = modes;
    impl->bell = ti::str("bel");
    if (impl->bell.empty()) impl->bell.push_back('\a');
    // With am the cursor wraps after the last column, so filling the bottom right cell would
    // scroll the screen, unless xenl puts the wrap off until the next character.
    impl->lastCellSafe = !ti::flag("am") || ti::flag("xenl");

    // The terminal's own names for its keys, next to the usual ones.
    struct Named {
        const char* cap;
        uint8_t second;
    };
    static constexpr Named kNamed[] = {
        {"kcuu1", 72}, {"kcud1", 80}, {"kcub1", 75}, {"kcuf1", 77}, {"khome", 71}, {"kend", 79},
        {"kpp", 73},   {"knp", 81},   {"kich1", 82}, {"kdch1", 83}, {"kf1", 59},   {"kf2", 60},
        {"kf3", 61},   {"kf4", 62},   {"kf5", 63},   {"kf6", 64},   {"kf7", 65},   {"kf8", 66},
        {"kf9", 67},   {"kf10", 68},  {"kf11", 133}, {"kf12", 134},
    };
    for (const Named& n : kNamed) {
        const std::string s = ti::str(n.cap);
        // A single byte is passed over, as it could be an ordinary typed key, which it would then
        // hide. kcuu1 yields the two bytes 0 and 72, the form of an extended key.
        if (s.size() >= 2 && s[0] == '\x1b') impl->decoder.addSequence(s, {0, n.second});
    }
    const std::string kbs = ti::str("kbs");
    if (!kbs.empty()) impl->decoder.addSequence(kbs, {8});

    // What gives the terminal back: plain colours, a visible cursor, the
    // user's own screen.
    const std::string restore = ti::str("sgr0") + ti::str("cnorm") + ti::str("rmcup");
    gRestoreLen = std::min(restore.size(), sizeof gRestoreBytes);
    std::memcpy(gRestoreBytes, restore.data(), gRestoreLen);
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
    if (gWake[0] < 0 && pipe2(gWake, O_NONBLOCK | O_CLOEXEC) != 0) gWake[0] = gWake[1] = -1;

    termios raw = gSavedModes;
    raw.c_iflag &= ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw.c_oflag &= ~tcflag_t(OPOST);
    // Without ISIG, Ctrl-C and Ctrl-Z arrive as bytes; without ICANON, input does not wait for the
    // end of a line.
    raw.c_lflag &= ~tcflag_t(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag &= ~tcflag_t(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;

    gRawModes = raw;
    std::string enter = ti::str("smcup");
    if (impl_->codes.usesAcs()) enter += ti::str("enacs");
    gEnterLen = std::min(enter.size(), sizeof gEnterBytes);
    std::memcpy(gEnterBytes, enter.data(), gEnterLen);

    // Set before the handlers and the mode change, so that a fatal signal from here on gives the
    // terminal back. The raw modes and enter string are ready by now because takeBack uses them
    // after a stop.
    gActive = 1;
    for (int sig : kFatalSignals) install(sig, onFatalSignal, SA_RESETHAND | SA_NODEFER);
    for (int sig : kRedrawSignals) install(sig, onRedrawSignal, SA_RESTART);
    install(SIGTSTP, onStopSignal, SA_RESTART);
    tcsetattr(STDIN_FILENO, TCSADRAIN, &raw);
    writeAll(gEnterBytes, gEnterLen);
    impl_->started = true;
    impl_->resize();
}

void TerminalBackend::restore()
{
    if (!impl_->started) return;
    impl_->started = false;
    // The handlers stay until the terminal is back: were they removed first, a signal in between
    // could end the program in raw mode.
    giveBack();
    for (int sig : kFatalSignals) uninstall(sig);
    for (int sig : kRedrawSignals) uninstall(sig);
    uninstall(SIGTSTP);
}

void TerminalBackend::pollInput(std::deque<uint8_t>& keys)
{
    if (!impl_->started) return;
    if (gRedraw) impl_->paint();
    impl_->take(keys);
}

// Returns once at least one code is added or the deadline passes; a negative deadline means none.
// A deadline already past still collects the input that is there.
void TerminalBackend::waitInput(std::deque<uint8_t>& keys, int64_t deadlineUs)
{
    if (!impl_->started) return;
    impl_->paint();
    const size_t before = keys.size();
    for (;;) {
        const int64_t settle = impl_->take(keys);
        if (keys.size() > before) return;
        const int64_t now = impl_->clock.nowUs();
        if (deadlineUs >= 0 && now >= deadlineUs) return;
        int64_t wake = deadlineUs;
        if (settle >= 0 && (wake < 0 || settle < wake)) wake = settle;
        int timeoutMs = -1;
        // Rounded up to whole milliseconds: 34,200 microseconds give 35, and 1 gives 1 rather than
        // 0, which would spin. The cap of a minute keeps the value within int; the loop then works
        // out a new one.
        if (wake >= 0) timeoutMs = int(std::min<int64_t>((wake - now + 999) / 1000, 60000));
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {gWake[0], POLLIN, 0}};
        poll(fds, gWake[0] >= 0 ? 2 : 1, timeoutMs);
        if (gRedraw) impl_->paint();
    }
}

void TerminalBackend::present() { impl_->paint(); }

void TerminalBackend::beep()
{
    if (impl_->started) writeAll(impl_->bell.data(), impl_->bell.size());
}
