#!/usr/bin/env bash
# The arrows scroll the 7 x 5 view over the default 12 x 12 matrix.
source "$E2E_LIB"

e2e_start "$VEX8CFG_SIM"
e2e_wait "Number of Rows"
e2e_row 6 | grep -qF -- "Col  1" || e2e_fail "the view starts at column 1"

e2e_keys Down
e2e_keys Down
for _ in $(seq 12); do e2e_keys Right; done
e2e_wait "Col 12"
header=$(e2e_row 6)
case "$header" in
    *"Col  6"*"Col 12"*) ;;
    *) e2e_fail "columns 6 to 12 should be shown: $header" ;;
esac
e2e_row 6 | grep -qF -- "Col  5" && e2e_fail "column 5 is still shown"
e2e_row 7 | grep -qF -- "Pin  F" || e2e_fail "column 6's pin"

for _ in $(seq 12); do e2e_keys Down; done
e2e_wait "Row 12"
e2e_row 9 | grep -qF -- "Row  8" || e2e_fail "rows 8 to 12 should be shown"
e2e_row 10 | grep -qF -- "Pin  T" || e2e_fail "row 8's pin"

e2e_quit Enter
echo PASS
