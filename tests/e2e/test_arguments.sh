# Start-up checks: arguments, and refusing what is not a usable terminal.
source "$E2E_LIB"

# --help and --version: on standard output, nothing on standard error, status 0.
for arg in --help --version; do
    "$VEX8CFG_SIM" $arg >"$E2E_DIR/out" 2>"$E2E_DIR/err"
    status=$?
    [ "$status" = 0 ] || e2e_fail "$arg: exit status $status"
    [ -s "$E2E_DIR/err" ] && e2e_fail "$arg: output on stderr: $(cat "$E2E_DIR/err")"
done
"$VEX8CFG_SIM" --help | grep -q "Usage" || e2e_fail "--help prints no usage"
[ "$("$VEX8CFG_SIM" --version)" = "vex8cfg-sim 1.0.0" ] || e2e_fail "--version: $("$VEX8CFG_SIM" --version)"
for args in "-x" "a.cfg b.cfg" "--help --version"; do
    # shellcheck disable=SC2086
    "$VEX8CFG_SIM" $args >"$E2E_DIR/out" 2>"$E2E_DIR/err"
    status=$?
    [ "$status" = 2 ] || e2e_fail "'$args': exit status $status"
    [ -s "$E2E_DIR/out" ] && e2e_fail "'$args': usage on stdout"
    grep -q "Usage" "$E2E_DIR/err" || e2e_fail "'$args': no usage on stderr"
done

# A file to start on: loaded at once.
mkdir -p "$E2E_DIR/work"
cp "$(dirname "${BASH_SOURCE[0]}")/fixtures/load.cfg" "$E2E_DIR/work/start.cfg"
printf '#!/bin/sh\nexec "%s" start.cfg\n' "$VEX8CFG_SIM" >"$E2E_DIR/with_file"
chmod +x "$E2E_DIR/with_file"
e2e_start "$E2E_DIR/with_file"
e2e_wait "Number of Rows <  3 >"
e2e_screen | grep -qF "Number of Cols <  4 >" || e2e_fail "FILE not loaded"
e2e_quit
e2e_stop

# Not a terminal.
"$VEX8CFG_SIM" </dev/null >"$E2E_DIR/out" 2>"$E2E_DIR/err"
status=$?
[ "$status" = 1 ] || e2e_fail "no terminal: exit status $status"
[ "$(wc -l <"$E2E_DIR/err")" = 1 ] || e2e_fail "no terminal: $(cat "$E2E_DIR/err")"
grep -q "terminal" "$E2E_DIR/err" || e2e_fail "no terminal: $(cat "$E2E_DIR/err")"

# A terminal type that cannot be used.
for type in dumb no-such-terminal; do
    e2e_start "$VEX8CFG_SIM" 80 25 TERM=$type
    status=$(e2e_wait_exit)
    [ "$status" = 1 ] || e2e_fail "TERM=$type: exit status $status"
    [ "$(wc -l <"$E2E_DIR/stderr")" = 1 ] || e2e_fail "TERM=$type: $(cat "$E2E_DIR/stderr")"
    grep -qF "$type" "$E2E_DIR/stderr" || e2e_fail "TERM=$type: $(cat "$E2E_DIR/stderr")"
    e2e_stop
done

# No UTF-8: still the screen, in plain characters, and still working.
e2e_start "$VEX8CFG_SIM" 80 25 LANG=C LC_ALL=C
e2e_wait "Number of Rows < 12 >"
e2e_screen | grep -q '[^ -~]' && e2e_fail "non-ASCII characters in the C locale"
[ "$(e2e_row 24 | cut -c1-16)" = " | <Esc> Exit ||" ] || e2e_fail "menu in the C locale: $(e2e_row 24)"
e2e_keys +
e2e_wait "Number of Rows < 13 >"
e2e_quit
echo "PASS"
