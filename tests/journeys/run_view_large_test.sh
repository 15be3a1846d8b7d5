#!/usr/bin/env bash
# The viewer on a file of two million lines, whose index is read in the
# background from the first screen on: End at once lands on the exact last
# line, Up and PgUp from there on the lines before it; Alt-X the moment the
# first screen of it stands ends the program at once, whatever the pass is at.
source "$(dirname "$0")/lib.sh"

W="$J_HOME/work"
mkdir -p "$W"
seq -f 'line %.0f' 1 2000000 > "$W/large.txt"

journey_start "$W"
wait_for "Programs" || fail "no menu bar"
open_file_list "large.txt"
keys Down Down             # rows: [.], [..], large.txt
keys F3
wait_for "File name: large.txt" || fail "the viewer did not open"
tmx send-keys -t j End
wait_for "│line 2000000" 20 || fail "End did not reach the last line"
row 22 | grep -qF "│line 2000000" || fail "the last line is not on the last row"
row 2 | grep -qF "│line 1999980" || fail "End: not the last 21 lines"
keys Up
wait_for "│line 1999979" || fail "Up from the end"
keys PgUp
wait_for "│line 1999958" || fail "PgUp from the end"
keys Escape
wait_for "Ins Mark" || fail "the file list did not come back"

tmx send-keys -t j F3
wait_for "File name: large.txt" || fail "the viewer did not open again"
keys M-x
[ "$(wait_exit)" = 0 ] || fail "exit status"
echo "PASS"
