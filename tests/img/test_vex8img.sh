#!/usr/bin/env bash
# The built vex8img on files: exit statuses, what goes to standard output and
# what to standard error, refusals that leave files alone, no terminal needed.
# Usage: test_vex8img.sh VEX8IMG
set -u
img=$1
IMG=$img DIR_PREFIX=vex8img-cli
# shellcheck source=tests/img/cli_lib.sh
. "$(dirname "$0")/cli_lib.sh"

run 0 import small.json -o small.cfg
[ -s out ] || [ -s err ] && fail "import printed: $(cat out err)"
[ "$(wc -c <small.cfg)" = 512 ] || fail "small.cfg is not 512 bytes"

# Help, version and usage.
run 0 --version
[ "$(cat out)" = "vex8img 1.0.0" ] || fail "--version: $(cat out)"
for c in "" show check diff export import keys probe; do
    # shellcheck disable=SC2086
    run 0 $c --help
    grep -q "^Usage: vex8img" out || fail "$c --help: no usage on stdout"
    [ -s err ] && fail "$c --help wrote to stderr"
done
for args in "" "frobnicate x" "show" "check" "show small.cfg --format xml" "diff small.cfg" \
    "import small.json" "export small.cfg --force" "check small.cfg -x" "show small.cfg --bytes" \
    "keys small.cfg" "show small.cfg small.cfg --format svg" "show small.cfg small.cfg --format json" \
    "probe" "probe x.cfg" "probe -o x.cfg --format json"; do
    # shellcheck disable=SC2086
    run 2 $args
    [ -s out ] && fail "'$args': output on stdout"
    grep -q "Usage: vex8img" err || fail "'$args': no usage on stderr"
done

# probe: a configuration that checks, every cell with a key; an existing file
# only with --force; a shape that cannot be: why, and nothing written.
run 0 probe -o probe.cfg
[ -s out ] || [ -s err ] && fail "probe printed: $(cat out err)"
run 0 check probe.cfg
[ "$(cat out)" = "probe.cfg: ok" ] || fail "probe then check: $(cat out)"
run 0 show probe.cfg
grep -q "^12 rows, 12 columns, typematic off" out || fail "probe's shape: $(head -1 out)"
grep -q "not used\|unused" out && fail "probe left a cell empty"
run 1 probe -o probe.cfg
[ "$(cat err)" = "vex8img: probe.cfg: already exists; --force replaces it" ] || fail "probe over a file: $(cat err)"
run 0 probe --columns 4 --row-pins MNO -o probe.cfg --force
run 0 show probe.cfg
[ "$(sed -n 3p out)" = "    1 A  2 B  3 C  4 D" ] || fail "probe --columns 4 --row-pins MNO: $(cat out)"
run 2 probe --rows 13 -o big.cfg
[ "$(cat err)" = "vex8img: 12 columns and 13 rows are more than the header's 24 pins" ] || fail "probe --rows 13: $(cat err)"
[ -e big.cfg ] && fail "a probe that cannot be was written"

