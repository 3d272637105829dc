#!/usr/bin/env bash
# F2 over an existing file never loses it: under a file-size limit or on a
# full disk the save fails with "Error writing file!", the old file stays byte
# for byte (a hard-linked one, written in place, too) and no temporary file is
# left (SIGXFSZ does not kill the program). A save over a hard-linked file
# shows under every name; one through a symbolic link replaces its target and
# keeps the link; a ☺ typed into the name is U+263A on disk.

# The full disk is a small file system of the test's own, mounted in a mount
# namespace of its own that goes with it (where mounting is allowed).
if [ -z "${E2E_MOUNTS:-}" ] && [ "$(id -u)" = 0 ] && unshare -m true 2>/dev/null; then
    E2E_MOUNTS=1 exec unshare -m --propagation private bash "$0" "$@"
fi
source "$E2E_LIB"
export LC_ALL=C.UTF-8
FIXTURES=$(cd "$(dirname "${BASH_SOURCE[0]}")/fixtures" && pwd)
WORK=$E2E_DIR/work
mkdir -p "$WORK"
trap 'umount "$WORK/full" 2>/dev/null; _e2e_cleanup' EXIT
cp "$FIXTURES/load.cfg" "$WORK/OLD.CFG"
cp "$FIXTURES/load.cfg" "$WORK/LINKED.CFG"
ln "$WORK/LINKED.CFG" "$WORK/LINKED2.CFG"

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

for name in OLD.CFG LINKED.CFG; do
    save_as $name
    e2e_wait "File Exists, Overwrite ? (Y/N) >>"
    e2e_keys -l y
    e2e_wait "Error writing file!  (press any key)"
    for file in OLD.CFG LINKED.CFG LINKED2.CFG; do
        cmp -s "$WORK/$file" "$FIXTURES/load.cfg" || e2e_fail "$name: $file changed"
    done
    [ "$(listing)" = "LINKED.CFG LINKED2.CFG OLD.CFG " ] || e2e_fail "left behind: $(listing)"
    e2e_keys -l x
    e2e_wait_gone "<< SAVE FILE >>"
done

save_as NEW.CFG
e2e_wait "Error writing file!  (press any key)"
[ "$(listing)" = "LINKED.CFG LINKED2.CFG OLD.CFG " ] || e2e_fail "left behind: $(listing)"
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

save_as LINKED.CFG
e2e_wait "File Exists, Overwrite ? (Y/N) >>"
e2e_keys -l y
e2e_wait_gone "<< SAVE FILE >>"
cmp -s "$WORK/LINKED2.CFG" "$WORK/☺.cfg" || e2e_fail "the other name of a hard-linked file was left as it was"
[ "$(stat -c %h "$WORK/LINKED.CFG")" = 2 ] || e2e_fail "the hard link was broken"

if [ -n "${E2E_MOUNTS:-}" ] && mkdir "$WORK/full" && mount -t tmpfs -o size=64k tmpfs "$WORK/full"; then
    cp "$FIXTURES/load.cfg" "$WORK/full/OLD.CFG"
    dd if=/dev/zero of="$WORK/full/filler" bs=4096 status=none 2>/dev/null
    save_as full/OLD.CFG
    e2e_wait "File Exists, Overwrite ? (Y/N) >>"
    e2e_keys -l y
    e2e_wait "Error writing file!  (press any key)"
    cmp -s "$WORK/full/OLD.CFG" "$FIXTURES/load.cfg" || e2e_fail "a full disk: the old file changed"
    [ "$(cd "$WORK/full" && ls -A | tr '\n' ' ')" = "OLD.CFG filler " ] || e2e_fail "a full disk: left behind"
    e2e_keys -l x
    e2e_wait_gone "<< SAVE FILE >>"
fi
e2e_quit
echo PASS
