#!/usr/bin/env bash
# V after the real program's F3 reads back through the port code and the
# terminal what the save wrote: all equal after a good write; the address and
# both values where the emulated encoder stored one byte wrong.
source "$(dirname "${BASH_SOURCE[0]}")/port_lib.sh"
filled "$E2E_DIR/encoder" 0

# One row of 12 columns (24 data bytes, all 0: no keys) and the 32-byte block.
save_and_verify() {
    for i in $(seq 11); do e2e_keys -l -- -; done
    e2e_wait "Number of Rows <  1 >"
    port_transfer F3 "<< SAVING TO VEX8 >>"
    e2e_wait "  VEX8 Loaded. Press V to verify, any other key" 30
    sleep 0.7
    e2e_keys -l V
    e2e_wait "<< Verifying VEX8 CFG  >>"
}

port_start "$E2E_DIR/encoder"
save_and_verify
e2e_wait "<< Verifying VEX8 Data >>" 30
port_dismiss "  VERIFIED - 56 BYTES EQUAL (press any key)"
port_quit

# The byte written at address 5 is stored inverted.
port_start "$E2E_DIR/encoder" corrupt=5
save_and_verify
port_dismiss "  ERROR 5 WROTE 0 READ 255 (press any key)"
port_quit
exit 0
