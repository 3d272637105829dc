# Start-up checks: arguments, and refusing what is not a usable terminal.
source "$E2E_LIB"

# --help and --version: on standard output, nothing on standard error, status 0.
for arg in --help --version; do
    "$VEX8CFG_SIM" $arg >"$E2E_DIR/out" 2>"$E2E_DIR/err"
    status=$?
    [ "$status" = 0 ] || e2e_fail "$arg: exit status $status"
    [ -s "$E2E_DIR/err" ] && e2e_fail "$arg: output on stderr: $(cat "$E2E_DIR/err")"
done
[ "$("$VEX8CFG_SIM" --version)" = "vex8cfg-sim 1.0.0" ] || e2e_fail "--version: $("$VEX8CFG_SIM" --version)"
# Both editors' help names every option and FILE, as the manual page does; the
# simulator's says that its encoder is simulated and every transfer safe to try.
for prog in "$VEX8CFG" "$VEX8CFG_SIM"; do
    help=$("$prog" --help)
    name=$(basename "$prog")
    echo "$help" | head -n 1 | grep -qxF "Usage: $name [--no-mouse] [--] [FILE]" ||
        e2e_fail "$name --help: $(echo "$help" | head -n 1)"
    for item in "  FILE " "  --no-mouse " "  -- " "  --help " "  --version "; do
        echo "$help" | grep -qF -- "$item" || e2e_fail "$name --help does not list '$item'"
    done
done
"$VEX8CFG_SIM" --help | tr '\n' ' ' | grep -q "simulated encoder.*every transfer is safe to try" ||
    e2e_fail "vex8cfg-sim --help does not say that the encoder is simulated"
"$VEX8CFG" --help | grep -q "simulated" && e2e_fail "vex8cfg --help speaks of a simulated encoder"

# Wrong arguments: the first line names what is wrong, the usage follows; status 2.
while IFS='|' read -r args said; do
    # shellcheck disable=SC2086
    "$VEX8CFG_SIM" $args >"$E2E_DIR/out" 2>"$E2E_DIR/err"
    status=$?
    [ "$status" = 2 ] || e2e_fail "'$args': exit status $status"
    [ -s "$E2E_DIR/out" ] && e2e_fail "'$args': usage on stdout"
    [ "$(head -n 1 "$E2E_DIR/err")" = "$said" ] || e2e_fail "'$args': $(head -n 1 "$E2E_DIR/err")"
    sed -n 2p "$E2E_DIR/err" | grep -q "^Usage" || e2e_fail "'$args': no usage on stderr"
done <<'CASES'
--nomouse|vex8cfg-sim: unknown option '--nomouse'
-x|vex8cfg-sim: unknown option '-x'
a.cfg b.cfg|vex8cfg-sim: more than one FILE: 'b.cfg'
--help --version|vex8cfg-sim: --help takes no other arguments
CASES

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

# After "--" a FILE may start with '-'.
cp "$(dirname "${BASH_SOURCE[0]}")/fixtures/load.cfg" "$E2E_DIR/work/-odd.cfg"
printf '#!/bin/sh\nexec "%s" -- -odd.cfg\n' "$VEX8CFG_SIM" >"$E2E_DIR/with_dash"
chmod +x "$E2E_DIR/with_dash"
e2e_start "$E2E_DIR/with_dash"
e2e_wait "Number of Rows <  3 >"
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
# One holding an Esc is named with it escaped, so that the message cannot
# switch the terminal's colours or anything else.
e2e_start "$VEX8CFG_SIM" 80 25 "TERM=$'bad\e[31mred'"
status=$(e2e_wait_exit)
[ "$status" = 1 ] || e2e_fail "TERM with an Esc: exit status $status"
grep -q $'\e' "$E2E_DIR/stderr" && e2e_fail "TERM with an Esc: the Esc reached the terminal"
grep -qF 'the terminal type "bad\x1B[31mred" cannot be used' "$E2E_DIR/stderr" ||
    e2e_fail "TERM with an Esc: $(cat -v "$E2E_DIR/stderr")"
e2e_stop

# No UTF-8: still the screen, in plain characters, and still working.
e2e_start "$VEX8CFG_SIM" 80 25 LANG=C LC_ALL=C
e2e_wait "Number of Rows < 12 >"
e2e_screen | grep -q '[^ -~]' && e2e_fail "non-ASCII characters in the C locale"
[ "$(e2e_row 24 | cut -c1-16)" = " | <Esc> Exit ||" ] || e2e_fail "menu in the C locale: $(e2e_row 24)"
e2e_keys +
e2e_wait "Number of Rows < 13 >"
e2e_quit
echo "PASS"
