#!/usr/bin/env bash
# Ctrl-S in a real terminal: it reaches the editor (no flow control takes it)
# and saves to the command line's FILE, asking nothing; the next key takes the
# confirmation away, and the quit box then says everything is saved.
source "$E2E_LIB"

mkdir -p "$E2E_DIR/work"
cp "$(dirname "${BASH_SOURCE[0]}")/fixtures/load.cfg" "$E2E_DIR/work/panel.cfg"
printf '#!/bin/sh\nexec "%s" panel.cfg\n' "$VEX8CFG_SIM" >"$E2E_DIR/with_file"
chmod +x "$E2E_DIR/with_file"
e2e_start "$E2E_DIR/with_file"
e2e_wait "Number of Rows <  3 >"
e2e_keys +
e2e_wait "Number of Rows <  4 >"
e2e_keys C-s
e2e_wait "Saved to panel.cfg"
[ "$(od -An -tu1 -j508 -N1 "$E2E_DIR/work/panel.cfg" | tr -d ' ')" = 4 ] || e2e_fail "panel.cfg not saved"
[ "$(wc -c <"$E2E_DIR/work/panel.cfg")" = 512 ] || e2e_fail "panel.cfg is not 512 bytes"
e2e_keys Right
e2e_wait_gone "Saved to panel.cfg"
e2e_keys Escape
e2e_wait "QUIT - Are you Sure? (Y)"
e2e_keys y
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "exit status $status"
echo PASS
