#!/usr/bin/env bash
# MUTA over two files in the real terminal: the form, the refusal of an
# empty search text, the report on the screen (heading at the first match,
# line numbers in 5 columns) and the changed files.
source "$(dirname "$0")/lib.sh"

W="$J_HOME/work"
mkdir -p "$W"
printf 'the cat sat\nno match here\nA cat\tand a cat\n' > "$W/a.txt"
printf 'nothing\n' > "$W/b.txt"

journey_start "$W"
wait_for "Programs" || fail "no menu bar"
open_file_list "a.txt"
keys +
open_programs "MUTA"
keys m                     # MUTA by its letter
wait_for "Search text" || fail "no MUTA form"
expect_screen "Enter Accept  Esc Cancel"
keys Enter                 # an empty search text is refused
wait_for "═ Error ═" || fail "no error for the empty search text"
keys Enter
wait_for "Replace with" || fail "the form did not come back"
type_text "cat"
keys Down
type_text "dog"
keys Enter

wait_for "Ready..." || fail "no Ready..."
expect_screen "MUTA - search and replace"
expect_screen "Search text  : cat"
expect_screen "Replacement  : dog"
expect_screen "File : a.txt"
expect_screen "    1 : the dog sat"
expect_screen "    3 : A dog   and a dog"
expect_no_screen "File : b.txt"
keys Space
wait_for "Enter/letter Choose"

[ "$(cat "$W/a.txt")" = "$(printf 'the dog sat\nno match here\nA dog\tand a dog')" ] ||
  fail "a.txt: $(od -c "$W/a.txt")"
[ "$(cat "$W/b.txt")" = "nothing" ] || fail "b.txt changed"

keys M-x
[ "$(wait_exit)" = 0 ] || fail "exit status"
echo "PASS"
