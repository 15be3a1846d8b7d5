#!/usr/bin/env bash
# Rough edges in a real terminal: in the viewer a family of emoji joined by
# zero-width joiners keeps the frame in its column (the terminal is sent no
# joiner, so it draws the cells counted) and tab stops count cells (é or 日
# before a tab put X where it stands after ASCII); the selection view ends a
# long name in »; a click on a pull-down's frame chooses nothing.
source "$(dirname "$0")/lib.sh"

W="$J_HOME/work"
mkdir -p "$W"
printf 'ab\tX\n\xc3\xa9\tX\n\xe6\x97\xa5\tX\nfamily \xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7 end\n' > "$W/cells.txt"
long=$(printf 'n%.0s' $(seq 1 50))
: > "$W/$long"

journey_start "$W" TEXMILL_MOUSE=1
wait_for "Programs" || fail "no menu bar"
open_file_list "cells.txt"
keys Down Down F3          # rows: [.], [..], cells.txt
wait_for "File name: cells.txt" || fail "the viewer did not open"
wait_for "│family" || fail "no emoji line"
# TAB_WIDTH is 4 by default: X in column 4 of the text after each.
for prefix in "ab  " "é   " "日  "; do
  screen | grep -qF "│${prefix}X" || fail "tab stop after '${prefix%% *}' is not at column 4"
done
# The emoji's row is 80 columns wide as tmux lays it out, the scroll bar in
# the last one (three 2-cell emoji, no joined glyph shifting it).
emoji_row=$(screen | grep -F "│family")
width=$(printf '%s' "$emoji_row" | python3 -c '
import sys, unicodedata
row = sys.stdin.read()
print(sum(2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in row))')
[ "$width" = 80 ] || fail "the emoji row is $width columns wide: $emoji_row"
tmx capture-pane -t j -p | grep -F "│family" | grep -qF $'\u200d' && fail "a joiner reached the terminal"
keys Escape
wait_for "cells.txt" || fail "the viewer did not close"

# Mark all and look at the selection: the long name ends in ».
keys +
leave_file_list
keys Down Enter            # View selection, below Select files
wait_for "nnnnnnnn" || fail "no selection view"
screen | grep -F "nnnnnnnn" | grep -qF "»" || fail "the long name is not cut with »"
keys Escape
wait_gone "nnnnnnnn" || fail "the selection view stayed"

# The settings pull-down's frame (columns 40 and 64) chooses nothing.
keys Escape
click 0 42
wait_for "Case sensitivity" || fail "no settings pull-down"
click 2 40
click 2 64
settle
expect_screen "Case sensitivity"
row 4 | grep -qF "Off" && fail "a click on the frame opened the case box"
keys M-x
wait_exit >/dev/null || fail "Alt-X did not end the program"
echo "text_rough_edges: passed"
