#!/usr/bin/env bash
# Text beyond ASCII in the real terminal: é, ß and 日本 typed into FGREP find
# their lines in UTF-8 files; MUTA writes the same bytes as sed; a CJK name
# and a combining mark show whole in the list and the viewer; a cut long
# name ends in the cut mark.
source "$(dirname "$0")/lib.sh"

W="$J_HOME/work"
mkdir -p "$W"
CJK="日本語.txt"
ACCENT=$(printf 'cafe\xcc\x81.txt')          # e + a combining acute
printf 'Andr\xc3\xa9 wrote it\nplain line\nStra\xc3\x9fe\n\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e text\n' > "$W/a.txt"
cp "$W/a.txt" "$J_DIR/original"
printf 'hello \xe6\x97\xa5\xe6\x9c\xac|\nzweite Zeile: Gr\xc3\xbc\xc3\x9fe\nCafe\xcc\x81|\n' > "$W/$CJK"
printf 'x\n' > "$W/$ACCENT"
touch "$W/quarterly_report_2023_q1.txt" "$W/quarterly_report_2023_q2.txt"

journey_start "$W"
wait_for "Programs" || fail "no menu bar"
open_file_list "a.txt"
expect_screen "║  $ACCENT        ║"
expect_screen "║  $CJK      ║"
[ "$(screen | grep -cF '║  quarterly_repor»║')" = 2 ] || fail "cut names are not marked"

# The viewer on the CJK file (the last row).
keys End F3
wait_for "File name: $CJK" || fail "no viewer for $CJK"
expect_screen "│hello 日本|"
expect_screen "│zweite Zeile: Grüße"
expect_screen "│$(printf 'Cafe\xcc\x81')|"      # the mark on its letter, the bar right after
keys Escape
wait_gone "File name: $CJK" || fail "Esc did not close the viewer"
keys Home Down Down IC        # marks a.txt, below [.] and [..]

# FGREP, once for each typed string; after a run the pull-down is open again.
fgrep_finds() {
  local typed=$1 found=$2
  keys f
  wait_for "Text 1" || fail "no FGREP form"
  keys Home DC DC DC DC       # the last round's string
  type_text "$typed"
  keys Enter
  wait_for "Ready..." || fail "no Ready... for $typed"
  expect_screen "Text 1       : $typed"
  expect_screen "$found"
  keys Space
  wait_for "Enter/letter Choose"
}
open_programs "FGREP"
fgrep_finds "é" "    1 : André wrote it"
fgrep_finds "ß" "    3 : Straße"
fgrep_finds "日本" "    4 : 日本語 text"

# MUTA é -> ß日本, in place: the same bytes as sed gives.
keys m
wait_for "Search text" || fail "no MUTA form"
type_text "é"
keys Down
type_text "ß日本"
keys Enter
wait_for "Ready..." || fail "no Ready... for MUTA"
expect_screen "    1 : Andrß日本 wrote it"
keys Space
wait_for "Enter/letter Choose"
cmp -s "$W/a.txt" <(sed 's/é/ß日本/g' "$J_DIR/original") || fail "MUTA wrote: $(od -c "$W/a.txt")"
iconv -f UTF-8 -t UTF-8 "$W/a.txt" > /dev/null || fail "MUTA wrote invalid UTF-8"

keys M-x
[ "$(wait_exit)" = 0 ] || fail "exit status"
echo "PASS"
