#!/usr/bin/env bash
# Inside a real GNU screen (itself in tmux): Esc opens the quit box at once
# and Y quits. While mouse reporting is on, screen holds a lone Esc back until
# the next key arrives (and Esc then y arrives as Alt+y), so the mouse stays
# off there.
source "$E2E_LIB"
command -v screen >/dev/null 2>&1 || { echo "SKIP: GNU screen is not installed"; exit 77; }

export SCREENDIR="$E2E_DIR/screens"
mkdir -m 700 "$SCREENDIR"
# A screen that ends with its terminal rather than detaching, and is ended
# whatever happens: none stays behind.
echo "autodetach off" >"$E2E_DIR/screenrc"
trap 'screen -S vex8 -X quit >/dev/null 2>&1; _e2e_cleanup' EXIT
# The program in a screen of its own, without the user's screenrc; its exit
# status comes out as the screen's.
cat >"$E2E_DIR/in-screen" <<SCRIPT
#!/bin/sh
screen -q -c "$E2E_DIR/screenrc" -S vex8 sh -c '"$VEX8CFG_SIM"; echo \$? >"$E2E_DIR/inner-status"'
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
