# Shared helpers for the end-to-end tests: run a built program in a private tmux
# server, type into it and read its screen.
#   source "$E2E_LIB"; e2e_start "$VEX8CFG_SIM"; e2e_wait "Number of Rows"; ...
# Every test gets its own socket and scratch directory, both removed at exit.
set -u

E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/vex8-e2e.XXXXXX")
E2E_SOCK="vex8-e2e-$$-$RANDOM"
E2E_SESSION=t

_e2e_tmux() { tmux -L "$E2E_SOCK" -f /dev/null "$@"; }

_e2e_cleanup() {
    _e2e_tmux kill-server >/dev/null 2>&1
    rm -rf "$E2E_DIR"
}
trap _e2e_cleanup EXIT

e2e_fail() {
    echo "FAIL: $*" >&2
    echo "--- screen ---" >&2
    e2e_screen >&2 2>/dev/null
    exit 1
}

# e2e_start PROGRAM [COLS ROWS [ENV=VALUE...]]: starts PROGRAM in a COLS x ROWS
# terminal (default 80 x 25) with LANG=C.UTF-8 and TERM=tmux-256color. Its exit
# status goes to $E2E_DIR/status and the terminal settings before and after it
# to $E2E_DIR/stty.before and stty.after. Runs in $E2E_DIR/work. With
# E2E_JOB_CONTROL=1 the program runs as a job of a job-control shell.
e2e_start() {
    local prog=$1 cols=${2:-80} rows=${3:-25}
    E2E_PROG=$prog
    shift $(( $# < 3 ? $# : 3 ))
    mkdir -p "$E2E_DIR/work"
    cat >"$E2E_DIR/run.sh" <<SCRIPT
cd "$E2E_DIR/work"
stty -g >"$E2E_DIR/stty.before"
export LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=tmux-256color $*
export ASAN_OPTIONS=detect_leaks=0
${E2E_JOB_CONTROL:+set -m}
"$prog" 2>"$E2E_DIR/stderr"
st=\$?
# With E2E_JOB_CONTROL set the program runs as a shell job: when it stops, the
# shell marks it with the file "stopped" and brings it back to the foreground
# (fg) once the test creates the file "resume".
while [ -n "${E2E_JOB_CONTROL:-}" ] && [ \$st = 148 ]; do
    : >"$E2E_DIR/stopped"
    while [ ! -e "$E2E_DIR/resume" ]; do sleep 0.05; done
    rm -f "$E2E_DIR/resume" "$E2E_DIR/stopped"
    fg >/dev/null
    st=\$?
done
echo \$st >"$E2E_DIR/status"
stty -g >"$E2E_DIR/stty.after"
SCRIPT
    _e2e_tmux new-session -d -s "$E2E_SESSION" -x "$cols" -y "$rows" \
        "bash $E2E_DIR/run.sh; sleep 600" || e2e_fail "tmux did not start"
    _e2e_tmux set-option -t "$E2E_SESSION" status off >/dev/null
    _e2e_tmux resize-window -t "$E2E_SESSION" -x "$cols" -y "$rows" >/dev/null 2>&1
}

# e2e_keys ARGS...: tmux send-keys arguments (key names such as Up, F2, Escape,
# Enter, or literal text with -l).
e2e_keys() { _e2e_tmux send-keys -t "$E2E_SESSION" "$@"; }

# e2e_screen: the visible screen as text.
e2e_screen() { _e2e_tmux capture-pane -p -t "$E2E_SESSION"; }

# e2e_row N: line N (1-based) of the screen.
e2e_row() { e2e_screen | sed -n "${1}p"; }

# e2e_text_at ROW COLUMN LENGTH: the characters of the screen there.
e2e_text_at() {
    local LC_ALL=C.UTF-8 line
    line=$(e2e_row "$1")
    printf '%s\n' "${line:$(($2 - 1)):$3}"
}

# e2e_expect_at ROW COLUMN TEXT: the screen holds TEXT from column COLUMN of
# row ROW; otherwise the test fails.
e2e_expect_at() {
    local LC_ALL=C.UTF-8 got
    got=$(e2e_text_at "$1" "$2" "${#3}")
    [ "$got" = "$3" ] || e2e_fail "row $1, column $2: expected '$3', got '$got'"
}

# e2e_expect_load_cfg: the main screen shows fixtures/load.cfg: 3 rows on pins
# C Q J, 4 columns on X A M B, typematic on, Q in column 2 of row 1.
e2e_expect_load_cfg() {
    e2e_expect_at 3 18 "<  3 >"
    e2e_expect_at 3 45 "<  4 >"
    e2e_expect_at 3 66 "< Enabled  >"
    e2e_expect_at 7 15 "Pin  X"
    e2e_expect_at 7 24 "Pin  A"
    e2e_expect_at 7 33 "Pin  M"
    e2e_expect_at 7 42 "Pin  B"
    e2e_expect_at 10 5 "Pin  C"
    e2e_expect_at 13 5 "Pin  Q"
    e2e_expect_at 16 5 "Pin  J"
    e2e_expect_at 10 22 "║   Q    ║"
}

# e2e_wait_at ROW COLUMN TEXT: waits until the screen holds TEXT there.
e2e_wait_at() {
    local LC_ALL=C.UTF-8 i
    for ((i = 0; i < 200; i++)); do
        [ "$(e2e_text_at "$1" "$2" "${#3}")" = "$3" ] && return 0
        sleep 0.05
    done
    e2e_fail "timed out waiting for '$3' at row $1, column $2"
}

# e2e_wait TEXT [SECONDS]: waits until the screen contains TEXT (fixed string).
e2e_wait() {
    local text=$1 limit=${2:-10} i
    for ((i = 0; i < limit * 20; i++)); do
        e2e_screen | grep -qF -- "$text" && return 0
        sleep 0.05
    done
    e2e_fail "timed out waiting for: $text"
}

# e2e_wait_gone TEXT [SECONDS]: waits until the screen no longer contains TEXT.
e2e_wait_gone() {
    local text=$1 limit=${2:-10} i
    for ((i = 0; i < limit * 20; i++)); do
        e2e_screen | grep -qF -- "$text" || return 0
        sleep 0.05
    done
    e2e_fail "timed out waiting for this to go: $text"
}

# e2e_wait_exit [SECONDS]: waits for the program to end and prints its status.
e2e_wait_exit() {
    local limit=${1:-10} i
    for ((i = 0; i < limit * 20; i++)); do
        if [ -s "$E2E_DIR/status" ] && [ -s "$E2E_DIR/stty.after" ]; then
            cat "$E2E_DIR/status"
            return 0
        fi
        sleep 0.05
    done
    e2e_fail "the program did not exit"
}

# e2e_resize COLS ROWS
e2e_resize() { _e2e_tmux resize-window -t "$E2E_SESSION" -x "$1" -y "$2"; }

# e2e_alternate_on: 1 while the program has the alternate screen.
e2e_alternate_on() { _e2e_tmux display-message -p -t "$E2E_SESSION" '#{alternate_on}'; }

# e2e_cell_colours: every cell of the screen as "ROW COL FG BG" (1-based), the
# colours in SGR terms: "38;5;N" for a 256-colour entry, "38;2;R;G;B" exact,
# "3N"/"9N" for an ANSI colour (4N/10N for backgrounds), "default" where the
# program left the terminal's default. capture-pane -e sends only changes,
# carried over from line to line, so the screen is read from the top. With
# the argument "looks", a blank shows "-" for its foreground, which no one
# can see.
e2e_cell_colours() {
    local line fg=default bg=default col p r=0 i rgb
    local -a ps
    local LC_ALL=C.UTF-8
    while IFS= read -r line; do
        r=$((r + 1))
        col=0
        while [ -n "$line" ]; do
            if [[ $line =~ ^$'\e'\[([0-9\;]*)m ]]; then
                line=${line:${#BASH_REMATCH[0]}}
                IFS=';' read -r -a ps <<<"${BASH_REMATCH[1]}"
                [ ${#ps[@]} -eq 0 ] && ps=(0)
                i=0
                while [ $i -lt ${#ps[@]} ]; do
                    p=${ps[$i]:-0}
                    case $p in
                    0) fg=default bg=default ;;
                    38 | 48)
                        if [ "${ps[$((i + 1))]:-}" = 5 ]; then
                            [ "$p" = 38 ] && fg="38;5;${ps[$((i + 2))]}" || bg="48;5;${ps[$((i + 2))]}"
                            i=$((i + 2))
                        else
                            rgb="${ps[$((i + 2))]};${ps[$((i + 3))]};${ps[$((i + 4))]}"
                            [ "$p" = 38 ] && fg="38;2;$rgb" || bg="48;2;$rgb"
                            i=$((i + 4))
                        fi ;;
                    39) fg=default ;;
                    49) bg=default ;;
                    3[0-7] | 9[0-7]) fg=$p ;;
                    4[0-7] | 10[0-7]) bg=$p ;;
                    esac
                    i=$((i + 1))
                done
            elif [[ $line =~ ^($'\e'[^\[]?|[$'\x0e'$'\x0f']) ]]; then
                line=${line:${#BASH_REMATCH[0]}}  # charset switches: no cell of their own
            else
                col=$((col + 1))
                if [ "${1:-}" = looks ] && [ "${line:0:1}" = " " ]; then
                    echo "$r $col - $bg"
                else
                    echo "$r $col $fg $bg"
                fi
                line=${line:1}
            fi
        done
    done < <(_e2e_tmux capture-pane -p -e -N -t "$E2E_SESSION")
}

# e2e_colours COL ROW: "FG BG" of one cell, as e2e_cell_colours gives them.
e2e_colours() {
    e2e_cell_colours | awk -v c="$1" -v r="$2" '$1 == r && $2 == c { print $3, $4; found = 1; exit }
        END { if (!found) print "default default" }'
}

# e2e_stop: ends the program's session, so that e2e_start can run another.
e2e_stop() {
    _e2e_tmux kill-server >/dev/null 2>&1
    rm -f "$E2E_DIR/status" "$E2E_DIR/stty.before" "$E2E_DIR/stty.after" "$E2E_DIR/stderr"
}

# e2e_program_pid: the process id of the program that e2e_start started.
e2e_program_pid() {
    local exe want pids pid next i
    want=$(readlink -f "$E2E_PROG")
    for ((i = 0; i < 100; i++)); do
        pids=$(_e2e_tmux display-message -p -t "$E2E_SESSION" '#{pane_pid}')
        while [ -n "$pids" ]; do
            next=""
            for pid in $pids; do
                exe=$(readlink -f "/proc/$pid/exe" 2>/dev/null)
                if [ "$exe" = "$want" ]; then
                    echo "$pid"
                    return 0
                fi
                next="$next $(cat /proc/$pid/task/*/children 2>/dev/null)"
            done
            pids=$(echo $next)
        done
        sleep 0.05
    done
    e2e_fail "the program's process was not found"
}

# e2e_stop_job: stops the program that E2E_JOB_CONTROL=1 e2e_start started
# (SIGTSTP from outside) and waits until its shell has seen it stop; creating
# $E2E_DIR/resume then brings it back to the foreground.
e2e_stop_job() {
    local i
    kill -s TSTP "$(e2e_program_pid)"
    for ((i = 0; i < 200; i++)); do
        [ -e "$E2E_DIR/stopped" ] && return 0
        sleep 0.05
    done
    e2e_fail "SIGTSTP did not stop the program"
}

# e2e_quit [ANSWER]: Esc, the quit box (either text: with or without unsaved
# changes), ANSWER (default y; Enter also quits); fails unless the program then
# exits with status 0.
e2e_quit() {
    local answer=${1:-y} status
    e2e_keys Escape
    # Either quit question, and not another box's "? (Y/N)".
    local i
    for ((i = 0; i < 200; i++)); do
        e2e_screen | grep -qE "(QUIT - Are you Sure|Quit WITHOUT SAVING)\? \(Y\)( |$)" && break
        sleep 0.05
    done
    [ "$i" -lt 200 ] || e2e_fail "timed out waiting for the quit question"
    if [ "$answer" = Enter ]; then e2e_keys Enter; else e2e_keys -l "$answer"; fi
    status=$(e2e_wait_exit)
    [ "$status" = 0 ] || e2e_fail "exit status $status"
}
