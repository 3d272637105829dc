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

. "$(dirname "$0")/check_tree.sh"

"$cmake" --install "$build" --prefix "$tmp/prefix" >/dev/null
check_tree "$tmp/prefix"

DESTDIR="$tmp/stage" "$cmake" --install "$build" --prefix /opt/vex8 >/dev/null
check_tree "$tmp/stage/opt/vex8"
[ "$(find "$tmp/stage" -type f | wc -l)" -eq 6 ] || fail "files installed outside the prefix under DESTDIR"
echo "install: ok"
