#!/usr/bin/env bash
# F1 on the typematic field shows its help box over the main screen; any key takes the
# box away and every cell, colours included, is back as it was.
source "$E2E_LIB"
export LC_ALL=C.UTF-8  # substrings below count characters, not bytes

# The screen and how every cell looks (a blank by its background).
screen_with_colours() {
    e2e_screen
    e2e_cell_colours looks
}

# Waits until the screen stops changing and prints it.
settled_screen() {
    local last now i
    last=$(screen_with_colours)
    for ((i = 0; i < 100; i++)); do
        sleep 0.1
        now=$(screen_with_colours)
        [ "$now" = "$last" ] && { printf '%s\n' "$now"; return 0; }
        last=$now
    done
    e2e_fail "the screen does not settle"
}

e2e_start "$VEX8CFG_SIM"
e2e_wait "<F5> from VEX8"
# From the rows field to the typematic field.
e2e_keys Right
e2e_keys Right
for ((i = 0; i < 100; i++)); do
    line=$(e2e_row 4)
    [ "${line:54:24}" = "< Use + or - to change >" ] && break
    sleep 0.05
done
[ "${line:54:24}" = "< Use + or - to change >" ] || e2e_fail "the cursor did not reach the typematic field"
before=$(settled_screen)

e2e_keys F1
e2e_wait "< HELP: Typematic Function >"
e2e_expect_at 5 46 "╔══< HELP: Typematic Function >══╗"
e2e_expect_at 6 46 "║ This setting allows control of ║"
e2e_expect_at 9 46 "║                                ║"
e2e_expect_at 16 46 "║ response.                      ║"
e2e_expect_at 17 46 "╚════════════════════════════════╝"

e2e_keys x
e2e_wait_gone "< HELP:"
after=$(settled_screen)
if [ "$after" != "$before" ]; then
    diff <(printf '%s\n' "$before") <(printf '%s\n' "$after") | cat -v >&2
    e2e_fail "the screen is not as it was before F1"
fi

# The key that closed the box did nothing else: the program still quits normally.
e2e_quit
echo PASS
