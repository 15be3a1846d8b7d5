#!/usr/bin/env bash
# Viewing the selection: the marked names in name order without the
# keyword row; with more than 20 names a scroll bar, and End shows the last.
source "$(dirname "$0")/lib.sh"

W="$J_HOME/work"
mkdir -p "$W/dir"
for i in $(seq -w 1 24); do touch "$W/f$i.txt"; done
touch "$W/zz.doc"

journey_start "$W"
wait_for "Programs" || fail "no menu bar"
open_file_list "[dir]"
# The first three files only: [.], [..], [dir], f01...
keys Down Down Down IC Down IC Down IC
leave_file_list
keys Down Enter             # View selection (the pull-down stayed open)
wait_for "  f01.txt" || fail "the selection view did not open"
expect_screen "  f02.txt"
expect_screen "  f03.txt"
expect_no_screen "f04.txt"
expect_no_screen "*FILES"
expect_no_screen "[dir]"
# A short selection has no scroll bar: the right border is a plain line.
row 5 | grep -qE "│ {18}│" || fail "a scroll bar with three names"
keys Escape
wait_gone "f01.txt" || fail "Esc did not close the selection view"

# Every file marked: 25 names, the bar shows and End reaches zz.doc.
keys Up Enter
wait_for "[dir]"
keys +
leave_file_list
keys Down Enter
wait_for "  f01.txt"
row 5 | grep -qE "│  f04.txt {9}[░█]" || fail "no scroll bar with 25 names"
expect_no_screen "zz.doc"
keys End
wait_for "zz.doc" || fail "End did not scroll to the last name"
keys Escape

keys M-x
status=$(wait_exit) || fail "Alt-X did not end the program"
[ "$status" = 0 ] || fail "exit status $status"
echo "selection_view: passed"
