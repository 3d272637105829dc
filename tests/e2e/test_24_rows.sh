# An 80 x 24 terminal shows screen rows 2 to 25 (all but the banner) and works;
# at 80 x 25 the banner shows its text; resizing switches at once.
source "$E2E_LIB"
export LC_ALL=C.UTF-8  # substrings below count characters, not bytes

banner="VEX8 Keyboard Encoder Configuration"

e2e_start "$VEX8CFG_SIM" 80 24
e2e_wait "Number of Rows < 12 >"
[ "$(e2e_text_at 2 3 21)" = "Number of Rows < 12 >" ] || e2e_fail "screen row 3 not on row 2: $(e2e_row 2)"
[ "$(e2e_text_at 23 4 10)" = "<Esc> Exit" ] || e2e_fail "menu line 1 not on row 23: $(e2e_row 23)"
e2e_screen | grep -qF "$banner" && e2e_fail "the banner is shown at 24 rows"
e2e_screen | grep -qF "at least" && e2e_fail "the notice is shown at 80 x 24"

# An edit, then help, both in place.
e2e_keys +
e2e_wait "Number of Rows < 13 >"
e2e_keys F1
e2e_wait "Enter the Number of Rows"
e2e_keys Space
e2e_wait_gone "Enter the Number of Rows"

# A dialog follows a resize at once, up and down.
e2e_keys F2
e2e_wait "<< SAVE FILE >>"
[ "$(e2e_text_at 16 37 15)" = "<< SAVE FILE >>" ] || e2e_fail "dialog title at 24 rows: $(e2e_row 16)"
e2e_resize 80 25
e2e_wait "$banner"
[ "$(e2e_text_at 1 23 35)" = "$banner" ] || e2e_fail "banner: $(e2e_row 1)"
[ "$(e2e_colours 23 1)" = "38;5;227 48;5;37" ] || e2e_fail "banner colours: $(e2e_colours 23 1)"
[ "$(e2e_text_at 17 37 15)" = "<< SAVE FILE >>" ] || e2e_fail "dialog title at 25 rows: $(e2e_row 17)"
e2e_resize 80 24
e2e_wait_gone "$banner"
[ "$(e2e_text_at 16 37 15)" = "<< SAVE FILE >>" ] || e2e_fail "dialog title back at 24 rows: $(e2e_row 16)"
e2e_keys Escape
e2e_wait_gone "<< SAVE FILE >>"

# The quit box, one row up, and quitting.
e2e_keys Escape
e2e_wait "Quit WITHOUT SAVING? (Y)"
[ "$(e2e_text_at 15 32 26)" = " Quit WITHOUT SAVING? (Y) " ] || e2e_fail "quit box: $(e2e_row 15)"
e2e_keys y
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "exit status $status"
echo "PASS"
