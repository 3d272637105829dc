# The editor in a real terminal: its start-up screen with glyphs and colours,
# a count change, quitting, and the terminal given back as it was.
source "$E2E_LIB"

# at COL ROW TEXT: the screen holds TEXT from column COL of row ROW.
at() { e2e_expect_at "$2" "$1" "$3"; }

# colours COL ROW FG BG: the cell's colours, as e2e_colours gives them.
colours() {
    local got
    got=$(e2e_colours "$1" "$2")
    [ "$got" = "$3 $4" ] || e2e_fail "colours at column $1, row $2: wanted '$3 $4', found '$got'"
}

e2e_start "$VEX8CFG_SIM"
e2e_wait "Number of Rows"
[ "$(e2e_alternate_on)" = 1 ] || e2e_fail "the editor is not on the alternate screen"

at 3 3 "Number of Rows < 12 >"
at 30 3 "Number of Cols < 12 >"
at 56 3 "Typematic < Disabled >"
at 2 4 "< Use + or - to change >"
at 15 6 "Col  1   Col  2"
at 15 7 "Pin  A   Pin  B"
at 5 9 "Row  1  ║"
at 5 10 "Pin  M  ║"
at 13 8 "╔════════╦"
at 76 8 "╦"
at 13 23 "╠════════╬"
at 1 24 " ▌ <Esc> Exit ▌▌ ....Save Configuration.... ▌▌ ..... Load Configuration ..... ▌"
at 1 25 " ▌ <F1> HELP  ▌▌ <F2> to Disk  <F3> to VEX8 ▌▌ <F4> from Disk  <F5> from VEX8 ▌"

# background COL ROW BG: the background of a blank cell, the one colour it shows.
background() {
    local got
    got=$(e2e_colours "$1" "$2")
    [ "${got#* }" = "$3" ] || e2e_fail "background at column $1, row $2: wanted '$3', found '${got#* }'"
}

# Colours are the console's own, as fixed xterm entries, on every cell.
background 1 1 "48;5;37"             # banner bar: cyan
background 80 1 "48;5;37"
colours 3 3 "38;5;37" "48;5;19"      # label: cyan on blue
colours 3 24 "38;5;124" "48;5;37"    # menu: red on cyan
colours 13 8 "38;5;248" "48;5;19"    # grid: light grey on blue
colours 20 7 "38;5;231" "48;5;16"    # pin letter: white on black
colours 18 3 "38;5;16" "48;5;248"    # rows value under the cursor: black on light grey
colours 45 3 "38;5;231" "48;5;16"    # columns value: white on black
defaults=$(e2e_cell_colours | awk '$3 == "default" || $4 == "default"' | head -3)
[ -z "$defaults" ] || e2e_fail "cells left in the terminal's default colours: $defaults"

# Keys that start like Esc are never taken for it (End goes to the last top
# field, Home back to the first).
e2e_keys Up Left Home End PageUp PageDown Insert F12 Home
sleep 0.3
e2e_screen | grep -qF "QUIT" && e2e_fail "an arrow or function key was taken for Esc"

e2e_keys +
e2e_wait "Number of Rows < 13 >"
at 30 3 "Number of Cols < 11 >"
colours 18 3 "38;5;16" "48;5;248"

e2e_keys Escape
e2e_wait "Quit WITHOUT SAVING? (Y)"
at 32 16 " Quit WITHOUT SAVING? (Y) "
e2e_keys Y
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "exit status $status"
[ "$(e2e_alternate_on)" = 0 ] || e2e_fail "the alternate screen was not left"
cmp -s "$E2E_DIR/stty.before" "$E2E_DIR/stty.after" || e2e_fail "terminal settings changed"
e2e_screen | grep -qF "Number of" && e2e_fail "the editor's screen is still shown"
[ -s "$E2E_DIR/stderr" ] && e2e_fail "unexpected output on stderr: $(cat "$E2E_DIR/stderr")"
echo "PASS"
