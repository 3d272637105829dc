# What the scripts that run the built vex8img share: a scratch directory to
# work in (gone at the end), no terminal, and run/fail.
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
