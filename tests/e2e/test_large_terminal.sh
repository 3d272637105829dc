#!/usr/bin/env bash
# A terminal of 130 x 50 shows the whole 12 x 12 matrix at once, centred (the
# screen is 122 x 46: 4 columns and 2 rows in), and the key test lights a cell
# in column 12, row 12; a resize inside a dialog.
source "$E2E_LIB"
export LC_ALL=C.UTF-8  # substrings below count characters, not bytes

e2e_start "$VEX8CFG_SIM" 130 50
e2e_wait "Number of Rows < 12 >"
e2e_expect_at 3 48 "VEX8 Keyboard Encoder Configuration"
e2e_expect_at 3 112 "<F7> Key test"
e2e_expect_at 8 19 "Col  1"
e2e_expect_at 8 118 "Col 12"
e2e_expect_at 11 9 "Row  1"
e2e_expect_at 44 9 "Row 12"
e2e_expect_at 10 17 "╔════════╦"
e2e_expect_at 46 116 "╩════════╝"
e2e_screen | sed -n 47p | grep -qF "<Esc> Exit" || e2e_fail "the menu bar is not at the bottom: $(e2e_row 47)"

# End and PgDn take the cursor to column 12, row 12 without scrolling; Q goes
# into that cell from the keyboard picture.
e2e_keys Down
e2e_keys Down
e2e_keys End
e2e_keys PageDown
e2e_keys Enter
e2e_wait "██Esc██"
e2e_keys -l q
e2e_keys Enter
e2e_wait_gone "██Esc██"
e2e_wait "║   Q    ║"
e2e_expect_at 45 116 "║   Q    ║"
e2e_expect_at 8 19 "Col  1"

e2e_keys F7
e2e_wait "<< KEY TEST >>"
e2e_keys -l q
e2e_wait "col 12"
e2e_screen | grep -qF "row 12" || e2e_fail "the message names row 12"
[ "$(e2e_colours 120 45)" = "38;5;231 48;5;124" ] || e2e_fail "the cell is not white on red: $(e2e_colours 120 45)"
e2e_keys F7
e2e_wait_gone "KEY TEST"

# Resized to 80 x 25 the classic view shows the cursor's cell, column 12 in its
# last column; back at 130 x 50 the whole matrix again.
e2e_resize 80 25
e2e_wait "Row 12"
e2e_expect_at 6 69 "Col 12"
e2e_expect_at 22 67 "║   Q    ║"
e2e_screen | grep -qF "Col  1" && e2e_fail "column 1 still shown at 80 x 25"
e2e_resize 130 50
e2e_wait "Col  1"
e2e_expect_at 8 118 "Col 12"
e2e_expect_at 45 116 "║   Q    ║"

# A resize inside the save dialog takes effect at once: the dialog follows to
# its classic place with the name typed so far, typing goes on there, and back
# at 130 x 50 it stands centred again over the whole matrix.
e2e_keys F2
e2e_wait "File Name :"
e2e_keys -l ab
e2e_wait "File Name : ab"
e2e_resize 80 25
e2e_wait "Row 12"
e2e_expect_at 18 23 "File Name : ab "
e2e_keys -l c
e2e_wait "File Name : abc"
e2e_resize 130 50
e2e_wait "Col  1"
e2e_expect_at 41 48 "File Name : abc "
e2e_expect_at 45 116 "║   Q    ║"
e2e_keys Escape
e2e_wait_gone "File Name :"

e2e_quit
echo PASS
