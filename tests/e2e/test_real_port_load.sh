#!/usr/bin/env bash
# The real program's F5 through its port code and its terminal, the shim
# emulating the controller and the encoder: a distinct small image is loaded
# and shown, also from an encoder that types lower-case digits; no encoder, a
# stuck controller, a port device that cannot be opened and a read never
# answered are reported and change nothing.
source "$(dirname "${BASH_SOURCE[0]}")/port_lib.sh"
FIXTURES=$(cd "$(dirname "${BASH_SOURCE[0]}")/fixtures" && pwd)

# load.cfg: 4 columns on pins X A M B, 3 rows on C Q J, typematic on, Q, A with
# Ctrl, BACK SPACE in three cells; its bytes include the digits b, c, d, f.
for faults in "" lower; do
    port_start "$FIXTURES/load.cfg" "$faults"
    port_transfer F5 "<<  READ  VEX8  >>"
    e2e_wait "<< Reading VEX8 CFG  >>"
    e2e_wait "Number of Rows <  3 >" 30
    e2e_wait_gone "Reading VEX8"
    e2e_expect_load_cfg
    e2e_screen | grep -qF "BACK" || e2e_fail "BACK SPACE not shown"
    port_quit
done

# Not found: nothing answers the probe, or the controller never takes a byte.
for faults in absent stuck; do
    port_start "$FIXTURES/load.cfg" "$faults"
    port_transfer F5 "<<  READ  VEX8  >>"
    port_dismiss " ERROR - VEX8 NOT FOUND ! (press any key)"
    e2e_wait "Number of Rows < 12 >"
    port_quit
done

# The port device cannot be opened: the system's reason under the message,
# and once more on stderr after quitting.
port_start "$FIXTURES/load.cfg" denied
port_transfer F5 "<<  READ  VEX8  >>"
e2e_wait "could not open /dev/port: Permission denied" 60
port_dismiss " ERROR - VEX8 NOT FOUND ! (press any key)"
e2e_wait_gone "Permission denied"
e2e_quit
grep -q "^denied open of /dev/port" "$SHIM_LOG" || e2e_fail "the program never tried the port device"
grep -q "could not open /dev/port: Permission denied" "$E2E_DIR/stderr" ||
    e2e_fail "no reason on stderr: $(cat "$E2E_DIR/stderr")"
e2e_stop

# The read of address 481 is never answered.
port_start "$FIXTURES/load.cfg" unanswered=481
port_transfer F5 "<<  READ  VEX8  >>"
port_dismiss "  ERROR 481 -1 - DATA NOT LOADED (press any key)"
e2e_wait "Number of Rows < 12 >"
e2e_expect_at 3 45 "< 12 >"
port_quit
exit 0
