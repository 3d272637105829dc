#!/usr/bin/env bash
# On the machine's own Linux console, where it has one that the tests may use:
# the key test listens to the console keyboard in medium-raw mode, turns its
# key codes into keys (a lone Left Ctrl, A pressed while the Left Ctrl button
# is held, F7 that ends the test), and puts the mode found back when the test
# ends, for the time of a stop (SIGTSTP, or SIGTTOU), when a signal ends the
# program, after a hang-up of the console, and only where another copy on the
# same console has not changed it since; a signal on the main screen leaves
# the console, which has no alternate screen, cleared with the cursor home.
#
# The console used is the one VEX8_TEST_CONSOLE names (N, ttyN or /dev/ttyN),
# else the highest-numbered one with its screen devices; never one that a
# process has open or as its terminal, which may be someone's at work.
#
# Keys are put into the console's input queue with TIOCSTI, as the keyboard
# driver would in that mode, and the screen is read back from /dev/vcsuN.
# TIOCSTI is refused to a process that is neither on that terminal nor has
# CAP_SYS_ADMIN (and, where the sysctl dev.tty.legacy_tiocsti is 0, to any
# process without CAP_SYS_ADMIN), so the test runs as root only and skips
# elsewhere. Whatever happens, it puts back the console's keyboard mode and
# terminal settings as it found them.
source "$E2E_LIB"

skip() {
    echo "SKIP: $*"
    exit 77
}

