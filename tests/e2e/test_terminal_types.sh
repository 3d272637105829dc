#!/usr/bin/env bash
# The same session drawn right whatever the terminal type says, inside tmux:
# with TERM=xterm-256color (whose repeat tmux honours for ASCII only, and
# which erases in colour) every step shows exactly the cells it shows with
# TERM=tmux-256color; no row is continued onto the next by the terminal's
# wrap (capture-pane -J gives one line a row); a hint hidden in its
# background shows nowhere, not even in plain text or on a terminal without
# colours (vt100).
source "$E2E_LIB"

# What a step shows, once the screen has stopped changing: every cell as
# "ROW COL FG BG", a blank's foreground as "-" (no one sees it).
settled_looks() {
    local before now i
    before=$(e2e_cell_colours looks)
    for ((i = 0; i < 40; i++)); do
        sleep 0.05
        now=$(e2e_cell_colours looks)
        [ "$now" = "$before" ] && break
        before=$now
    done
    printf '%s\n' "$now"
}

# one_line_a_row WHAT: capture-pane -J joins no two rows.
one_line_a_row() {
    local lines
    lines=$(_e2e_tmux capture-pane -p -J -t "$E2E_SESSION" | wc -l)
    [ "$lines" = 25 ] || e2e_fail "$1: capture-pane -J gives $lines lines for 25 rows"
}

# session TYPE: runs the session with TERM=TYPE and keeps what each step
# shows in $E2E_DIR/TYPE.N.
session() {
    local type=$1 n=0
    e2e_start "$VEX8CFG_SIM" 80 25 TERM=$type
    # step TEXT [ROW COLUMN]: once TEXT shows (there), what the step shows.
    step() {
        if [ $# -gt 1 ]; then e2e_wait_at "$2" "$3" "$1"; else e2e_wait "$1"; fi
        n=$((n + 1))
        settled_looks >"$E2E_DIR/$type.$n"
        one_line_a_row "TERM=$type, step $n"
    }
    step "Number of Rows"
    e2e_keys Right Right
    step "< Use + or - to change >" 4 55
    e2e_keys F1
    step "< HELP:"
    e2e_keys Escape
    e2e_wait_gone "< HELP:"
    e2e_keys Down Down Enter
    step "██Esc██"
    e2e_keys Escape
    e2e_wait_gone "██Esc██"
    e2e_keys F7
    step "<< KEY TEST >>"
    e2e_keys F7
    e2e_wait_gone "<< KEY TEST >>"
    e2e_keys Escape
    step "Are you Sure? (Y)"
    e2e_keys y
    [ "$(e2e_wait_exit)" = 0 ] || e2e_fail "TERM=$type: the program did not quit"
    e2e_stop
}

session tmux-256color
session xterm-256color
for f in "$E2E_DIR"/tmux-256color.*; do
    n=${f##*.}
    # Cells that one capture holds and the other does not are blanks at a
    # row's end (tmux keeps no trailing blank erased in colour).
    diff=$(awk 'NR == FNR { a[$1 " " $2] = $0; next }
        { k = $1 " " $2; if (k in a && a[k] != $0) print "xterm: " $0 "  tmux: " a[k]
          else if (!(k in a) && $3 != "-") print "xterm only: " $0; seen[k] = 1 }
        END { for (k in a) if (!(k in seen)) { split(a[k], c, " "); if (c[3] != "-") print "tmux only: " a[k] } }' \
        "$f" "$E2E_DIR/xterm-256color.$n" | sort -n | head -5)
    [ -z "$diff" ] || { echo "$diff" >&2; e2e_fail "step $n: TERM=xterm-256color shows other cells than tmux-256color"; }
done

# A hint is hidden by its background; in plain text only the one of the
# field under the cursor shows, with colours or without.
for type in tmux-256color vt100; do
    e2e_start "$VEX8CFG_SIM" 80 25 TERM=$type
    e2e_wait "Number of Rows"
    e2e_keys Right Right
    e2e_wait_at 4 55 "< Use + or - to change >"
    sleep 0.2
    hints=$(e2e_screen | grep -o "< Use + or - to change >" | wc -l)
    [ "$hints" = 1 ] || e2e_fail "TERM=$type: $hints hints show, not 1"
    e2e_quit
    e2e_stop
done
echo PASS
