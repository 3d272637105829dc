# Alt chords are keys of their own, not Esc and then the key: Alt+y and
# Alt+Enter on the main screen do not quit, and the keys after them still work.
source "$E2E_LIB"

e2e_start "$VEX8CFG_SIM"
e2e_wait "Number of Rows"
e2e_keys M-y
e2e_keys M-Enter
e2e_keys M-Y
e2e_keys +
e2e_wait "Number of Rows < 13 >"
e2e_screen | grep -qF "QUIT - Are you Sure?" && e2e_fail "an Alt chord opened the quit box"
[ -s "$E2E_DIR/status" ] && e2e_fail "an Alt chord ended the program"
e2e_quit
echo "PASS"
