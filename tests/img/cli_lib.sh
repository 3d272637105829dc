# What the scripts that run the built vex8img share: a scratch directory to
# work in (gone at the end), no terminal, run/fail, and small.json, a small
# configuration's export.
# Sourced with IMG set to the program and DIR_PREFIX naming the directory.
set -u
dir=$(mktemp -d "${TMPDIR:-/tmp}/$DIR_PREFIX.XXXXXX")
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1
export ASAN_OPTIONS=detect_leaks=0
unset TERM

fail() { echo "FAIL: $*" >&2; exit 1; }

# run EXPECTED_STATUS ARGS...: runs with no terminal, output in out and err.
run() {
    local want=$1
    shift
    "$IMG" "$@" </dev/null >out 2>err
    local status=$?
    [ "$status" = "$want" ] || fail "$* exited $status, not $want; stderr: $(cat err)"
}

cat >small.json <<'JSON'
{"format":"vex8cfg","version":1,"rows":3,"columns":4,"typematic":false,
 "column_pins":["A","B","C","D"],"row_pins":["M","N","O"],
 "cells":[{"column":1,"row":1,"key":"F1","modifiers":["Ctrl","Alt"]},
          {"column":3,"row":2,"key":31,"modifiers":["Shift"]}],
 "other_bytes":{"510":79,"511":75}}
JSON
