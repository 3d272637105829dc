#!/usr/bin/env bash
# Inside a real GNU screen (itself in tmux): Esc opens the quit box at once
# and Y quits. While mouse reporting is on, screen holds a lone Esc back until
# the next key arrives (and Esc then y arrives as Alt+y), so the mouse stays
# off there.
source "$E2E_LIB"
command -v screen >/dev/null 2>&1 || { echo "SKIP: GNU screen is not installed"; exit 77; }

mkdir -m 700 "$E2E_DIR/screens"
# The program in a screen of its own, without the user's screenrc; its exit
# status comes out as the screen's.
cat >"$E2E_DIR/in-screen" <<SCRIPT
#!/bin/sh
SCREENDIR="$E2E_DIR/screens" screen -q -c /dev/null -S vex8 \
    sh -c '"$VEX8CFG_SIM"; echo \$? >"$E2E_DIR/inner-status"'
exit "\$(cat "$E2E_DIR/inner-status" 2>/dev/null || echo 99)"
SCRIPT
chmod +x "$E2E_DIR/in-screen"

e2e_start "$E2E_DIR/in-screen"
e2e_wait "Number of Rows"
e2e_keys Down Down Enter
e2e_wait "██Esc██"
e2e_keys Escape
e2e_wait_gone "██Esc██"
e2e_quit y
echo PASS
