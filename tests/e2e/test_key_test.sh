#!/usr/bin/env bash
# The key test: a cell given Ctrl+A answers Ctrl-A typed at the terminal.
source "$E2E_LIB"

e2e_start "$VEX8CFG_SIM"
e2e_wait "Number of Rows"
e2e_row 1 | grep -qF -- "<F7> Key test" || e2e_fail "the banner names the key test"

# The cell of column 1, row 1 gets A (picker row 4, second key), then Ctrl.
e2e_keys Down
e2e_keys Down
e2e_keys Enter
e2e_wait "██Esc██"
e2e_keys Down
e2e_keys Down
e2e_keys Down
e2e_keys Right
e2e_keys Enter
e2e_wait_gone "██Esc██"
e2e_keys -l c
e2e_wait "║   A   c║"

e2e_keys F7
e2e_wait "<< KEY TEST >>"
e2e_wait "keys: terminal (no lone Ctrl, Alt, Shift)"  # tmux does not speak the kitty protocol
e2e_keys C-a
e2e_wait "Ctrl+A → col 1 pin A, row 1 pin M    1/1 tested"
[ "$(e2e_colours 17 10)" = "38;5;231 48;5;124" ] || e2e_fail "the cell is not white on red: $(e2e_colours 17 10)"
[ "$(e2e_colours 21 10)" = "38;5;231 48;5;124" ] || e2e_fail "the Ctrl mark is not white on red"

# F7 ends the test: the box goes, the cell is highlighted under the cursor again.
e2e_keys F7
e2e_wait_gone "KEY TEST"
e2e_row 10 | grep -qF -- "║   A   c║" || e2e_fail "the cell as before"
[ "$(e2e_colours 17 10)" = "38;5;16 48;5;248" ] || e2e_fail "the cursor's highlight is not back: $(e2e_colours 17 10)"

e2e_quit
echo PASS
