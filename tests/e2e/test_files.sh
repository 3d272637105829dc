#!/usr/bin/env bash
# F2 saves the edited configuration as the encoder's 512-byte image; F4 loads a
# file whose name has an é in it and the screen shows its counts, pins and
# labels; saving that again changes only the bytes the save rebuilds.
source "$E2E_LIB"
export LC_ALL=C.UTF-8  # substrings below count characters, not bytes
FIXTURES=$(cd "$(dirname "${BASH_SOURCE[0]}")/fixtures" && pwd)
WORK=$E2E_DIR/work
mkdir -p "$WORK"
cp "$FIXTURES/load.cfg" "$WORK/é.cfg"

# wait_same FILE EXPECTED: waits until FILE holds the bytes of EXPECTED.
wait_same() {
    local i
    for ((i = 0; i < 100; i++)); do
        cmp -s "$1" "$2" && return 0
        sleep 0.05
    done
    cmp -l "$1" "$2" >&2
    e2e_fail "$(basename "$1") is not byte for byte $(basename "$2")"
}

e2e_start "$VEX8CFG_SIM"
e2e_wait "<F5> from VEX8"

# Typematic on, rows up to 13 (columns down to 11), F2 with Ctrl in column 1, row 1.
e2e_keys Right
e2e_keys Right
e2e_keys -l +
e2e_wait "< Enabled  >"
e2e_keys Left
e2e_keys Left
e2e_keys -l +
e2e_wait "< 13 >"
e2e_keys Down
e2e_keys Down
e2e_keys Enter
e2e_wait "██Esc██"
e2e_keys Right
e2e_keys Right
e2e_keys Enter
e2e_wait_gone "██Esc██"
e2e_keys -l c
e2e_wait "   F2  c"

e2e_keys F2
e2e_wait "<< SAVE FILE >>"
e2e_expect_at 18 23 "File Name : "
e2e_keys -l OUT.CFG
e2e_wait "File Name : OUT.CFG"
e2e_keys Enter
e2e_wait_gone "<< SAVE FILE >>"
wait_same "$WORK/OUT.CFG" "$FIXTURES/saved.cfg"

# Load the other configuration.
e2e_keys F4
e2e_wait "<< READ FILE >>"
e2e_keys -l "é.cfg"
e2e_wait "File Name : é.cfg"
e2e_keys Enter
e2e_wait_gone "<< READ FILE >>"
e2e_wait "<  3 >"
e2e_expect_load_cfg
e2e_row 7 | grep -qF "Col  5" && e2e_fail "a fifth column is shown"
e2e_expect_at 13 13 "║   A   c║"
e2e_expect_at 15 40 "║ BACK   ║"
e2e_expect_at 16 40 "║ SPACE  ║"
e2e_expect_at 10 13 "║  used  ║"

# Saved again: the slots beyond the 12 cells in use come back as zeros, the
# rest as it was loaded.
cp "$FIXTURES/load.cfg" "$E2E_DIR/expected.cfg"
printf '\0\0' | dd of="$E2E_DIR/expected.cfg" bs=1 seek=200 conv=notrunc status=none
e2e_keys F2
e2e_wait "<< SAVE FILE >>"
e2e_keys -l AGAIN.CFG
e2e_keys Enter
e2e_wait_gone "<< SAVE FILE >>"
wait_same "$WORK/AGAIN.CFG" "$E2E_DIR/expected.cfg"

e2e_quit
echo PASS
