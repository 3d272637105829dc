#!/bin/sh
# The Debian package that `make deb` makes: built with CPack from a build
# directory, it declares a Maintainer, a Section, a long Description and
# versioned Depends (from dpkg-shlibdeps); it holds the three programs (none
# set-user-ID), their gzipped manual pages, the copyright file in Debian's
# machine-readable format and a changelog of the package's version under /usr
# and nothing else; lintian finds no error and no warning in it; unpacked into
# a scratch root, the programs run and man finds the pages.
# Usage: test_deb.sh BUILD_DIR [CPACK]
set -eu
build=$1
cpack=${2:-cpack}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() { echo "test_deb: $*" >&2; exit 1; }
. "$(dirname "$0")/check_tree.sh"

command -v dpkg-deb >/dev/null 2>&1 || fail "dpkg-deb is needed (package dpkg)"
command -v dpkg-shlibdeps >/dev/null 2>&1 || fail "dpkg-shlibdeps is needed (package dpkg-dev)"
"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/out" >"$tmp/log" 2>&1 || fail "cpack: $(cat "$tmp/log")"
set -- "$tmp"/out/vex8cfg_*.deb
[ -f "$1" ] || fail "no package made: $(ls "$tmp/out")"
deb=$1
field() { dpkg-deb -f "$deb" "$1"; }

[ "$(field Package)" = vex8cfg ] || fail "package name: $(field Package)"
[ "$(field Section)" = utils ] || fail "section: $(field Section)"
field Maintainer | grep -qE '^[^<>]+ <[^@<> ]+@[^@<> ]+\.[a-z]+>$' || fail "maintainer: $(field Maintainer)"
[ "$(field Description | wc -l)" -ge 4 ] || fail "no long description: $(field Description)"
field Description | tail -n +2 | grep -qvE '^ ' && fail "a description line without its leading blank"
# The versions that the programs' symbols need, as dpkg-shlibdeps finds them.
depends=$(field Depends)
for need in libc6 libstdc++6; do
    echo "$depends" | tr ',' '\n' | sed 's/^ *//' | grep -qx "$need (>= [0-9][^)]*)" ||
        fail "Depends lacks a versioned $need: $depends"
done

dpkg-deb -c "$deb" >"$tmp/contents"
grep -q '^-rwxr-xr-x root/root .* \./usr/bin/vex8cfg$' "$tmp/contents" ||
    fail "vex8cfg not installed rwxr-xr-x root: $(grep bin/vex8cfg "$tmp/contents")"
grep '^-' "$tmp/contents" | cut -c1-10 | grep -q '[sS]' && fail "a set-user-ID or set-group-ID file in the package"

root=$tmp/root
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x failed"
check_tree "$root/usr"
count=$(find "$root" -type f | wc -l)
[ "$count" -eq 7 ] || fail "files in the package outside /usr: $(cd "$root" && find . -type f)"
doc=$root/usr/share/doc/vex8cfg
grep -qx "Copyright: 2026 the vex8cfg authors" "$doc/copyright" || fail "copyright: no holder"
grep -qx "License: Expat" "$doc/copyright" || fail "copyright: no MIT (Expat) licence"
gzip -dc "$doc/changelog.gz" >"$tmp/changelog"
[ "$(dpkg-parsechangelog -l "$tmp/changelog" -S Version)" = "$(field Version)" ] ||
    fail "the changelog's version is not the package's: $(dpkg-parsechangelog -l "$tmp/changelog" -S Version)"
if command -v man >/dev/null 2>&1; then
    for page in vex8cfg vex8cfg-sim vex8img; do
        MANPATH=$root/usr/share/man man -P cat "$page" 2>/dev/null | grep -q "^NAME" ||
            fail "man $page does not show the page"
    done
fi

# Debian's own checker: no error, no warning.
if command -v lintian >/dev/null 2>&1; then
    lintian --fail-on error,warning "$deb" >"$tmp/lintian" 2>&1 || fail "lintian: $(cat "$tmp/lintian")"
    grep -E '^[EW]: ' "$tmp/lintian" && fail "lintian: $(cat "$tmp/lintian")"
else
    echo "deb: lintian is not installed, not run"
fi
echo "deb: ok"
