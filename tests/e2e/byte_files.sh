# Writing binary files byte by byte, for the configuration files and encoder
# memories of the end-to-end tests.
#   source "$(dirname "${BASH_SOURCE[0]}")/byte_files.sh"

# put FILE OFFSET VALUE...: decimal byte values from OFFSET on.
put() {
    local file=$1 at=$2 v
    shift 2
    for v in "$@"; do
        printf "\\$(printf '%03o' "$v")" | dd of="$file" bs=1 seek="$at" conv=notrunc status=none
        at=$((at + 1))
    done
}

# filled FILE VALUE: 512 bytes of VALUE.
filled() { head -c 512 /dev/zero | tr '\0' "\\$(printf '%03o' "$2")" >"$1"; }
