#!/bin/sh
# The install puts the three programs, their gzipped manual pages and the
# package's copyright and changelog (check_tree.sh) under the prefix, and under
# DESTDIR when one is given; the installed programs run.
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
[ "$(find "$tmp/stage" -type f | wc -l)" -eq 7 ] || fail "files installed outside the prefix under DESTDIR"
echo "install: ok"
