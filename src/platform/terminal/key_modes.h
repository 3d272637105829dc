// The keyboard modes that the program switches its terminal to, and their way
// back: the Linux console keyboard's medium-raw mode while the keyboard is
// listened to there, the kitty keyboard protocol's flags (disambiguate for the
// whole run, every key with its releases while the keyboard is listened to),
// xterm's meta-sends-escape mode for the whole run. Every way out puts them
// back as found (giveTerminalBack calls leaveKeyModes) and a continue after a
// stop takes them again (reenterKeyModes), with what is prepared here.
#pragma once

namespace term {

// The mode of the console keyboard on standard input; false where standard
// input is no virtual console.
bool consoleKeyboardMode(int& mode);
// Switches the console keyboard on standard input to medium-raw (K_MEDIUMRAW),
// keeping the mode found; false where it is no console or the system refuses.
bool enterMediumRaw();
// Back to the mode found, unless another program (a second copy on the same
// console) has changed it since; after a hang-up of standard input, through
// the console device opened anew by its name.
void leaveMediumRaw();

// The sets of kitty flags pushed: 0 none, 1 disambiguate (CSI > 1 u), 2 that
// and the flags that report every key with its releases (CSI > 11 u). Pushes
// or pops what it takes to get there.
void setKittyFlags(int sets);
// xterm's meta-sends-escape mode (DECSET 1036) switched on, or back off.
void setMetaSendsEscape(bool on);

// Everything back as found; async-signal-safe, and safe to call more than once.
void leaveKeyModes();
// Everything again as the program had it before leaveKeyModes; async-signal-safe.
void reenterKeyModes();
// Nothing switched, nothing to put back: at the take-over of a terminal.
void resetKeyModes();

}  // namespace term
