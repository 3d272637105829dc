#!/usr/bin/env bash
# F2 over an existing file never loses it: under a file-size limit the save
# fails with "Error writing file!", the old file stays byte for byte and no
# temporary file is left (SIGXFSZ does not kill the program). A save through a
# symbolic link replaces its target and keeps the link; a ☺ typed into the
# name is U+263A on disk.
source "$E2E_LIB"
export LC_ALL=C.UTF-8
FIXTURES=$(cd "$(dirname "${BASH_SOURCE[0]}")/fixtures" && pwd)
WORK=$E2E_DIR/work
mkdir -p "$WORK"
cp "$FIXTURES/load.cfg" "$WORK/OLD.CFG"

# listing: the work directory's entries, hidden ones included, on one line.
listing() { (cd "$WORK" && ls -A | tr '\n' ' '); }

save_as() {  # NAME: F2, the name, Enter
    e2e_keys F2
    e2e_wait "<< SAVE FILE >>"
    e2e_keys -l "$1"
    e2e_wait "File Name : $1"
    e2e_keys Enter
}

cat >"$E2E_DIR/limited.sh" <<SCRIPT
ulimit -f 0
exec "$VEX8CFG_SIM"
SCRIPT
chmod +x "$E2E_DIR/limited.sh"
e2e_start "$E2E_DIR/limited.sh"
E2E_PROG=$VEX8CFG_SIM
e2e_wait "Number of Rows"
# SIGPIPE (13) and SIGXFSZ (25) are ignored.
ignored=$((16#$(awk '/^SigIgn:/ { print $2 }' "/proc/$(e2e_program_pid)/status")))
(( (ignored >> 12) & 1 )) || e2e_fail "SIGPIPE is not ignored"
(( (ignored >> 24) & 1 )) || e2e_fail "SIGXFSZ is not ignored"

save_as OLD.CFG
e2e_wait "File Exists, Overwrite ? (Y/N) >>"
e2e_keys -l y
e2e_wait "Error writing file!  (press any key)"
cmp -s "$WORK/OLD.CFG" "$FIXTURES/load.cfg" || e2e_fail "the old file changed"
[ "$(listing)" = "OLD.CFG " ] || e2e_fail "left behind: $(listing)"
e2e_keys -l x
e2e_wait_gone "<< SAVE FILE >>"

save_as NEW.CFG
e2e_wait "Error writing file!  (press any key)"
[ "$(listing)" = "OLD.CFG " ] || e2e_fail "left behind: $(listing)"
e2e_keys -l x
e2e_wait_gone "<< SAVE FILE >>"
e2e_quit
e2e_stop

mkdir "$WORK/sub"
cp "$FIXTURES/load.cfg" "$WORK/sub/real.cfg"
chmod 0604 "$WORK/sub/real.cfg"
ln -s sub/real.cfg "$WORK/LINK.CFG"
e2e_start "$VEX8CFG_SIM"
e2e_wait "Number of Rows"
save_as "☺.cfg"
e2e_wait_gone "<< SAVE FILE >>"
[ "$(stat -c %s "$WORK/☺.cfg" 2>/dev/null)" = 512 ] || e2e_fail "no 512-byte ☺.cfg: $(listing)"

save_as LINK.CFG
e2e_wait "File Exists, Overwrite ? (Y/N) >>"
e2e_keys -l y
e2e_wait_gone "<< SAVE FILE >>"
[ "$(readlink "$WORK/LINK.CFG")" = sub/real.cfg ] || e2e_fail "the link is gone"
cmp -s "$WORK/sub/real.cfg" "$WORK/☺.cfg" || e2e_fail "the link's target was not replaced"
[ "$(stat -c %a "$WORK/sub/real.cfg")" = 604 ] || e2e_fail "permission bits changed"
[ "$(cd "$WORK/sub" && ls -A)" = real.cfg ] || e2e_fail "left behind in sub"
e2e_quit
echo PASS
