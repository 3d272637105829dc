#!/bin/bash
# F3 writes a small matrix into the simulated encoder, an edit follows, and F5
# brings the saved configuration back. Only the rows field is used: the cursor
# starts there and every load puts it back there.
source "$E2E_LIB"

e2e_start "$VEX8CFG_SIM"
e2e_wait "Number of Rows < 12 >"

# 1 row of 12 columns: 24 data bytes.
for i in $(seq 11); do e2e_keys -l -- -; done
e2e_wait "Number of Rows <  1 >"

e2e_keys F3
e2e_wait "<< SAVING TO VEX8 >>"
e2e_wait "Press <Enter> begin, any other key to exit"
e2e_keys Enter
e2e_wait "<< SAVING CFG  TO VEX8 >>" 15
e2e_wait "VEX8 Loaded. Press V to verify, any other key" 15
# A key typed within the quiet window after the message is dropped.
sleep 0.7
e2e_keys -l " "
e2e_wait_gone "VEX8 Loaded"

# The edit: one more row.
e2e_keys -l +
e2e_wait "Number of Rows <  2 >"

e2e_keys F5
e2e_wait "<<  READ  VEX8  >>"
e2e_wait "Press <Enter> begin, any other key to exit"
e2e_keys Enter
e2e_wait "<< Reading VEX8 CFG  >>" 15
e2e_wait "Number of Rows <  1 >" 15
e2e_wait_gone "Reading VEX8"
screen=$(e2e_screen)
grep -qF "Number of Cols < 12 >" <<<"$screen" || e2e_fail "columns not loaded back"

e2e_quit
[ -s "$E2E_DIR/stderr" ] && e2e_fail "unexpected stderr: $(cat "$E2E_DIR/stderr")"
exit 0
