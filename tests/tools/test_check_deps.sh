#!/bin/sh
# tools/check-deps against stand-ins for the system's commands: it installs
# exactly the missing packages of what is asked (the build; with `test` the
# test tools, clang and the package tools; with `fuzz` clang; with `deb` the
# package tools; with `format` clang-format) as root with apt-get (updating
# first only when apt does not know one), and otherwise names them in one line
# and fails.
# Usage: test_check_deps.sh CHECK_DEPS
set -u
script=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "test_check_deps: $*" >&2; exit 1; }

bin=$tmp/bin
mkdir -p "$bin" "$tmp/include/gtest" "$tmp/include/nlohmann" "$tmp/rt"
stub() { printf '#!/bin/sh\n%s\n' "$2" >"$bin/$1"; chmod +x "$bin/$1"; }
for c in cmake c++ tmux screen lintian dpkg-shlibdeps rsvg-convert strace clang-format; do stub "$c" 'exit 0'; done
stub pkg-config 'exit 0'
stub clang++ "echo $tmp/rt"
stub ls 'for f in "$@"; do [ -e "$f" ] || exit 2; done'
: >"$tmp/rt/libclang_rt.fuzzer-x86_64.a"
stub id 'echo "$FAKE_UID"'
stub apt-cache 'for p in $FAKE_UNKNOWN; do [ "$2" = "$p" ] && [ ! -e "$FAKE_LOG.updated" ] && exit 100; done; exit 0'
stub apt-get 'echo "apt-get $*" >>"$FAKE_LOG"; [ "$1" = update ] && : >"$FAKE_LOG.updated"; exit ${FAKE_APT_STATUS:-0}'
: >"$tmp/include/gtest/gtest.h"
: >"$tmp/include/nlohmann/json.hpp"

# check UID UNKNOWN APT_STATUS EXPECTED_STATUS EXPECTED_LOG [ARG]
check() {
    rm -f "$tmp/log" "$tmp/log.updated"
    : >"$tmp/log"
    env -i PATH="$bin" VEX8_INCLUDE="$tmp/include" FAKE_UID=$1 FAKE_UNKNOWN="$2" FAKE_APT_STATUS=$3 \
        FAKE_LOG="$tmp/log" /bin/sh "$script" ${6:-} >"$tmp/out" 2>"$tmp/err"
    status=$?
    [ "$status" = "$4" ] || fail "uid $1, unknown '$2': status $status, not $4: $(cat "$tmp/err")"
    [ "$(cat "$tmp/log")" = "$5" ] || fail "uid $1, unknown '$2': apt calls: $(cat "$tmp/log")"
    [ -s "$tmp/out" ] && fail "output on stdout: $(cat "$tmp/out")"
    return 0
}

check 0 "" 0 0 "" test                      # nothing missing: nothing run
check 0 "" 0 0 "" fuzz
check 0 "" 0 0 "" deb
check 0 "" 0 0 "" format
rm "$tmp/include/nlohmann" -r
check 0 "" 0 0 "apt-get install -y nlohmann-json3-dev"
check 0 "nlohmann-json3-dev" 0 0 "apt-get update
apt-get install -y nlohmann-json3-dev"
rm "$bin/tmux" "$bin/screen" "$tmp/include/gtest/gtest.h" "$bin/lintian"
check 0 "" 0 0 "apt-get install -y nlohmann-json3-dev libgtest-dev tmux screen lintian" test
rm "$bin/rsvg-convert" "$bin/strace"
check 0 "" 0 0 "apt-get install -y nlohmann-json3-dev libgtest-dev tmux screen lintian librsvg2-bin strace" test
check 0 "" 0 0 "apt-get install -y nlohmann-json3-dev" fuzz   # no test tools for fuzzing
rm "$tmp/rt/libclang_rt.fuzzer-x86_64.a"
check 0 "" 0 0 "apt-get install -y nlohmann-json3-dev libgtest-dev tmux screen lintian librsvg2-bin strace libclang-rt-dev" test
check 0 "" 0 0 "apt-get install -y nlohmann-json3-dev libclang-rt-dev" fuzz
check 0 "" 0 0 "apt-get install -y nlohmann-json3-dev" deb
rm "$bin/dpkg-shlibdeps"
check 0 "" 0 0 "apt-get install -y nlohmann-json3-dev dpkg-dev" deb
rm "$bin/clang++"
check 0 "" 0 0 "apt-get install -y nlohmann-json3-dev libgtest-dev tmux screen lintian librsvg2-bin strace clang dpkg-dev" test
check 0 "" 0 0 "apt-get install -y nlohmann-json3-dev clang" fuzz
rm "$bin/clang-format"
check 0 "" 0 0 "apt-get install -y nlohmann-json3-dev clang-format" format
check 0 "" 0 0 "apt-get install -y nlohmann-json3-dev libgtest-dev tmux screen lintian librsvg2-bin strace clang dpkg-dev" test
check 0 "" 0 0 "apt-get install -y nlohmann-json3-dev"       # the build alone needs none of them
check 1000 "" 0 1 ""                        # not root: the one line, nothing run
[ "$(cat "$tmp/err")" = "vex8cfg: missing packages; install them with: apt-get install nlohmann-json3-dev" ] ||
    fail "not root: $(cat "$tmp/err")"
check 0 "" 100 1 "apt-get install -y nlohmann-json3-dev"
tail -n 1 "$tmp/err" | grep -qx "vex8cfg: missing packages; install them with: apt-get install nlohmann-json3-dev" ||
    fail "failed install: $(cat "$tmp/err")"
check 0 "nlohmann-json3-dev" 100 1 "apt-get update"   # a failed update: no install, the one line
tail -n 1 "$tmp/err" | grep -qx "vex8cfg: missing packages; install them with: apt-get install nlohmann-json3-dev" ||
    fail "failed update: $(cat "$tmp/err")"
rm "$bin/apt-get"
check 0 "" 0 1 ""                           # no apt-get
echo "check-deps: ok"
