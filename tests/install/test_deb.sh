#!/bin/sh
# The Debian package that `make deb` makes: built with CPack from a build
# directory, unpacked into a scratch root, it holds the three programs and
# their manual pages under /usr and nothing else, declares what they need at
# run time, and the unpacked programs run.
# Usage: test_deb.sh BUILD_DIR [CPACK]
set -eu
build=$1
cpack=${2:-cpack}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() { echo "test_deb: $*" >&2; exit 1; }
. "$(dirname "$0")/check_tree.sh"

command -v dpkg-deb >/dev/null 2>&1 || fail "dpkg-deb is needed (package dpkg)"
"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/out" >"$tmp/log" 2>&1 || fail "cpack: $(cat "$tmp/log")"
set -- "$tmp"/out/vex8cfg_*.deb
[ -f "$1" ] || fail "no package made: $(ls "$tmp/out")"
deb=$1

[ "$(dpkg-deb -f "$deb" Package)" = vex8cfg ] || fail "package name: $(dpkg-deb -f "$deb" Package)"
depends=$(dpkg-deb -f "$deb" Depends)
for need in libc6 libncursesw6; do
    echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -qx "$need" || fail "Depends lacks $need: $depends"
done

root=$tmp/root
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x failed"
check_tree "$root/usr"
count=$(find "$root" -type f | wc -l)
[ "$count" -eq 6 ] || fail "files in the package outside /usr: $(cd "$root" && find . -type f)"
echo "deb: ok"
