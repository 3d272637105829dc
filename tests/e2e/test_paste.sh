#!/usr/bin/env bash
# A paste far longer than the inputs the program takes in ahead of its
# readers: every key of it acts, in order, and a key typed after it acts
# after it. 10,001 pluses on the typematic field leave it switched on; the
# same paste during F5's read is dropped whole.
source "$E2E_LIB"

e2e_start "$VEX8CFG_SIM"
e2e_wait "Typematic < Disabled >"
e2e_keys Right Right
printf '+%.0s' $(seq 10001) >"$E2E_DIR/paste"
_e2e_tmux load-buffer "$E2E_DIR/paste" || e2e_fail "tmux took no paste"
_e2e_tmux paste-buffer -t "$E2E_SESSION"
e2e_keys F1
e2e_wait "HELP: Typematic Function" 60
e2e_row 3 | grep -qF -- "Typematic < Enabled  >" || e2e_fail "a plus of the paste was lost or taken twice"
e2e_keys Space
e2e_wait_gone "HELP: Typematic Function"

# The same paste while F5 reads the encoder is dropped whole, the part still
# in the terminal too: after the load the rows field shows what was loaded,
# 1 row, not 23.
e2e_keys Left Left
for i in $(seq 11); do e2e_keys -l -- -; done
e2e_wait "Number of Rows <  1 >"
e2e_keys F3
e2e_wait "Press <Enter> begin, any other key to exit"
e2e_keys Enter
e2e_wait "VEX8 Loaded. Press V to verify, any other key" 15
sleep 0.7
e2e_keys -l " "
e2e_wait_gone "VEX8 Loaded"
e2e_keys -l +
e2e_wait "Number of Rows <  2 >"
e2e_keys F5
e2e_wait "Press <Enter> begin, any other key to exit"
e2e_keys Enter
e2e_wait "<< Reading VEX8 CFG  >>" 15
_e2e_tmux paste-buffer -t "$E2E_SESSION"
e2e_wait_gone "Reading VEX8" 15
sleep 0.5
e2e_row 3 | grep -qF -- "Number of Rows <  1 >" || e2e_fail "keys of a paste during the load acted after it"
e2e_quit
echo PASS
