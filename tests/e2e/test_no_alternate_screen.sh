#!/usr/bin/env bash
# On a terminal without an alternate screen (the Linux console's type, or
# any whose terminfo lacks smcup, such as vt100), every way out leaves the
# one screen cleared with the cursor home and visible: quitting, a signal
# that ends the program, a stop; a continue paints it all again.
source "$E2E_LIB"

# The program's only trace: the screen entirely blank, the cursor at the top
# left and shown.
expect_cleared() {
    local shown
    [ -z "$(e2e_screen | tr -d ' \n')" ] || e2e_fail "$1: the screen was not cleared"
    shown=$(_e2e_tmux display-message -p -t "$E2E_SESSION" '#{cursor_x} #{cursor_y} #{cursor_flag}')
    [ "$shown" = "0 0 1" ] || e2e_fail "$1: cursor column, row, shown: $shown, not 0 0 1"
}

# The program run by a shell that tells nothing of the signal it died of.
printf '#!/bin/sh\n"%s"\nexit $?\n' "$VEX8CFG_SIM" >"$E2E_DIR/quiet"
chmod +x "$E2E_DIR/quiet"

for type in linux vt100; do
    e2e_start "$E2E_DIR/quiet" 80 25 TERM=$type
    e2e_wait "Number of Rows"
    e2e_quit
    expect_cleared "TERM=$type, quit"
    e2e_stop

    for sig in TERM HUP INT QUIT; do
        e2e_start "$E2E_DIR/quiet" 80 25 TERM=$type
        E2E_PROG=$VEX8CFG_SIM  # the process to find under the quiet shell
        e2e_wait "Number of Rows"
        kill -s "$sig" "$(e2e_program_pid)"
        status=$(e2e_wait_exit)
        [ "$status" = $((128 + $(kill -l "$sig"))) ] || e2e_fail "TERM=$type, SIG$sig: exit status $status"
        expect_cleared "TERM=$type, SIG$sig"
        e2e_stop
    done
done

# Stopped, it leaves the screen to the shell, the cursor home; brought back
# to the foreground, it paints everything again.
E2E_JOB_CONTROL=1 e2e_start "$VEX8CFG_SIM" 80 25 TERM=linux
e2e_wait "Number of Rows"
e2e_keys +
e2e_wait "Number of Rows < 13 >"
e2e_stop_job
e2e_screen | grep -qF "Number of Rows" && e2e_fail "SIGTSTP: the program's picture stayed"
: >"$E2E_DIR/resume"
e2e_wait "Number of Rows < 13 >"
e2e_wait "<F1> HELP"
e2e_quit
echo PASS
