#!/usr/bin/env bash
# The real program's F3 of a full 12 x 12 configuration through its port code,
# the shim emulating the controller and the encoder: afterwards the encoder's
# memory equals, at every byte the save writes, the file that F2 then saves;
# the bytes it does not write keep what the encoder held.
source "$(dirname "${BASH_SOURCE[0]}")/port_lib.sh"

# A 12 x 12 configuration file whose 144 cells all differ from their
# neighbours: flags k mod 8 and key 1 + 7k mod 104 in slot k.
big=$WORK/BIG.CFG
filled "$big" 0
for ((k = 0; k < 144; k++)); do put "$big" $((2 * k)) $((k % 8)) $((1 + 7 * k % 104)); done
put "$big" 480 $(seq 1 24)
put "$big" 504 76 0 0 64 12 12
filled "$E2E_DIR/encoder" 238

port_start "$E2E_DIR/encoder"
e2e_keys F4
e2e_wait "<< READ FILE >>"
e2e_keys -l BIG.CFG
e2e_wait "File Name : BIG.CFG"
e2e_keys Enter
e2e_wait_gone "<< READ FILE >>"
e2e_wait "< Enabled  >"

port_transfer F3 "<< SAVING TO VEX8 >>"
e2e_wait "<< SAVING DATA TO VEX8 >>"
port_dismiss "  VEX8 Loaded. Press V to verify, any other key"

e2e_keys F2
e2e_wait "<< SAVE FILE >>"
e2e_keys -l OUT.CFG
e2e_wait "File Name : OUT.CFG"
e2e_keys Enter
e2e_wait_gone "<< SAVE FILE >>"
for ((i = 0; i < 100; i++)); do
    [ "$(stat -c %s "$WORK/OUT.CFG" 2>/dev/null)" = 512 ] && break
    sleep 0.05
done
out=$WORK/OUT.CFG
cmp -n 288 "$SHIM_DUMP" "$out" || e2e_fail "the data area differs from the saved file"
cmp -i 480 -n 32 "$SHIM_DUMP" "$out" || e2e_fail "the configuration block differs from the saved file"
cmp -i 288 -n 192 "$SHIM_DUMP" "$E2E_DIR/encoder" || e2e_fail "bytes the save never writes changed"
cmp -n 288 "$out" "$big" || e2e_fail "the configuration is not the one loaded"
port_quit
exit 0
