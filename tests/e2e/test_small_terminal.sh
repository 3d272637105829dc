# A terminal smaller than 80 x 24 shows a notice instead of the screen, at any
# width; what is typed meanwhile still counts, and enlarging shows the
# screen, centred.
source "$E2E_LIB"

e2e_start "$VEX8CFG_SIM" 60 20
e2e_wait "at least 80 x 24"
e2e_screen | grep -qF "Number of" && e2e_fail "the screen is shown in a small terminal"
[ "$(e2e_screen | grep -c .)" = 1 ] || e2e_fail "the notice is not one line"

e2e_keys +
sleep 0.3
e2e_resize 80 25
e2e_wait "Number of Rows < 13 >"
e2e_screen | grep -qF "at least 80 x 24" && e2e_fail "the notice stayed"
[ "$(e2e_row 3 | cut -c3-23)" = "Number of Rows < 13 >" ] || e2e_fail "row 3: $(e2e_row 3)"

# Larger, but with no room for another column or row of cells: the screen in
# the middle, the rest blank.
e2e_resize 85 27
for ((i = 0; i < 100; i++)); do
    [ "$(e2e_row 4 | cut -c5-25)" = "Number of Rows < 13 >" ] && break
    sleep 0.05
done
[ "$(e2e_row 4 | cut -c5-25)" = "Number of Rows < 13 >" ] || e2e_fail "row 4 of 27: $(e2e_row 4)"
[ -z "$(e2e_screen | sed -n '1p;27p' | tr -d ' ')" ] || e2e_fail "rows outside the screen are not blank"
[ "$(e2e_colours 5 1)" = "38;5;248 48;5;16" ] || e2e_fail "margin colours: $(e2e_colours 5 1)"

# Too small again while the quit question waits, and back.
e2e_keys Escape
e2e_wait "Quit WITHOUT SAVING?"
e2e_resize 80 23
e2e_wait "at least 80 x 24"
# Narrower, the request is shortened, and on the narrowest wrapped: the size
# it needs always shows.
e2e_resize 30 12
e2e_wait "Enlarge to 80 x 24"
e2e_resize 4 12
e2e_wait "80 x"
[ "$(e2e_screen | grep -v '^ *$' | tr -d ' ' | tr '\n' ' ')" = "80x 24 " ] || e2e_fail "4 columns: $(e2e_screen)"
e2e_resize 80 25
e2e_wait "Quit WITHOUT SAVING?"
e2e_keys y
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "exit status $status"
cmp -s "$E2E_DIR/stty.before" "$E2E_DIR/stty.after" || e2e_fail "terminal settings changed"
echo "PASS"