[ "$(id -u)" = 0 ] || skip "typing into a console takes root"
# Console N has its screen devices and is a console.
has_screen() { [ -e "/dev/vcsa$1" ] && [ -e "/dev/vcsu$1" ] && "$VEX8_VT_TOOL" mode "/dev/tty$1" >/dev/null 2>&1; }
# The processes that have console N open, one a line.
console_openers() {
    local fd pid
    for fd in /proc/[0-9]*/fd/*; do
        [ "$(readlink "$fd" 2>/dev/null)" = "/dev/tty$1" ] || continue
        pid=${fd#/proc/}
        echo "${pid%%/*}"
    done
}
# A process has console N as its terminal or open.
in_use() { pgrep -t "tty$1" >/dev/null 2>&1 || [ -n "$(console_openers "$1")" ]; }
vt=""
if [ -n "${VEX8_TEST_CONSOLE:-}" ]; then
    vt=${VEX8_TEST_CONSOLE##*tty}
    [[ $vt =~ ^[1-9][0-9]*$ ]] || skip "VEX8_TEST_CONSOLE=$VEX8_TEST_CONSOLE names no console"
    has_screen "$vt" || skip "console $vt has no screen devices"
    in_use "$vt" && skip "something runs on /dev/tty$vt"
else
    for n in $(compgen -G "/dev/vcsa[1-9]*" | sed 's|^/dev/vcsa||' | grep -xE '[0-9]+' | sort -rn); do
        if has_screen "$n" && ! in_use "$n"; then
            vt=$n
            break
        fi
    done
    [ -n "$vt" ] || skip "no free virtual console with its screen devices"
fi
tty=/dev/tty$vt
# Where a keyboard's event device can be read, the program listens to that
# instead of the console.
compgen -G "/dev/input/event*" >/dev/null && skip "input devices are readable here; they come first"

found_mode=$("$VEX8_VT_TOOL" mode "$tty")
found_stty=$(stty -F "$tty" -g)
prog_pid=""
first_pid=""
console_cleanup() {
    [ -n "$prog_pid" ] && kill -KILL "$prog_pid" 2>/dev/null
    [ -n "$first_pid" ] && kill -KILL "$first_pid" 2>/dev/null
    "$VEX8_VT_TOOL" setmode "$tty" "$found_mode"
    stty -F "$tty" "$found_stty"
    _e2e_cleanup
}
trap console_cleanup EXIT

vt_fail() {
    echo "FAIL: $*" >&2
    echo "--- $tty ---" >&2
    "$VEX8_VT_TOOL" screen "$vt" >&2
    exit 1
}
vt_type() { "$VEX8_VT_TOOL" type "$tty" "$@" || vt_fail "the console refused the keys"; }
vt_wait() {
    local i
    for ((i = 0; i < 200; i++)); do
        "$VEX8_VT_TOOL" screen "$vt" | grep -qF -- "$1" && return 0
        sleep 0.05
    done
    vt_fail "timed out waiting for: $1"
}
vt_wait_gone() {
    local i
    for ((i = 0; i < 200; i++)); do
        "$VEX8_VT_TOOL" screen "$vt" | grep -qF -- "$1" || return 0
        sleep 0.05
    done
    vt_fail "timed out waiting for this to go: $1"
}
vt_mode_is() {
    local i
    for ((i = 0; i < 100; i++)); do
        [ "$("$VEX8_VT_TOOL" mode "$tty")" = "$1" ] && return 0
        sleep 0.05
    done
    vt_fail "the keyboard mode is $("$VEX8_VT_TOOL" mode "$tty"), not $1"
}
# The background of the cell at column, row.
vt_background() { "$VEX8_VT_TOOL" colours "$vt" "$1" "$2" | cut -d' ' -f2; }

# The bytes of a key go into the queue one at a time; a long wait for the
# rest of an Esc sequence keeps a busy machine from splitting them into Esc
# and letters. The program gets a process group of its own (set -m for its
# start alone: job control left on would break the test's loops when it
# stops), which is not orphaned, so that a stop stops it even where this test
# runs without job control (setsid), where a stop to an orphaned group is
# dropped.
start_on_console() {
    set -m
    ESCDELAY=1000 TERM=linux LANG=C.UTF-8 LC_ALL=C.UTF-8 ASAN_OPTIONS=detect_leaks=0 \
        "$VEX8CFG_SIM" <"$tty" >"$tty" 2>"$E2E_DIR/stderr" &
    prog_pid=$!
    set +m
    vt_wait "Number of Rows"
}

K_MEDIUMRAW=2
F7='1b 5b 31 38 7e'  # as the console types it: ESC [ 1 8 ~
KEY_LEFTCTRL=1d KEY_ENTER=1c KEY_F7=41 KEY_A=1e
release() { printf '%x' $((0x$1 | 0x80)); }

start_on_console
# The cell of column 1, row 1 gets Left Ctrl: in the keyboard picture, Left
# Ctrl pressed finds it (the console heard in medium-raw mode), Enter gives it.
vt_type 1b 5b 42 1b 5b 42 0d  # Down, Down, Enter
vt_wait "██Esc██"
vt_mode_is $K_MEDIUMRAW
vt_type $KEY_LEFTCTRL "$(release $KEY_LEFTCTRL)" $KEY_ENTER "$(release $KEY_ENTER)"
vt_wait "LEFT"
vt_mode_is "$found_mode"
"$VEX8_VT_TOOL" screen "$vt" | sed -n 9p | grep -qF "║ LEFT   ║" || vt_fail "the cell shows Left Ctrl"
# The cell of column 2, row 1 gets A the same way.
vt_type 1b 5b 43 0d  # Right, Enter
vt_wait "██Esc██"
vt_mode_is $K_MEDIUMRAW
vt_type $KEY_A "$(release $KEY_A)" $KEY_ENTER "$(release $KEY_ENTER)"
vt_mode_is "$found_mode"
for ((i = 0; i < 100; i++)); do
    "$VEX8_VT_TOOL" screen "$vt" | sed -n 10p | grep -qF "║ CTRL   ║   A    ║" && break
    sleep 0.05
done
"$VEX8_VT_TOOL" screen "$vt" | sed -n 10p | grep -qF "║ CTRL   ║   A    ║" || vt_fail "the cell shows A"

vt_type $F7
vt_wait "<< KEY TEST >>"
vt_mode_is $K_MEDIUMRAW
vt_wait "keys: Linux console"
vt_type $KEY_LEFTCTRL
vt_wait "Left Ctrl → col 1 pin A, row 1 pin M"
[ "$(vt_background 17 10)" = 4 ] || vt_fail "the held cell is not on red"
# A pressed while the Left Ctrl button is held: the console hears Ctrl+A,
# and A's cell answers, lit and tested.
vt_type $KEY_A
vt_wait "A, Left Ctrl held → col 2 row 1"
vt_wait "2/2 tested"
[ "$(vt_background 26 10)" = 4 ] || vt_fail "A's cell is not on red"
[ "$(vt_background 17 10)" = 4 ] || vt_fail "the Left Ctrl cell, still held, is not on red"
vt_type "$(release $KEY_A)" "$(release $KEY_LEFTCTRL)"
for ((i = 0; i < 100; i++)); do
    [ "$(vt_background 17 10)" = 1 ] && break
    sleep 0.05
done
[ "$(vt_background 17 10)" = 1 ] || vt_fail "the cell let go is not back on blue"
[ "$(vt_background 26 10)" = 1 ] || vt_fail "A's cell let go is not back on blue"

# F7's own key code ends the test; the mode is the one found again.
vt_type $KEY_F7 "$(release $KEY_F7)"
for ((i = 0; i < 100; i++)); do
    "$VEX8_VT_TOOL" screen "$vt" | grep -qF "KEY TEST" || break
    sleep 0.05
done
"$VEX8_VT_TOOL" screen "$vt" | grep -qF "KEY TEST" && vt_fail "F7 did not end the test"
vt_mode_is "$found_mode"
vt_type 1b
vt_wait "Quit WITHOUT SAVING? (Y)"
vt_type 79
wait "$prog_pid"
status=$?
prog_pid=""
[ "$status" = 0 ] || vt_fail "exit status $status"
[ "$(stty -F "$tty" -g)" = "$found_stty" ] || vt_fail "the terminal settings were not put back"

# Stopped during the test, by SIGTSTP or by SIGTTOU (a background write), it
# gives the mode found back until it is continued, and takes medium-raw mode
# again then.
start_on_console
vt_type $F7
vt_wait "<< KEY TEST >>"
vt_mode_is $K_MEDIUMRAW
for sig in TSTP TTOU; do
    kill -$sig "$prog_pid"
    for ((i = 0; i < 100; i++)); do
        [ "$(awk '{print $3}' "/proc/$prog_pid/stat")" = T ] && break
        sleep 0.05
    done
    [ "$(awk '{print $3}' "/proc/$prog_pid/stat")" = T ] || vt_fail "SIG$sig did not stop the program"
    vt_mode_is "$found_mode"
    kill -CONT "$prog_pid"
    vt_mode_is $K_MEDIUMRAW
done

# Ended by a signal during the test, it puts the mode found back first.
kill -TERM "$prog_pid"
wait "$prog_pid"
status=$?
prog_pid=""
[ "$status" = 143 ] || vt_fail "exit status $status after SIGTERM"
vt_mode_is "$found_mode"
[ "$(stty -F "$tty" -g)" = "$found_stty" ] || vt_fail "the terminal settings were not put back after SIGTERM"

# Ended by a signal on the main screen, it leaves the console cleared, the
# cursor home: nothing of its picture under the shell's prompt.
start_on_console
kill -TERM "$prog_pid"
wait "$prog_pid"
status=$?
prog_pid=""
[ "$status" = 143 ] || vt_fail "exit status $status after SIGTERM on the main screen"
[ -z "$("$VEX8_VT_TOOL" screen "$vt" | tr -d ' \n')" ] || vt_fail "the console was not cleared after SIGTERM"
[ "$("$VEX8_VT_TOOL" cursor "$vt")" = "1 1" ] ||
    vt_fail "the cursor is at $("$VEX8_VT_TOOL" cursor "$vt"), not home, after SIGTERM"

# Hung up during the test (as when the session on the console ends), it puts
# the mode found back through the console device opened anew. The hang-up
# reaches every descriptor open on the console: only where the program alone
# has it open.
others_on_console() { console_openers "$vt" | grep -vx "$prog_pid"; }
start_on_console
vt_type $F7
vt_wait "<< KEY TEST >>"
vt_mode_is $K_MEDIUMRAW
if [ -n "$(others_on_console)" ]; then
    echo "not hung up: $tty is open elsewhere too"
else
    "$VEX8_VT_TOOL" hangup "$tty" || vt_fail "the console could not be hung up"
    wait "$prog_pid"
    status=$?
    prog_pid=""
    [ "$status" = 1 ] || vt_fail "exit status $status after the hang-up"
    vt_mode_is "$found_mode"
fi
stty -F "$tty" "$found_stty"

# Two copies on one console, both in the key test, the first one ending
# first: it puts back the mode it found, and the second one, which found the
# first one's medium-raw mode, leaves that alone.
start_on_console
vt_type $F7
vt_wait "<< KEY TEST >>"
vt_mode_is $K_MEDIUMRAW
first_pid=$prog_pid
kill -STOP "$first_pid"  # the keys that follow are the second copy's alone
start_on_console
vt_wait_gone "<< KEY TEST >>"
vt_type $F7
vt_wait "<< KEY TEST >>"
kill -TERM "$first_pid"
kill -CONT "$first_pid"
wait "$first_pid"
first_pid=""
vt_mode_is "$found_mode"
kill -TERM "$prog_pid"
wait "$prog_pid"
prog_pid=""
sleep 0.2
[ "$("$VEX8_VT_TOOL" mode "$tty")" = "$found_mode" ] || vt_fail "the second copy put medium-raw mode back"
echo PASS
