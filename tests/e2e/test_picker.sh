#!/usr/bin/env bash
# Assign a key to a cell through the keyboard picture, then give it Ctrl.
source "$E2E_LIB"

# fg_before ROW TEXT [AFTER]: the last foreground colour set before TEXT on screen
# row ROW (before the first TEXT that follows AFTER, when given), as tmux
# writes it: one escape sequence per colour.
fg_before() {
    local line prefix
    line=$(_e2e_tmux capture-pane -p -e -t "$E2E_SESSION" | sed -n "${1}p")
    if [ $# -ge 3 ]; then
        [[ $line == *"$3"* ]] || return 1
        line=${line#*"$3"}
    fi
    prefix=${line%%"$2"*}
    [ "$prefix" != "$line" ] || return 1
    printf '%s' "$prefix" | grep -oE $'\e\\[(38;5;[0-9]+|38;2;[0-9;]+|3[0-7]|9[0-7])m' | tail -n 1
}

e2e_start "$VEX8CFG_SIM"
e2e_wait "Number of Rows"

# Rows field -> column 1's pin -> the cell of column 1, row 1.
e2e_keys Down
e2e_keys Down
e2e_keys Enter
e2e_wait "██Esc██ F1█ F2█"
e2e_row 9 | grep -qF -- "~\`█!1█@2" || e2e_fail "digit row of the picture"

# Two keys to the right is F2; Enter assigns it and closes the picture.
e2e_keys Right
e2e_keys Right
e2e_keys Enter
e2e_wait_gone "██Esc██"
e2e_wait "   F2  "
e2e_row 10 | grep -qF -- "║   F2   ║" || e2e_fail "the cell shows F2 without marks"
e2e_row 7 | grep -qF -- "Pin  A" || e2e_fail "the main screen is back"

# Ctrl shows as a mark after the label.
e2e_keys -l c
e2e_wait "   F2  c"
e2e_row 10 | grep -qF -- "║   F2  c║" || e2e_fail "the Ctrl mark stands after the label"
# Move off the cell so that it is drawn plainly, then compare the mark's colour
# with the red of the menu bar and with the label's light grey.
e2e_keys Right
e2e_wait "║   F2  c║  used"
red=$(fg_before 24 " <Esc> Exit") || e2e_fail "no menu bar"
# (The blanks between take whatever foreground: only their background shows.)
mark=$(fg_before 10 "c" "F2") || e2e_fail "no mark"
label=$(fg_before 10 "F2") || e2e_fail "no label"
[ -n "$red" ] && [ "$mark" = "$red" ] || e2e_fail "the mark is not red: '$mark' against '$red'"
[ "$label" != "$red" ] || e2e_fail "the label is red too"
e2e_keys Left

# The picker opens again on F2; Esc leaves the cell as it is.
e2e_keys Enter
e2e_wait "██Esc██"
e2e_keys Escape
e2e_wait_gone "██Esc██"
e2e_row 10 | grep -qF -- "║   F2  c║" || e2e_fail "Esc changed the cell"

e2e_quit
echo PASS
