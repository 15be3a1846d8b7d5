#!/usr/bin/env bash
# Resource files that are FIFOs: opening one for reading would wait for a
# writer for ever, on a blank screen with the terminal raw. Each is refused
# at once with the error of an unreadable file.
source "$(dirname "$0")/lib.sh"

res="$J_DIR/res"
mkdir -p "$res"
cp "$TEXMILL_RESOURCES"/* "$res"/
TEXMILL_RESOURCES="$res"

# texmill.msg: the fatal line, exit status 1.
rm "$res"/texmill.msg
mkfifo "$res"/texmill.msg
journey_start
status=$(wait_exit) || fail "texmill hangs on a FIFO texmill.msg"
[ "$status" = 1 ] || fail "exit status $status"
expect_screen "Error reading TEXMILL.MSG !!"

# texmill.scn: the same with TEXMILL.SCN.
tmx kill-server 2>/dev/null || true
rm "$res"/texmill.msg "$res"/texmill.scn
cp "$TEXMILL_SOURCE_DIR"/resources/texmill.msg "$res"/
mkfifo "$res"/texmill.scn
journey_start
status=$(wait_exit) || fail "texmill hangs on a FIFO texmill.scn"
[ "$status" = 1 ] || fail "exit status $status"
expect_screen "Error reading TEXMILL.SCN !!"

# texmill.hlp and the Shift-F1 page: the program starts; F1 finds no help,
# Shift-F1 shows no page, and the keys still work.
tmx kill-server 2>/dev/null || true
rm "$res"/texmill.scn "$res"/texmill.hlp "$res"/texmill.mnu
cp "$TEXMILL_SOURCE_DIR"/resources/texmill.scn "$res"/
mkfifo "$res"/texmill.hlp "$res"/texmill.mnu
journey_start
wait_for "Programs" 15 || fail "texmill hangs on a FIFO texmill.hlp"
keys S-F1
settle
expect_no_screen "Keys in the menus"
keys F1
wait_for "No help available" || fail "F1: no 'No help available'"
keys Escape
wait_gone "No help available" || fail "Esc did not close the notice"
keys M-x
[ "$(wait_exit)" = 0 ] || fail "exit status"
echo "spine_fifo_resources: passed"
