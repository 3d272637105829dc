# Sourced by the install tests: check_tree TREE fails (through the caller's
# fail) unless TREE holds exactly the three programs in bin, runnable; their
# manual pages in share/man/man1, gzipped without a name or time inside
# (gzip -9n), vex8cfg-sim's a link to vex8cfg(1); and in share/doc/vex8cfg the
# copyright file and the gzipped changelog: seven files and the link.
check_tree() {
    tree=$1
    for p in vex8cfg vex8cfg-sim vex8img; do
        [ -f "$tree/bin/$p" ] && [ -x "$tree/bin/$p" ] || fail "$tree/bin/$p missing or not executable"
        out=$(ASAN_OPTIONS=detect_leaks=0 "$tree/bin/$p" --version) || fail "$tree/bin/$p --version failed"
        [ "$out" = "$p 1.0.0" ] || fail "$tree/bin/$p --version said: $out"
    done
    man=$tree/share/man/man1
    for page in vex8cfg vex8img; do
        gz=$man/$page.1.gz
        [ -f "$gz" ] || fail "$gz missing"
        # The gzip header: magic, deflate, no flags (no name), no time, best compression.
        [ "$(od -An -tu1 -N9 "$gz" | tr -s ' ')" = " 31 139 8 0 0 0 0 0 2" ] ||
            fail "$gz is not gzip -9n: $(od -An -tu1 -N9 "$gz")"
        title=$(echo "$page" | tr a-z A-Z)
        gzip -dc "$gz" | grep -q "^\.TH $title 1" || fail "$gz is not the page $page(1)"
    done
    [ "$(readlink "$man/vex8cfg-sim.1.gz")" = vex8cfg.1.gz ] || fail "$man/vex8cfg-sim.1.gz is no link to vex8cfg(1)"
    doc=$tree/share/doc/vex8cfg
    head -n 1 "$doc/copyright" | grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ||
        fail "$doc/copyright is not in Debian's machine-readable format"
    gzip -t "$doc/changelog.gz" || fail "$doc/changelog.gz missing or not gzip"
    count=$(find "$tree" -type f | wc -l)
    [ "$count" -eq 7 ] || fail "$count files under $tree, expected 7: $(cd "$tree" && find . -type f)"
}