# show: the chart on stdout; a file the editor would not load: a reason on stderr.
run 0 show small.cfg
[ "$(sed -n 4p out)" = "1 M Ctrl+Alt+F1" ] || fail "show: $(cat out)"
run 0 show small.cfg --format json
grep -q '{"column":3,"row":2,"key":"A","modifiers":\["Shift"\]}' out || fail "show --format json: $(cat out)"
run 0 show small.cfg --format list
[ "$(cat out)" = "3 rows, 4 columns, typematic off
column 1 (pin A), row 1 (pin M): Ctrl+Alt+F1
column 3 (pin C), row 2 (pin N): Shift+A" ] || fail "show --format list: $(cat out)"
head -c 511 small.cfg >short.cfg
run 1 show short.cfg
[ "$(cat err)" = "vex8img: short.cfg: 511 bytes long, not 512" ] || fail "show short.cfg: $(cat err)"

# check: one line per problem on stdout, status 1; "ok" and 0 for a good file.
run 0 check small.cfg
[ "$(cat out)" = "small.cfg: ok" ] || fail "check: $(cat out)"
patch_byte() { # FILE OFFSET VALUE > copy
    cp "$1" "$4"
    printf "$(printf '\\%03o' "$3")" | dd of="$4" bs=1 seek="$2" conv=notrunc status=none
}
patch_byte small.cfg 509 0 cols0.cfg
patch_byte small.cfg 482 1 twocols.cfg
patch_byte small.cfg 484 0 offpin.cfg
truncate -s 3G huge.cfg  # sparse: no room taken
while IFS='|' read -r file message; do
    run 1 check "$file"
    [ "$(cat out)" = "$file: $message" ] || fail "check $file: $(cat out)"
    [ -s err ] && fail "check $file wrote to stderr: $(cat err)"
done <<'CASES'
short.cfg|511 bytes long, not 512
cols0.cfg|0 columns, out of limits (1 to 23)
twocols.cfg|column 1 and column 3 are on the same pin, A
offpin.cfg|row 1 is on pin byte 0, off the header (A to X)
huge.cfg|3221225472 bytes long, not 512
CASES
rm huge.cfg
run 1 check missing.cfg
[ -s out ] && fail "check missing.cfg: output on stdout"
grep -q "missing.cfg" err || fail "check missing.cfg: $(cat err)"

# diff: 0 alike, 1 different, 2 when a file cannot be compared.
patch_byte small.cfg 300 9 unused.cfg
run 0 diff small.cfg unused.cfg
[ -s out ] && fail "diff of bytes outside the configuration: $(cat out)"
run 1 diff small.cfg unused.cfg --bytes
[ "$(cat out)" = "byte 300: 0x00 -> 0x09" ] || fail "diff --bytes: $(cat out)"
sed 's/"typematic":false/"typematic":true/; s/"Ctrl","Alt"/"Ctrl","Shift"/' small.json >edited.json
run 0 import edited.json -o edited.cfg
run 1 diff small.cfg edited.cfg
[ "$(cat out)" = "typematic: off -> on
column 1 (pin A), row 1 (pin M): Ctrl+Alt+F1 -> Ctrl+Shift+F1" ] || fail "diff: $(cat out)"
run 2 diff small.cfg short.cfg

# export and import: byte for byte through a file; refusals write nothing.
run 0 export unused.cfg -o unused.json
run 0 import unused.json -o back.cfg
cmp -s back.cfg unused.cfg || fail "export then import changed the file"
cp small.cfg keep.cfg
run 1 import unused.json -o keep.cfg
[ "$(cat err)" = "vex8img: keep.cfg: already exists; --force replaces it" ] || fail "import over a file: $(cat err)"
cmp -s keep.cfg small.cfg || fail "import changed an existing file without --force"
run 1 export small.cfg -o keep.cfg
cmp -s keep.cfg small.cfg || fail "export changed an existing file without --force"
run 0 import unused.json -o keep.cfg --force
cmp -s keep.cfg unused.cfg || fail "import --force did not replace the file"
sed 's/"F1"/"F13"/; s/"rows":3/"rows":30/' small.json >bad.json
run 1 import bad.json -o new.cfg
[ -e new.cfg ] && fail "import of bad JSON wrote a file"
[ "$(cat err)" = "vex8img: bad.json: rows: 30 is out of limits (1 to 23)
vex8img: bad.json: column 1, row 1 (line 3): key: unknown key name \"F13\": did you mean F1, F3 or F10?" ] ||
    fail "import of bad JSON: $(cat err)"
[ "$(find . -name '.?*' | wc -l)" = 0 ] || fail "temporary files left: $(ls -A)"

# import's messages name a cell by its column and row and the line it is on,
# offer the nearest key names, and take modifiers in any case; each case is a
# sed edit of small.json and the whole of standard error, its lines parted by
# \n (empty: it imports as small.json does).
while IFS='|' read -r edit message; do
    sed "$edit" small.json >case.json
    rm -f case.cfg
    if [ -z "$message" ]; then
        run 0 import case.json -o case.cfg
        cmp -s case.cfg small.cfg || fail "import after '$edit' made another file"
        continue
    fi
    run 1 import case.json -o case.cfg
    want=$(printf '%b\n' "$message" | sed 's/^/vex8img: case.json: /')
    [ "$(cat err)" = "$want" ] || fail "import after '$edit': $(cat err)"
    [ -e case.cfg ] && fail "import after '$edit' wrote a file"
done <<'CASES'
s/"Ctrl","Alt"/"ctrl","ALT"/|
s/"F1"/"Lfet Alt"/|column 1, row 1 (line 3): key: unknown key name "Lfet Alt": did you mean Left Alt?
s/"F1"/"Keypad Enterr"/|column 1, row 1 (line 3): key: unknown key name "Keypad Enterr": did you mean Keypad Enter?
s/"F1"/"Frobnicate"/|column 1, row 1 (line 3): key: unknown key name "Frobnicate"
s/"column":1/"column":9/|column 9, row 1 (line 3): outside the matrix of 4 columns and 3 rows
s/"column":3,"row":2/"column":1,"row":1/|column 1, row 1 (line 4): given more than once, first on line 3
s/\["Shift"\]/["Shift","Win"]/|column 3, row 2 (line 4): modifiers[1]: "Win" is not Ctrl, Alt or Shift
s/"column":1,/"column":0,/|cells[0] (line 3): column: 0 is out of limits (1 to 23)
s/"key":"F1",/"key":"F1","note":"a],[{b",/|column 1, row 1 (line 3): note: unknown field
s/"key":"F1",/"key":"F1","x":"],[{\\"",/; s/"key":31/"key":"Lfet Alt"/|column 1, row 1 (line 3): x: unknown field\ncolumn 3, row 2 (line 4): key: unknown key name "Lfet Alt": did you mean Left Alt?
CASES
# Blanks and line breaks between the cells move their lines, nothing else.
sed 's/^ "cells":\[/ "cells":[\n\n/; s/},$/},\n/' small.json >case.json
sed -i 's/"key":31/"key":"Lfet Alt"/' case.json
run 1 import case.json -o case.cfg
[ "$(cat err)" = "vex8img: case.json: column 3, row 2 (line 7): key: unknown key name \"Lfet Alt\": did you mean Left Alt?" ] ||
    fail "import of spread out cells: $(cat err)"
# The configuration file given for its JSON text.
run 1 import small.cfg -o case.cfg
[ "$(cat err)" = "vex8img: small.cfg: a configuration file, not JSON: try vex8img export" ] ||
    fail "import of a configuration file: $(cat err)"
"$img" import - -o stdin.cfg <small.json || fail "import from standard input"
cmp -s stdin.cfg small.cfg || fail "import from standard input made another file"


# A write that fails is a failure: a full disk under standard output, a file-size
# limit under -o (reported, never a kill half way; the old file stays and no
# temporary file is left behind).
for args in "export small.cfg" "show small.cfg" "check small.cfg" "--help"; do
    # shellcheck disable=SC2086
    "$img" $args >/dev/full 2>err
    status=$?
    [ "$status" = 1 ] || fail "$args onto a full disk exited $status"
    [ "$(cat err)" = "vex8img: standard output: No space left on device" ] || fail "$args onto a full disk: $(cat err)"
done
"$img" diff small.cfg edited.cfg >/dev/full 2>err
[ $? = 2 ] || fail "diff onto a full disk did not exit 2 (trouble, not a difference)"
cp small.cfg limited.cfg
cp small.cfg linked.cfg
ln linked.cfg linked2.cfg  # written in place: every name shows the file
# (the messages through a pipe: under the limit no file can take them)
for out in limited.cfg linked.cfg; do
    said=$( (ulimit -f 0; "$img" import unused.json -o $out --force) 2>&1)
    status=$?
    [ "$status" = 1 ] || fail "import under a file-size limit exited $status"
    [ "$said" = "vex8img: $out: cannot be written: File too large" ] || fail "import under a file-size limit: $said"
done
cmp -s limited.cfg small.cfg || fail "import under a file-size limit changed the old file"
cmp -s linked.cfg small.cfg && cmp -s linked2.cfg small.cfg || fail "import in place under a limit changed the file"
run 0 import unused.json -o linked.cfg --force
cmp -s linked2.cfg unused.cfg || fail "import over a hard-linked file left the other name as it was"
(ulimit -f 0; "$img" export small.cfg -o limited.json 2>/dev/null)
[ -e limited.json ] && fail "export under a file-size limit left limited.json"
[ "$(find . -name '.?*' | wc -l)" = 0 ] || fail "temporary files left: $(ls -A)"

# Several files in one call: one chart after another under each name; check
# gives each file its lines, and the worst status of them all.
patch_byte small.cfg 300 9 other.cfg
run 0 show small.cfg other.cfg
[ "$(sed -n '1p;8p;9p' out)" = "==> small.cfg <==

==> other.cfg <==" ] || fail "show of two files: $(cat out)"
run 0 check small.cfg other.cfg
[ "$(cat out)" = "small.cfg: ok
other.cfg: ok" ] || fail "check of two files: $(cat out)"
run 1 check small.cfg short.cfg missing.cfg twocols.cfg other.cfg
[ "$(cat out)" = "small.cfg: ok
short.cfg: 511 bytes long, not 512
twocols.cfg: column 1 and column 3 are on the same pin, A
other.cfg: ok" ] || fail "check of five files: $(cat out)"
[ "$(cat err)" = "vex8img: missing.cfg: No such file or directory" ] || fail "check of five files: $(cat err)"
run 1 show small.cfg missing.cfg other.cfg
[ "$(grep -c '^==> ' out)" = 2 ] || fail "show went on after a missing file: $(cat out)"

# Standard input ("-") and pipes, which have no length: read up to one byte
# beyond an image.
"$img" show - <small.cfg >out 2>err || fail "show - from a file: $(cat err)"
"$img" show small.cfg >want
cmp -s out want || fail "show - differs from show FILE"
cat small.cfg | "$img" check - >out 2>err || fail "check - from a pipe: $(cat err)"
[ "$(cat out)" = "-: ok" ] || fail "check - from a pipe: $(cat out)"
cat small.cfg | "$img" export - >out 2>err || fail "export - from a pipe: $(cat err)"
"$img" export small.cfg | cmp -s - out || fail "export - differs from export FILE"
cat small.cfg | "$img" diff - edited.cfg >out 2>err
[ $? = 1 ] && [ "$(head -n 1 out)" = "typematic: off -> on" ] || fail "diff - FILE: $(cat out err)"
"$img" diff <(cat small.cfg) small.cfg >out 2>err || fail "diff <(...) FILE: $(cat out err)"
"$img" diff --bytes small.cfg <(cat edited.cfg) >out 2>err
[ $? = 1 ] || fail "diff --bytes FILE <(...) found no difference"
for n in 0 511 513 100000; do
    head -c "$n" /dev/zero | "$img" check - >out 2>err
    [ $? = 1 ] || fail "check - of $n bytes did not fail"
    case $n in 513 | 100000) want="-: more than 512 bytes long" ;; *) want="-: $n bytes long, not 512" ;; esac
    [ "$(cat out)" = "$want" ] || fail "check - of $n bytes: $(cat out err)"
done
"$img" show <(head -c 600 /dev/zero) >out 2>err
[ $? = 1 ] && grep -q ": more than 512 bytes long$" err || fail "show of a long pipe: $(cat err)"
mkfifo fifo.cfg
(sleep 0.2; cat small.cfg >fifo.cfg) &
"$img" check fifo.cfg >out 2>err || fail "check of a FIFO written late: $(cat out err)"
wait
[ "$(cat out)" = "fifo.cfg: ok" ] || fail "check of a FIFO: $(cat out)"
rm fifo.cfg

# A file the editor loads but does not save (two columns on one pin) round-trips
# through JSON, with a warning; check still fails it.
run 0 export twocols.cfg -o twocols.json
run 0 import twocols.json -o back2.cfg
[ "$(cat err)" = "vex8img: twocols.json: warning: column_pins[2]: pin A is already taken by column 1" ] ||
    fail "import of pins that collide: $(cat err)"
cmp -s back2.cfg twocols.cfg || fail "a file whose pins collide did not round-trip"
run 1 check back2.cfg

# Hand-editing: a key changed by its name alone, in any case.
sed 's/"key":"F1"/"key":"page down"/' small.json >hand.json
run 0 import hand.json -o hand.cfg
run 0 export hand.cfg
grep -q '{"column":1,"row":1,"key":"Page Down","modifiers":\["Ctrl","Alt"\]}' out ||
    fail "a key renamed by hand: $(cat out)"

# The keys and their names; two cells with one key are a warning, not a failure.
run 0 keys
[ "$(wc -l <out)" = 104 ] || fail "keys: $(wc -l <out) lines"
grep -qx " 86  Page Down     PAGE DOWN" out || fail "keys: $(grep 86 out)"
# The arrows as the locale writes them: Unicode in UTF-8, ASCII elsewhere.
LC_ALL=C.UTF-8 run 0 keys
grep -qx " 79  Left          ←" out || fail "keys in UTF-8: $(grep 79 out)"
LC_ALL=C run 0 keys
grep -qx " 79  Left          <-" out || fail "keys in the C locale: $(grep 79 out)"
LC_ALL=C grep -q '[^ -~]' out && fail "keys in the C locale: not ASCII: $(LC_ALL=C grep '[^ -~]' out)"
sed 's/"key":31/"key":"F1","modifiers":["Ctrl","Alt"]/; s/,"modifiers":\["Shift"\]}/}/' small.json >twice.json
run 0 import twice.json -o twice.cfg
run 0 check twice.cfg
[ "$(cat out)" = "twice.cfg: warning: column 3, row 2 has the same key as column 1, row 1: Ctrl+Alt+F1
twice.cfg: ok" ] || fail "check of a key used twice: $(cat out)"

# The wiring chart: well-formed SVG that librsvg renders, for the three largest
# matrices and a name that needs escaping.
matrix_json() { # COLUMNS ROWS: every cell a long name
    local pins=ABCDEFGHIJKLMNOPQRSTUVWX c r cells=""
    for ((c = 1; c <= $1; c++)); do
        for ((r = 1; r <= $2; r++)); do
            cells="$cells${cells:+,}{\"column\":$c,\"row\":$r,\"key\":\"Keypad Enter\",\"modifiers\":[\"Ctrl\",\"Alt\"]}"
        done
    done
    local cols rows
    cols=$(echo "${pins:0:$1}" | sed 's/./"&",/g; s/,$//')
    rows=$(echo "${pins:$1:$2}" | sed 's/./"&",/g; s/,$//')
    echo "{\"format\":\"vex8cfg\",\"version\":1,\"rows\":$2,\"columns\":$1,\"typematic\":true,
      \"column_pins\":[$cols],\"row_pins\":[$rows],\"cells\":[$cells]}"
}
echo '<svg xmlns="http://www.w3.org/2000/svg"><text>a & b</text></svg>' >broken.svg
rsvg-convert -o broken.png broken.svg 2>/dev/null && fail "rsvg-convert took an SVG that is not well-formed"
for shape in "23 1" "12 12" "1 23"; do
    # shellcheck disable=SC2086
    matrix_json $shape >matrix.json
    name="m ${shape/ /x} <&'\">.cfg"
    run 0 import matrix.json -o "$name"
    run 0 show --format svg "$name"
    mv out chart.svg
    head -c 5 chart.svg | grep -q "<?xml" || fail "$shape: no SVG on stdout"
    rsvg-convert -f png -o chart.png chart.svg 2>err || fail "$shape: librsvg does not render it: $(cat err)"
    [ "$(head -c 4 chart.png | tail -c 3)" = PNG ] || fail "$shape: no picture came out"
    grep -q "m ${shape/ /x} &lt;&amp;&apos;&quot;&gt;.cfg" chart.svg || fail "$shape: the name is not escaped"
done

# The wiring chart names a pin taken twice and a key given twice under its
# title, marks them, and librsvg draws it; a sound file has no such line.
sed 's/"B","C","D"/"B","C","B"/; s/"key":31,"modifiers":\["Shift"\]/"key":"F1","modifiers":["Ctrl","Alt"]/' small.json >marks.json
run 0 import marks.json -o marks.cfg
run 0 show --format svg marks.cfg
mv out marks.svg
grep -qF '>! column 2 and column 4 are on the same pin, B; column 3, row 2 has the same key as column 1, row 1: Ctrl+Alt+F1<' marks.svg ||
    fail "the chart's line of clashes: $(grep -F '! ' marks.svg)"
[ "$(grep -cF '>! pin B<' marks.svg)" = 2 ] || fail "the clash's headers are not marked"
[ "$(grep -cF '>! Ctrl+Alt+F1<' marks.svg)" = 2 ] || fail "the repeated key's cells are not marked"
rsvg-convert -f png -o marks.png marks.svg 2>err || fail "librsvg does not render the marks: $(cat err)"
run 0 show --format svg small.cfg
grep -qF '>! ' out && fail "a sound file's chart has marks: $(grep -F '>! ' out)"

# Version control: configuration files as text in git diff, as the README says.
if command -v git >/dev/null 2>&1; then
    sed 's/"Ctrl","Alt"/"Ctrl","Shift"/' small.json >onecell.json
    run 0 import onecell.json -o onecell.cfg
    mkdir repo
    (
        cd repo || exit 1
        git init -q . && git config user.email t@example.org && git config user.name t
        echo '*.cfg diff=vex8img' >.gitattributes
        git config diff.vex8img.textconv "$img show --format list"
        cp ../small.cfg panel.cfg
        git add . && git commit -qm one
        cp ../onecell.cfg panel.cfg
        git diff --unified=0 >../onecell
        cp ../edited.cfg panel.cfg
        git diff >../out
        git commit -qam two && git log -p -1 >../log
        cp ../edited.cfg panel.cfg
        printf 'OK' | dd of=panel.cfg bs=1 seek=510 conv=notrunc status=none
        git diff >../markers
    ) || fail "git with a textconv"
    # One cell edited: one line out, one line in.
    [ "$(grep '^[-+][^-+]' onecell)" = "-column 1 (pin A), row 1 (pin M): Ctrl+Alt+F1
+column 1 (pin A), row 1 (pin M): Ctrl+Shift+F1" ] || fail "git diff of one cell: $(cat onecell)"
    grep -qx -- "-3 rows, 4 columns, typematic off" out || fail "git diff: $(cat out)"
    grep -qx -- "+3 rows, 4 columns, typematic on" out || fail "git diff: $(cat out)"
    grep -qx -- "+column 1 (pin A), row 1 (pin M): Ctrl+Shift+F1" log || fail "git log -p: $(cat log)"
    grep -q "^[-+][^-+]" markers && fail "the markers 510 and 511 showed in git diff: $(cat markers)"
    "$img" diff <(git -C repo show HEAD:panel.cfg) repo/panel.cfg >out 2>err ||
        fail "diff <(git show HEAD:FILE) FILE: $(cat out err)"
fi

# Every write error is one message, in the system's words.
long=$(printf '%0300d' 0)
mkdir locked
chmod 0555 locked
chmod 0755 .
while IFS='|' read -r output message; do
    run 1 import unused.json -o "$output" --force
    [ "$(cat err)" = "vex8img: $output: $message" ] || fail "import -o $output: $(cat err)"
done <<CASES
$long.cfg|cannot be created: File name too long
missing/x.cfg|cannot be created: No such file or directory
locked|cannot be created: Is a directory
/dev/full|cannot be written: No space left on device
CASES
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null 2>&1; then
    setpriv --reuid=65534 --regid=65534 --clear-groups "$img" import unused.json -o locked/x.cfg 2>err
    [ "$(cat err)" = "vex8img: locked/x.cfg: cannot be created: Permission denied" ] || fail "a directory not writable: $(cat err)"
fi
# A full disk: a small file system of the test's own, in a mount namespace
# that goes with it (where mounting is allowed).
mkdir full
if [ "$(id -u)" = 0 ] && unshare -m true 2>/dev/null; then
    unshare -m sh -c '
        mount --make-rprivate / && mount -t tmpfs -o size=64k tmpfs full || exit 3
        cp small.cfg full/old.cfg
        dd if=/dev/zero of=full/filler bs=4096 status=none 2>/dev/null
        "$0" import unused.json -o full/old.cfg --force 2>full.err
        echo $? >full.status
        cmp -s full/old.cfg small.cfg && echo same >full.kept
        ls -A full >full.list' "$img"
    if [ $? != 3 ]; then
        [ "$(cat full.status)" = 1 ] || fail "import onto a full disk exited $(cat full.status)"
        [ "$(cat full.err)" = "vex8img: full/old.cfg: cannot be written: No space left on device" ] ||
            fail "import onto a full disk: $(cat full.err)"
        [ -e full.kept ] || fail "import onto a full disk changed the old file"
        [ "$(cat full.list)" = "filler
old.cfg" ] || fail "import onto a full disk left: $(cat full.list)"
    fi
fi

# Ended by a signal in the middle of a save (strace delivers it as the
# temporary file is synced): no temporary file is left, the old file stays.
cp small.cfg kept.cfg
for sig in INT QUIT TERM HUP ALRM USR1; do
    strace -o /dev/null -e trace=fsync -e inject=fsync:signal=$sig:when=1 \
        "$img" import unused.json -o kept.cfg --force 2>/dev/null
    status=$?
    [ "$status" = $((128 + $(kill -l $sig))) ] || fail "SIG$sig during a save: exit status $status"
    [ -z "$(find . -maxdepth 1 -name '.kept.cfg.*')" ] || fail "SIG$sig during a save left: $(ls -A)"
    cmp -s kept.cfg small.cfg || fail "SIG$sig during a save changed the old file"
done

# -o into a FIFO whose reader goes while vex8img waits to write (its buffer
# full): a message and exit status 1, never a death by SIGPIPE.
mkfifo reader-gone.cfg
exec 3<>reader-gone.cfg
head -c 65536 /dev/zero >&3  # a FIFO's whole buffer
"$img" import unused.json -o reader-gone.cfg --force 2>err 3<&- &
pid=$!
for ((i = 0; i < 200; i++)); do
    find "/proc/$pid/fd" -lname "*/reader-gone.cfg" 2>/dev/null | grep -q . &&
        [ "$(awk '{print $3}' "/proc/$pid/stat")" = S ] && break
    sleep 0.05
done
exec 3<&-
wait "$pid"
status=$?
[ "$status" = 1 ] || fail "-o into a FIFO whose reader went: exit status $status"
[ "$(cat err)" = "vex8img: reader-gone.cfg: cannot be written: Broken pipe" ] ||
    fail "-o into a FIFO whose reader went: $(cat err)"
rm reader-gone.cfg

# No terminal library: the program runs where no terminal is.
if command -v readelf >/dev/null 2>&1; then
    readelf -d "$img" | grep -qi "ncurses\|tinfo" && fail "vex8img is linked with the terminal library"
fi
echo "vex8img: ok"
