#!/usr/bin/env bash
# The mouse in a real terminal: clicks arrive as SGR reports, through the
# centring of a larger terminal; reporting is off again after every way out.
source "$E2E_LIB"

# mouse_modes: "1 1" while the program has mouse reporting (mode 1000) with
# SGR reports (mode 1006) switched on, "0 0" when both are off.
mouse_modes() { _e2e_tmux display-message -p -t "$E2E_SESSION" '#{mouse_any_flag} #{mouse_sgr_flag}'; }

# click COL ROW: a left press and its release at a 1-based terminal cell.
click() { e2e_keys -l $'\e'"[<0;$1;$2M"$'\e'"[<0;$1;$2m"; }

# In 100 x 30 the screen is 95 x 28 (a view of 9 columns by 6 rows) and
# starts at terminal column 3, row 2; its boxes stand 7 columns right of their
# classic places, the keyboard picture and the quit box 1 row lower too.
e2e_start "$VEX8CFG_SIM" 100 30
e2e_wait "Number of Rows"
[ "$(mouse_modes)" = "1 1" ] || e2e_fail "mouse reporting is not on: $(mouse_modes)"

# A click beside the screen does nothing; two on the cell of column 2, row 1
# (screen 24, 10) move the cursor there and open the picture.
click 2 11
click 26 11
# The right and middle buttons, and the left one with Ctrl or Shift, are no
# clicks: on the highlighted cell they open nothing.
for b in 2 1 16 4; do e2e_keys -l $'\e'"[<$b;26;11M"$'\e'"[<$b;26;11m"; done
sleep 0.5
e2e_screen | grep -qF "██Esc██" && e2e_fail "another button or a modified click opened the picture"
click 26 11
e2e_wait "██Esc██ F1█ F2█"
# F2 (screen 22, 8) goes to the cell and closes the picture.
click 24 9
e2e_wait_gone "██Esc██"
e2e_row 10 | grep -qF -- "║  not   ║        ║  not   ║" || e2e_fail "not the second cell alone"
e2e_row 11 | grep -qF -- "║  used  ║   F2   ║  used  ║" || e2e_fail "the cell does not show F2"

# <Esc> Exit on the menu bar at the screen's bottom, then a click on the question.
click 15 28
e2e_wait "? (Y)"  # the question, whether or not there is something unsaved
click 50 18
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "exit status $status"
[ "$(mouse_modes)" = "0 0" ] || e2e_fail "mouse reporting left on after quitting: $(mouse_modes)"
e2e_stop

# Killed by a signal: reporting goes off with the rest of the terminal.
e2e_start "$VEX8CFG_SIM"
e2e_wait "Number of Rows"
[ "$(mouse_modes)" = "1 1" ] || e2e_fail "mouse reporting is not on: $(mouse_modes)"
kill -s TERM "$(e2e_program_pid)"
e2e_wait_exit >/dev/null
[ "$(mouse_modes)" = "0 0" ] || e2e_fail "mouse reporting left on after SIGTERM: $(mouse_modes)"
e2e_stop

# --no-mouse leaves the mouse to the terminal.
printf '#!/bin/sh\nexec "%s" --no-mouse\n' "$VEX8CFG_SIM" >"$E2E_DIR/no-mouse"
chmod +x "$E2E_DIR/no-mouse"
e2e_start "$E2E_DIR/no-mouse"
e2e_wait "Number of Rows"
[ "$(mouse_modes)" = "0 0" ] || e2e_fail "--no-mouse: mouse reporting is on: $(mouse_modes)"
e2e_quit
e2e_stop

# Neither the Linux console, which reports no mouse through the terminal, nor
# GNU screen (STY set), which holds a lone Esc back while reporting is on,
# gets mouse modes.
for place in TERM=linux STY=4242.pts-0.host; do
    e2e_start "$VEX8CFG_SIM" 80 25 "$place"
    e2e_wait "Number of Rows"
    [ "$(mouse_modes)" = "0 0" ] || e2e_fail "$place: mouse reporting is on: $(mouse_modes)"
    e2e_quit
    e2e_stop
done
echo PASS
