#!/usr/bin/env bash
# Stopping runs in the real terminal. Esc during a long UNTAB: no
# "Ready...", the input as it was, no temporary file left. Scroll Lock
# (Ctrl-S): a long report stops after 48 lines with the pause notice;
# Esc there ends the run, and the files after it stay untouched.
source "$(dirname "$0")/lib.sh"

W="$J_HOME/work"
mkdir -p "$W"
# Long enough that the run is still going when Esc arrives: the engine
# does hundreds of megabytes a second, so the file has 30 million lines.
{ yes "$(printf '\tline')" || true; } | head -n 30000000 > "$W/big.txt"
big_sum=$(cksum < "$W/big.txt")
# Sixty small files: a report of 62 lines (the heading and one per file).
for i in $(seq -w 1 60); do printf '\tf%s\n' "$i" > "$W/f$i.txt"; done

journey_start "$W"
wait_for "Programs" || fail "no menu bar"
open_file_list "big.txt"
keys +
open_programs "UNTAB"
keys u Escape              # UNTAB by its letter, then Esc at once
wait_for "Enter/letter Choose" 60 || fail "the run did not end"
expect_no_screen "Ready..."
expect_no_screen "Processing"
[ "$(cksum < "$W/big.txt")" = "$big_sum" ] || fail "the input changed"
ls "$W" | grep -q 'TMP' && fail "a temporary file was left: $(ls "$W")"
[ "$(cat "$W/f01.txt")" = "$(printf '\tf01')" ] || fail "f01.txt was processed after the abort"

keys Escape Left Enter      # back to the Files pull-down
wait_for "Select files"
keys Enter
wait_for "f01.txt" || fail "the browser did not open again"
keys Home Down Down IC      # big.txt is left out this time
leave_file_list
keys C-s
wait_for "SL" || fail "no Scroll Lock indicator"
keys Escape Right Enter
wait_for "UNTAB"
keys u                     # UNTAB by its letter
wait_for "Space continues, Esc aborts" || fail "no page pause"
expect_screen "Space Continue"
keys Escape
wait_for "Enter/letter Choose" || fail "the run did not end after Esc"
expect_no_screen "Ready..."
[ "$(cat "$W/f01.txt")" = "    f01" ] || fail "f01.txt was not processed"
[ "$(cat "$W/f60.txt")" = "$(printf '\tf60')" ] || fail "f60.txt was processed after the abort"

keys M-x
[ "$(wait_exit)" = 0 ] || fail "exit status"
echo "PASS"
