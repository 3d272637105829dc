#!/usr/bin/env bash
# A paste far longer than the inputs the program takes in ahead of its
# readers: every key of it acts, in order, and a key typed after it acts
# after it. 10,001 pluses on the typematic field leave it switched on.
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
e2e_quit Enter
echo PASS
