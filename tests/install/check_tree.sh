# Sourced by the install tests: check_tree ROOT fails (through the caller's
# fail) unless ROOT holds exactly the three programs in bin, runnable, and
# their manual pages in share/man/man1, vex8cfg-sim's the alias page of
# vex8cfg(1): six files.
check_tree() {
    root=$1
    for p in vex8cfg vex8cfg-sim vex8img; do
        [ -f "$root/bin/$p" ] && [ -x "$root/bin/$p" ] || fail "$root/bin/$p missing or not executable"
        out=$(ASAN_OPTIONS=detect_leaks=0 "$root/bin/$p" --version) || fail "$root/bin/$p --version failed"
        [ "$out" = "$p 1.0.0" ] || fail "$root/bin/$p --version said: $out"
    done
    man=$root/share/man/man1
    grep -q '^\.TH VEX8CFG 1' "$man/vex8cfg.1" || fail "$man/vex8cfg.1 missing or without .TH"
    grep -q '^\.TH VEX8IMG 1' "$man/vex8img.1" || fail "$man/vex8img.1 missing or without .TH"
    [ "$(cat "$man/vex8cfg-sim.1")" = ".so man1/vex8cfg.1" ] || fail "$man/vex8cfg-sim.1 does not lead to vex8cfg(1)"
    count=$(find "$root" -type f | wc -l)
    [ "$count" -eq 6 ] || fail "$count files under $root, expected 6: $(cd "$root" && find . -type f)"
}
