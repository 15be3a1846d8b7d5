#!/usr/bin/env bash
# The file viewer in the real terminal: F3 in the file list, tabs expanded,
# F2 marks the matches in white on red, Shift-F2 takes the marks away,
# PgDn and End move through a long file, Esc brings the list back.
source "$(dirname "$0")/lib.sh"

W="$J_HOME/work"
mkdir -p "$W"
{
  printf 'first line\nthe needle is here\n\tTabbed\n'
  for i in $(seq 4 60); do printf 'line %d\n' "$i"; done
  printf 'last NEEDLE\n'
} > "$W/hay.txt"

journey_start "$W"
wait_for "Programs" || fail "no menu bar"
open_file_list "hay.txt"
keys Down Down F3          # rows: [.], [..], hay.txt
wait_for "File name: hay.txt" || fail "the viewer did not open"
expect_screen "│first line"
expect_screen "│    Tabbed"
expect_screen "F2 Search  Shift-F2 Search off"
expect_no_screen "Programs"

marked_row() { screen_colours | grep -F "needle" | grep -F $'\e[41mneedle'; }
keys F2
wait_for "Search :" || fail "no search form"
type_text "NEEDLE"
keys Enter
wait_for "SF2 Search OFF" || fail "no search notice"
marked_row > /dev/null || fail "the match is not marked"

keys End                   # the last 21 lines; the marks follow
wait_for "│last NEEDLE" || fail "End did not reach the last line"
screen_colours | grep -qF $'\e[41mNEEDLE' || fail "the match on the last page is not marked"
keys Home
wait_for "│first line"
keys S-F2
wait_gone "SF2 Search OFF" || fail "Shift-F2 left the search notice"
marked_row > /dev/null && fail "Shift-F2 left the marks"
keys PgDn
wait_for "│line 22" || fail "PgDn did not move a page"
row 2 | grep -qF "│line 22" || fail "PgDn: line 22 is not on the first row"

keys Escape
wait_for "Programs" || fail "the menu bar did not come back"
expect_screen "Ins Mark"
expect_screen "hay.txt"
leave_file_list
keys M-x
[ "$(wait_exit)" = 0 ] || fail "exit status"
echo "PASS"
