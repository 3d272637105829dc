#!/usr/bin/env bash
# The three rooms and their arrows, checked on the sources and on vex8img:
#   core      includes nothing of the editor, of vex8img or of the terminal, and
#             no header that declares drawing calls (not even through another);
#   platform  includes nothing of core, the editor or vex8img;
#   img       includes nothing of the editor or the terminal, and no header that draws;
#   vex8img   defines none of the screen's, the editor's or the terminal's functions.
# Usage: test_rooms.sh SRC_DIR VEX8IMG
set -u
src=$1
img=$2
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# The headers a file includes, with those they include, all the way down.
declare -A seen
closure() {
    local file=$1 inc
    for inc in $(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file"); do
        [ -n "${seen[$inc]:-}" ] && continue
        seen[$inc]=1
        echo "$inc"
        [ -f "$src/$inc" ] && closure "$src/$inc"
    done
}

# Headers that declare drawing calls: the console's screen, its headless
# backend and everything of the terminal.
drawing='^(platform/console/console\.h|platform/console/headless\.h|platform/terminal/)'

check_room() {
    local room=$1 forbidden=$2 file inc
    for file in "$src/$room"/*.h "$src/$room"/*.cpp; do
        [ -f "$file" ] || continue
        seen=()
        for inc in $(closure "$file"); do
            if [[ $inc =~ $forbidden ]]; then
                fail "${file#"$src/"} includes $inc (through its includes or itself)"
            fi
        done
    done
}

check_room core "^(editor/|img/)|$drawing"
for part in console terminal os; do check_room "platform/$part" "^(core/|editor/|img/)"; done
check_room platform "^(core/|editor/|img/)"
check_room img "^editor/|$drawing"

# The checker itself must see a file that breaks the rule.
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
mkdir -p "$probe/core" "$probe/editor"
echo '#include "editor/x.h"' >"$probe/core/bad.cpp"
echo '#include "platform/console/console.h"' >"$probe/editor/x.h"
saved_src=$src
src=$probe
seen=()
if ! closure "$probe/core/bad.cpp" | grep -qx 'platform/console/console.h'; then
    fail "the include walk does not follow a header's own includes"
fi
src=$saved_src

# What vex8img defines: nothing that draws, reads keys for a screen or drives a terminal.
defined=$(nm -C --defined-only "$img") || { fail "nm cannot read $img"; exit 1; }
for name in gotoxy cprintf clrscr window textcolor textbackground puttext gettext _setcursortype \
            showKeystroke showCFGerrorMsg clearCFGerrorMsg highlightSelection drawmatbox mainmenu \
            editorMain openDialogBox runKeyPicker TerminalBackend Painter setupterm tigetstr; do
    if grep -qE "[ :]${name}(\(|$| )" <<<"$defined"; then
        fail "vex8img defines $name"
    fi
done

[ $failed -eq 0 ] && echo "the rooms keep their rules"
exit $failed
