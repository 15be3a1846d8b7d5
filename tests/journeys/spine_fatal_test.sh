#!/usr/bin/env bash
# A missing message file gives the fatal line on row 24 and exit code 1;
# the terminal is usable again afterwards.
source "$(dirname "$0")/lib.sh"

res="$J_DIR/res"
mkdir -p "$res"
cp "$TEXMILL_RESOURCES"/texmill.scn "$res"/
TEXMILL_RESOURCES="$res"
journey_start
status=$(wait_exit) || fail "texmill did not end"
[ "$status" = 1 ] || fail "exit status $status"
# The fatal line, and below it where the file was looked for.
expect_screen "                          Error reading TEXMILL.MSG !!"
# Where the folder's name is long the terminal wraps that line.
screen_joined | grep -qF "texmill: cannot read $res/texmill.msg (in the" || fail "no line naming $res/texmill.msg"

# A missing splash file: the same with TEXMILL.SCN.
tmx kill-server 2>/dev/null || true
rm -f "$res"/texmill.scn
cp "$TEXMILL_SOURCE_DIR"/resources/texmill.msg "$res"/
journey_start
status=$(wait_exit) || fail "texmill did not end"
[ "$status" = 1 ] || fail "exit status $status"
expect_screen "Error reading TEXMILL.SCN !!"
screen_joined | grep -qF "texmill: cannot read $res/texmill.scn" || fail "no line naming $res/texmill.scn"
echo "spine_fatal: passed"
