#!/usr/bin/env bash
# The three rooms and their arrows, checked on the sources, their tests and vex8img:
#   core      includes nothing of the editor, of vex8img or of the terminal, and
#             no header that declares drawing calls (not even through another);
#   platform  includes nothing of core, the editor or vex8img;
#   img       includes nothing of the editor or the terminal, and no header that draws;
#   core's tests include nothing of the editor, not even through the test support;
#   outside the console nothing defines or calls lastMouse or lastKeyEvent: an
#             input is handed over whole, never fetched afterwards;
#   vex8img   defines none of the screen's, the editor's or the terminal's functions.
# Usage: test_rooms.sh SRC_DIR VEX8IMG (the tests are beside SRC_DIR, in tests/)
set -u
src=$1
img=$2
root=$(cd "$src/.." && pwd)
tests=$root/tests
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# The headers a file includes, with those they include, all the way down; a
# name is looked for under the sources, then under the tests.
declare -A seen
closure() {
    local file=$1 inc
    for inc in $(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file"); do
        [ -n "${seen[$inc]:-}" ] && continue
        seen[$inc]=1
        echo "$inc"
        if [ -f "$src/$inc" ]; then
            closure "$src/$inc"
        elif [ -f "$tests/$inc" ]; then
            closure "$tests/$inc"
        fi
    done
}

# Headers that declare drawing calls: the console's screen, its headless
# backend and everything of the terminal.
drawing='^(platform/console/console\.h|platform/console/headless\.h|platform/terminal/)'

# Fails every file given that reaches a header matching the pattern.
check_files() {
    local forbidden=$1 file inc
    shift
    for file; do
        [ -f "$file" ] || continue
        seen=()
        for inc in $(closure "$file"); do
            if [[ $inc =~ $forbidden ]]; then
                fail "${file#"$root/"} includes $inc (through its includes or itself)"
            fi
        done
    done
}
check_room() { check_files "$2" "$src/$1"/*.h "$src/$1"/*.cpp; }

# Fails every C++ file outside the console that defines or calls one of the
# console's own functions (comments aside).
console_only='\b(lastMouse|lastKeyEvent)\b'
check_console_only() {
    local file
    for file in $(grep -rlE --include='*.h' --include='*.cpp' "$console_only" \
                  "$src" "$tests" "$root/fuzz" "$root/bench" 2>/dev/null); do
        [[ $file == "$src/platform/console/"* ]] && continue
        if sed 's://.*$::' "$file" | grep -qE "$console_only"; then
            fail "${file#"$root/"} defines or calls lastMouse or lastKeyEvent"
        fi
    done
}

check_room core "^(editor/|img/)|$drawing"
for part in console terminal os; do check_room "platform/$part" "^(core/|editor/|img/)"; done
check_room platform "^(core/|editor/|img/)"
check_room img "^editor/|$drawing"
check_files "^editor/" "$tests/core"/*.h "$tests/core"/*.cpp
check_console_only

# The checker itself must see a file that breaks each rule, and no more.
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
mkdir -p "$probe/src/core" "$probe/src/editor" "$probe/src/platform/console" \
         "$probe/tests/core" "$probe/tests/support" "$probe/fuzz" "$probe/bench"
echo '#include "editor/x.h"' >"$probe/src/core/bad.cpp"
echo '#include "platform/console/console.h"' >"$probe/src/editor/x.h"
echo '#include "support/harness.h"' >"$probe/tests/core/bad_test.cpp"
echo '#include "editor/x.h"' >"$probe/tests/support/harness.h"
echo '#include "core/ok.h"' >"$probe/tests/core/ok_test.cpp"
echo 'MouseEvent lastMouse() { return {}; }' >"$probe/src/platform/console/console.cpp"
echo 'int k = con::lastKeyEvent().code;' >"$probe/src/editor/bad.cpp"
echo '// no longer lastMouse(): the whole input' >"$probe/tests/ok_test.cpp"
planted() {
    (
        src=$probe/src tests=$probe/tests root=$probe
        "$@"
    )
}
seen=()
if ! planted closure "$probe/src/core/bad.cpp" | grep -qx 'platform/console/console.h'; then
    fail "the include walk does not follow a header's own includes"
fi
caught=$(planted check_files "^editor/" "$probe/tests/core"/*.cpp)
if [ "$caught" != "FAIL: tests/core/bad_test.cpp includes editor/x.h (through its includes or itself)" ]; then
    fail "the check of core's tests does not catch exactly the planted include: $caught"
fi
caught=$(planted check_console_only)
if [ "$caught" != "FAIL: src/editor/bad.cpp defines or calls lastMouse or lastKeyEvent" ]; then
    fail "the check of the console's own calls does not catch exactly the planted call: $caught"
fi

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
