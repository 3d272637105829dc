# Helpers for the end-to-end tests of the real program's port path: vex8cfg runs
# in tmux with the port shim (port_shim.cpp) preloaded, which takes its open of
# /dev/port and emulates the keyboard controller and a VEX8 that types its
# answers into the program's terminal.
#   source "$(dirname "${BASH_SOURCE[0]}")/port_lib.sh"
#   port_start MEMORY [FAULTS]; ...; port_quit
# Nothing here opens the real port device: F3 and F5 are typed only after the
# shim has announced itself from inside the program.
source "$E2E_LIB"
source "$(dirname "${BASH_SOURCE[0]}")/byte_files.sh"
export LC_ALL=C.UTF-8  # substrings below count characters, not bytes

SHIM_LOG=$E2E_DIR/shim.log
SHIM_MEMORY=$E2E_DIR/memory
SHIM_DUMP=$E2E_DIR/dump
WORK=$E2E_DIR/work
mkdir -p "$WORK"

# port_start MEMORY [FAULTS]: starts the real program with the shim preloaded,
# the encoder's memory taken from the file MEMORY, FAULTS as the shim takes
# them. Returns once the shim has announced itself from inside the program;
# without that announcement the program is killed and the test fails.
#
# The test build links the sanitizer runtime, which must come first among the
# preloaded libraries; it is taken from the program itself, so this works with
# the release build (no runtime) as well.
port_start() {
    local preload=$VEX8_PORT_SHIM asan exe pid i
    cp "$1" "$SHIM_MEMORY"
    rm -f "$SHIM_LOG" "$SHIM_DUMP"
    asan=$(ldd "$VEX8CFG" | awk '/libasan/ { print $3; exit }')
    [ -n "$asan" ] && preload="$asan:$preload"
    e2e_start "$VEX8CFG" 80 25 LD_PRELOAD="$preload" VEX8_SHIM_LOG="$SHIM_LOG" \
        VEX8_SHIM_MEMORY="$SHIM_MEMORY" VEX8_SHIM_DUMP="$SHIM_DUMP" \
        VEX8_SHIM_TMUX="$E2E_SOCK:$E2E_SESSION" VEX8_SHIM_FAULTS="${2:-}"
    pid=$(e2e_program_pid)
    exe=$(readlink -f "$VEX8CFG")
    for ((i = 0; i < 100; i++)); do
        grep -qxF "ready $pid $exe" "$SHIM_LOG" 2>/dev/null && break
        sleep 0.05
    done
    if ! grep -qxF "ready $pid $exe" "$SHIM_LOG" 2>/dev/null; then
        kill -KILL "$pid" 2>/dev/null
        e2e_fail "the port shim did not announce itself in the program: $(cat "$SHIM_LOG" 2>/dev/null)"
    fi
    e2e_wait "<F5> from VEX8"
}

# port_dismiss TEXT [KEY]: once TEXT shows, lets the program's quiet window
# pass (a key typed within it is dropped), types KEY (a blank by default) and
# waits for TEXT to go.
port_dismiss() {
    e2e_wait "$1" 60
    sleep 0.7
    e2e_keys -l -- "${2:- }"
    e2e_wait_gone "$1"
}

# port_transfer KEY FIRST-TITLE: F3 or F5, its prompt, Enter.
port_transfer() {
    e2e_keys "$1"
    e2e_wait "$2"
    e2e_wait "Press <Enter> begin, any other key to exit"
    e2e_keys Enter
}

# port_quit: quits; the program went through the shim for the port device, the
# shim refused nothing, and the program wrote nothing on stderr.
port_quit() {
    e2e_quit
    grep -q "^opened /dev/port as " "$SHIM_LOG" || e2e_fail "the program never opened the port device"
    grep "^refused\|^failed" "$SHIM_LOG" && e2e_fail "the shim refused a use of the port device"
    [ -s "$E2E_DIR/stderr" ] && e2e_fail "unexpected stderr: $(cat "$E2E_DIR/stderr")"
    e2e_stop
}
