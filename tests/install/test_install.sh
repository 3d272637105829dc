#!/bin/sh
# The install puts the three programs and their manual pages (vex8cfg-sim's
# the alias page of vex8cfg(1)) under the prefix, and under DESTDIR when one is given; the
# installed programs run.
# Usage: test_install.sh BUILD_DIR [CMAKE]
set -eu
build=$1
cmake=${2:-cmake}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() { echo "test_install: $*" >&2; exit 1; }

check_tree() {
    root=$1
    for p in vex8cfg vex8cfg-sim vex8img; do
        [ -f "$root/bin/$p" ] && [ -x "$root/bin/$p" ] || fail "$root/bin/$p missing or not executable"
        out=$("$root/bin/$p" --version) || fail "$root/bin/$p --version failed"
        case $out in "$p "*) ;; *) fail "$root/bin/$p --version said: $out" ;; esac
    done
    man=$root/share/man/man1/vex8cfg.1
    [ -f "$man" ] || fail "$man missing"
    grep -q '^\.TH ' "$man" || fail "$man has no .TH header"
    alias=$root/share/man/man1/vex8cfg-sim.1
    [ "$(cat "$alias")" = ".so man1/vex8cfg.1" ] || fail "$alias does not lead to vex8cfg(1)"
    grep -q '^\.TH VEX8IMG 1' "$root/share/man/man1/vex8img.1" || fail "vex8img.1 missing or without .TH"
    # Nothing but these six files.
    count=$(find "$root" -type f | wc -l)
    [ "$count" -eq 6 ] || fail "$count files installed under $root, expected 6"
}

"$cmake" --install "$build" --prefix "$tmp/prefix" >/dev/null
check_tree "$tmp/prefix"

DESTDIR="$tmp/stage" "$cmake" --install "$build" --prefix /opt/vex8 >/dev/null
check_tree "$tmp/stage/opt/vex8"
[ "$(find "$tmp/stage" -type f | wc -l)" -eq 6 ] || fail "files installed outside the prefix under DESTDIR"
echo "install: ok"
