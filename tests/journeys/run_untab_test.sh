#!/usr/bin/env bash
# UNTAB over two marked files in the real terminal: "Ready..." over the
# progress window, the report in the result window, the result screen's
# keys, and the outputs (the default settings replace each input).
source "$(dirname "$0")/lib.sh"

W="$J_HOME/work"
mkdir -p "$W"
printf 'a\tb\n' > "$W/a.txt"
printf '\tx\n\t\ty\n' > "$W/b.txt"
printf 'keep\tme\n' > "$W/c.doc"

journey_start "$W"
wait_for "Programs" || fail "no menu bar"
open_file_list "a.txt"
# Rows: [.], [..], a.txt, b.txt, c.doc
keys Down Down IC Down IC
leave_file_list             # leaving the list makes the programs available
keys Escape Right Enter     # the Programs pull-down
wait_for "UNTAB" || fail "no Programs pull-down"
keys u                     # UNTAB by its letter

wait_for "Ready..." || fail "no Ready..."
expect_screen "Processing"
expect_screen "File:   2 -   2"
expect_screen "UNTAB - tabs replaced with spaces"
expect_screen "File : a.txt"
expect_screen "File : b.txt"
expect_screen "$(printf '%.0s-' {1..78})"
expect_screen "Space Continue"
keys Right                  # the view moves one column
row 10 | grep -qF "│NTAB - tabs" || fail "Right did not scroll the report"
keys Home
keys Space
wait_gone "Ready..." || fail "Space did not close the result screen"
expect_no_screen "Results"
expect_screen "Enter/letter Choose"   # the status line of the menus is back

[ "$(cat "$W/a.txt")" = "a   b" ] || fail "a.txt: $(od -c "$W/a.txt")"
[ "$(cat "$W/b.txt")" = "$(printf '    x\n        y')" ] || fail "b.txt: $(od -c "$W/b.txt")"
[ "$(cat "$W/c.doc")" = "$(printf 'keep\tme')" ] || fail "c.doc was touched"
ls "$W" | grep -q 'TMP' && fail "a temporary file was left: $(ls "$W")"

keys M-x
[ "$(wait_exit)" = 0 ] || fail "exit status"
echo "PASS"
