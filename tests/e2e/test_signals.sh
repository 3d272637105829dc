# Killed by a signal, the program gives the terminal back first: settings,
# the user's own screen; then it dies of that same signal.
source "$E2E_LIB"

for sig in TERM HUP INT QUIT SEGV ABRT USR1 XCPU IO RTMIN; do
    e2e_start "$VEX8CFG_SIM"
    e2e_wait "Number of Rows"
    pid=$(e2e_program_pid)
    kill -s "$sig" "$pid"
    status=$(e2e_wait_exit)
    # (A crash under AddressSanitizer ends with its report and status 1.)
    [ "$status" -gt 128 ] || [ "$status" -eq 1 ] || e2e_fail "SIG$sig: exit status $status"
    case $sig in
    TERM | HUP | INT | USR1 | XCPU | IO | RTMIN) [ "$status" = $((128 + $(kill -l "$sig"))) ] || e2e_fail "SIG$sig: exit status $status" ;;
    esac
    [ "$(e2e_alternate_on)" = 0 ] || e2e_fail "SIG$sig: the alternate screen was not left"
    cmp -s "$E2E_DIR/stty.before" "$E2E_DIR/stty.after" || e2e_fail "SIG$sig: terminal settings changed"
    e2e_stop
done

# Stopped from outside, it gives the terminal back for the time of the stop and
# takes it again, repainted, when brought back to the foreground.
E2E_JOB_CONTROL=1 e2e_start "$VEX8CFG_SIM"
e2e_wait "Number of Rows"
e2e_stop_job
[ "$(e2e_alternate_on)" = 0 ] || e2e_fail "SIGTSTP: the alternate screen was not left"
: >"$E2E_DIR/resume"
e2e_wait "Number of Rows"
[ "$(e2e_alternate_on)" = 1 ] || e2e_fail "after fg: the screen was not taken again"
e2e_keys +
e2e_wait "Number of Rows < 13 >"
e2e_quit
cmp -s "$E2E_DIR/stty.before" "$E2E_DIR/stty.after" || e2e_fail "terminal settings changed"
echo "PASS"
