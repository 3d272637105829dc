#!/usr/bin/env bash
# Assign a key to a cell through the keyboard picture, then give it Ctrl.
source "$E2E_LIB"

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

# The picker opens again on F2; Esc leaves the cell as it is.
e2e_keys Enter
e2e_wait "██Esc██"
e2e_keys Escape
e2e_wait_gone "██Esc██"
e2e_row 10 | grep -qF -- "║   F2  c║" || e2e_fail "Esc changed the cell"

e2e_keys Escape
e2e_wait "QUIT - Are you Sure?"
e2e_keys -l y
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "exit status $status"
echo PASS
