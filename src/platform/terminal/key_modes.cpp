#include "platform/terminal/key_modes.h"

#include "platform/terminal/terminal_signals.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <linux/kd.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace term {
namespace {

// ---- What signal handlers may touch ---------------------------------------

volatile sig_atomic_t gApplied = 1;  // the modes below are in force (0 after leaveKeyModes)
volatile sig_atomic_t gMediumRaw = 0;
volatile sig_atomic_t gFoundMode = K_XLATE;
volatile sig_atomic_t gKittySets = 0;
volatile sig_atomic_t gMeta = 0;
char gConsoleName[256];  // the console's device, set while gMediumRaw

constexpr char kPushDisambiguate[] = "\x1b[>1u";
constexpr char kPushEveryKey[] = "\x1b[>11u";
constexpr char kPopOne[] = "\x1b[<u";
constexpr char kMetaOn[] = "\x1b[?1036h";
constexpr char kMetaOff[] = "\x1b[?1036l";

template <size_t N>
void send(const char (&bytes)[N])
{
    writeAll(bytes, N - 1);
}

// Switches the console keyboard from `from`, the mode it was put in, to `to`;
// where it is no longer in `from` (another program on the same console has
// changed it since), it is left alone. Through standard input, or where a
// hang-up has taken that away (EIO), through the console device opened anew
// by its name.
void switchConsoleMode(int from, int to)
{
    int fd = STDIN_FILENO;
    int now = -1;
    if (ioctl(fd, KDGKBMODE, &now) != 0) {
        if (errno != EIO) return;
        fd = ::open(gConsoleName, O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return;
        if (ioctl(fd, KDGKBMODE, &now) != 0) now = -1;
    }
    if (now == from) ioctl(fd, KDSKBMODE, to);
    if (fd != STDIN_FILENO) ::close(fd);
}

// Pushes the sets above `from` up to `to`, or pops those above `to`.
void moveKitty(int from, int to)
{
    for (int s = from + 1; s <= to; ++s) s == 1 ? send(kPushDisambiguate) : send(kPushEveryKey);
    for (int s = from; s > to; --s) send(kPopOne);
}

}  // namespace

bool consoleKeyboardMode(int& mode) { return ioctl(STDIN_FILENO, KDGKBMODE, &mode) == 0; }

bool enterMediumRaw()
{
    int found;
    if (gMediumRaw || !consoleKeyboardMode(found)) return gMediumRaw;
    if (ttyname_r(STDIN_FILENO, gConsoleName, sizeof gConsoleName) != 0) gConsoleName[0] = 0;
    gFoundMode = found;
    gMediumRaw = 1;  // first, so that a signal now puts the mode found back
    if (gApplied && ioctl(STDIN_FILENO, KDSKBMODE, K_MEDIUMRAW) != 0) {
        gMediumRaw = 0;
        return false;
    }
    return true;
}

void leaveMediumRaw()
{
    if (!gMediumRaw) return;
    if (gApplied) switchConsoleMode(K_MEDIUMRAW, gFoundMode);
    gMediumRaw = 0;
}

void setKittyFlags(int sets)
{
    const int was = gKittySets;
    // A signal between the bytes and the count pops one set too many at
    // worst, which the protocol takes as popping nothing.
    if (sets > was) gKittySets = sets;
    if (gApplied) moveKitty(was, sets);
    gKittySets = sets;
}

void setMetaSendsEscape(bool on)
{
    if (on == bool(gMeta)) return;
    if (on) gMeta = 1;
    if (gApplied) on ? send(kMetaOn) : send(kMetaOff);
    gMeta = on;
}

void leaveKeyModes()
{
    if (!gApplied) return;
    gApplied = 0;
    if (gMediumRaw) switchConsoleMode(K_MEDIUMRAW, gFoundMode);
    moveKitty(gKittySets, 0);
    if (gMeta) send(kMetaOff);
}

void reenterKeyModes()
{
    if (gApplied) return;
    gApplied = 1;
    if (gMediumRaw) switchConsoleMode(gFoundMode, K_MEDIUMRAW);
    moveKitty(0, gKittySets);
    if (gMeta) send(kMetaOn);
}

void resetKeyModes()
{
    gApplied = 1;
    gMediumRaw = 0;
    gKittySets = 0;
    gMeta = 0;
}

}  // namespace term
