#!/usr/bin/env bash
# The built vex8img with labels files: show (text and the SVG chart), diff,
# export and import round trip, check's warnings, --labels; and nothing
# changed for a configuration without labels.
# Usage: test_vex8img_labels.sh VEX8IMG
set -u
img=$1
IMG=$img DIR_PREFIX=vex8img-labels
# shellcheck source=tests/img/cli_lib.sh
. "$(dirname "$0")/cli_lib.sh"
same() { [ "$1" = "$2" ] || fail "$3: got
$1
instead of
$2"; }

cat >panel.json <<'JSON'
{"format":"vex8cfg","version":1,"rows":3,"columns":4,"typematic":false,
 "column_pins":["A","B","C","D"],"row_pins":["M","N","O"],
 "cells":[{"column":1,"row":1,"key":"F1","modifiers":["Ctrl","Alt"],"label":"Coin é"},
          {"column":3,"row":2,"label":"  P1 Fire 1 ","key":31,"modifiers":["Shift"]},
          {"column":4,"row":3,"label":"\"Spare\" <&>"}],
 "other_bytes":{"510":79,"511":75}}
JSON

# import writes the labels file beside the configuration file.
run 0 import panel.json -o panel.cfg
[ -s out ] || [ -s err ] && fail "import printed: $(cat out err)"
same "$(cat panel.cfg.labels)" '# column,row  label
1,1   Coin é
3,2   P1 Fire 1
4,3   "Spare" <&>' "the labels file"

# export, then import of the export: the same bytes, the same labels.
run 0 export panel.cfg -o panel2.json
grep -q '{"column":3,"row":2,"label":"P1 Fire 1","key":"A","modifiers":\["Shift"\]}' panel2.json \
    || fail "export: $(cat panel2.json)"
grep -q '{"column":4,"row":3,"label":"\\"Spare\\" <&>"}' panel2.json || fail "export of a cell with a label alone"
run 0 import panel2.json -o again.cfg
cmp -s panel.cfg again.cfg || fail "export and import changed the configuration"
cmp -s panel.cfg.labels again.cfg.labels || fail "export and import changed the labels"

# show: the chart as before, then every labelled cell with its key.
run 0 show panel.cfg
same "$(tail -5 out)" '
labels:
  column 1, row 1  Coin é       Ctrl+Alt+F1
  column 3, row 2  P1 Fire 1    Shift+A
  column 4, row 3  "Spare" <&>' "show"

# show --format list: one line a cell, its label after its key; a cell with a
# label alone is in use too.
run 0 show panel.cfg --format list
same "$(cat out)" '3 rows, 4 columns, typematic off
column 1 (pin A), row 1 (pin M): Ctrl+Alt+F1 "Coin é"
column 3 (pin C), row 2 (pin N): Shift+A "P1 Fire 1"
column 4 (pin D), row 3 (pin O): no key ""Spare" <&>"' "show --format list"

# The wiring chart: each label above its key, escaped, and librsvg renders it.
run 0 show panel.cfg --format svg
cp out chart.svg
grep -q '>P1 Fire 1</text>' chart.svg || fail "svg: no label"
grep -q '>&quot;Spare&quot; &lt;&amp;&gt;</text>' chart.svg || fail "svg: the label unescaped"
[ "$(grep -n '>P1 Fire 1<' chart.svg | cut -d: -f1)" -lt "$(grep -n '>Shift+A<' chart.svg | cut -d: -f1)" ] \
    || fail "svg: the label not before its key"
rsvg-convert -f png -o chart.png chart.svg 2>err || fail "librsvg does not render it: $(cat err)"

# diff: the labels' changes after the keys', by column and row with their pins.
cp panel.cfg other.cfg
printf '1,1 Coin 2\n3,2 P1 Fire 1\n2,2 New\n' >other.cfg.labels
run 1 diff panel.cfg other.cfg
same "$(cat out)" 'column 1 (pin A), row 1 (pin M): label "Coin é" -> "Coin 2"
column 2 (pin B), row 2 (pin N): label (none) -> "New"
column 4 (pin D), row 3 (pin O): label ""Spare" <&>" -> (none)' "diff"
run 0 diff panel.cfg again.cfg
[ -s out ] && fail "diff of the same labels: $(cat out)"

# --labels: for standard input and pipes, where nothing is beside the file;
# it goes with the FILE after it (or before it, as the last).
"$img" show --labels other.cfg.labels - <panel.cfg >out2 2>&1 || fail "show --labels before -"
"$img" show - --labels other.cfg.labels <panel.cfg >out 2>&1
cmp -s out out2 || fail "--labels before and after the file differ"
grep -q '^  column 2, row 2  New$' out || fail "show - --labels: $(cat out)"
"$img" diff --labels <(cat panel.cfg.labels) <(cat panel.cfg) --labels other.cfg.labels other.cfg >out
[ "$(wc -l <out)" = 3 ] || fail "diff with --labels for pipes: $(cat out)"
run 0 import panel.json -o elsewhere.cfg --labels kept.labels
cmp -s kept.labels panel.cfg.labels || fail "import --labels"
[ -e elsewhere.cfg.labels ] && fail "import --labels also wrote beside the file"
run 2 show - --labels - 
grep -q "standard input cannot be both" err || fail "--labels - for -: $(cat err)"
run 0 show panel.cfg --labels missing.labels
grep -q "^vex8img: missing.labels: warning: No such file or directory$" err || fail "a missing --labels: $(cat err)"

# check: warnings of lines it cannot read and of cells outside the matrix;
# the file is still fine.
printf '3,2 P1 Fire 1\nno place\n9,1 Far\n1,1 Coin\n' >panel.cfg.labels
run 0 check panel.cfg
same "$(cat out)" 'panel.cfg: warning: panel.cfg.labels: line 2: not a column,row and a label
panel.cfg: warning: panel.cfg.labels: line 3: column 9, row 1 is outside the matrix of 4 columns and 3 rows
panel.cfg: ok' "check"

# Labels that cannot be labels are faults of the JSON; one too long is cut.
for label in '"a\\u0001b"' '"ŧ"' '7'; do
    sed "s/\"Coin é\"/$label/" panel.json >bad.json
    run 1 import bad.json -o bad.cfg
    grep -q '^vex8img: bad.json: column 1, row 1 (line 3): label: ' err || fail "label $label: $(cat err)"
    [ -e bad.cfg ] || [ -e bad.cfg.labels ] && fail "label $label: something written"
done
# A bad label is named beside the cell's other faults, not only once they are mended.
sed 's/"key":"F1"/"key":"Nokey"/; s/"Coin é"/7/' panel.json >bad.json
run 1 import bad.json -o bad.cfg
grep -q '^vex8img: bad.json: column 1, row 1 (line 3): key: ' err || fail "key and label: $(cat err)"
grep -q '^vex8img: bad.json: column 1, row 1 (line 3): label: ' err || fail "key and label: $(cat err)"
sed 's/"Coin é"/"123456789012345678901234567"/' panel.json >long.json
run 0 import long.json -o long.cfg
grep -q "warning: column 1, row 1 (line 3): label: the label is longer than 24 characters: cut" err ||
    fail "long: $(cat err)"
grep -q '^1,1   123456789012345678901234$' long.cfg.labels || fail "long: $(cat long.cfg.labels)"

# Without labels: no labels file, the same bytes and the same texts as ever;
# an import over a file drops the labels it had.
run 0 import small.json -o plain.cfg
[ -e plain.cfg.labels ] && fail "a labels file for no labels"
cmp -s plain.cfg panel.cfg || fail "labels changed the configuration file"
run 0 show plain.cfg
grep -q "labels" out && fail "show without labels: $(cat out)"
run 0 export plain.cfg
grep -q label out && fail "export without labels: $(cat out)"
run 0 import small.json -o panel.cfg --force
[ -e panel.cfg.labels ] && fail "an import without labels left the old labels file"
echo "vex8img keeps the labels"
