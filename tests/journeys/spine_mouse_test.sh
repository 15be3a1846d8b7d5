#!/usr/bin/env bash
# The mouse in the real terminal (xterm SGR reports sent to the pane): a
# click on a bar title opens its pull-down, a click on an item chooses it, a
# double click on a directory goes in, a click on the mark column marks a
# file, the wheel scrolls the viewer, a click outside closes a pull-down.
# With TEXMILL_MOUSE=0 the terminal keeps its mouse; under TERM=screen the
# reports come in the older X10 form.
source "$(dirname "$0")/lib.sh"

W="$J_HOME/work"
mkdir -p "$W/sub"
for i in $(seq 1 60); do echo "line $i"; done > "$W/a.txt"
touch "$W/b.txt" "$W/sub/inside.txt"
MARK="►"

journey_start "$W"
wait_for "Programs" || fail "no menu bar"
[ "$(mouse_sgr_mode)" = 1 ] || fail "texmill did not ask for SGR mouse reports"

click 0 12                      # "Files"
wait_for "Select files" || fail "a click on the title did not open its pull-down"
click 2 13                      # "Select files"
wait_for "[sub]" || fail "a click on the item did not open the file list"

# Rows from screen row 2: [.], [..], [sub], a.txt, b.txt; the mark column is 21.
double_click 4 25
wait_for "inside.txt" || fail "a double click on [sub] did not go in"
double_click 3 25               # [..]
wait_for "a.txt" || fail "a double click on [..] did not come back"
click 5 21
screen | grep -qF "║$MARK a.txt" || fail "a click on the mark column did not mark a.txt"
screen | grep -qF "║  b.txt" || fail "b.txt was marked too"

keys F3                         # the current row is a.txt since the click
wait_for "File name: a.txt" || fail "the viewer did not open on a.txt"
expect_screen "│line 1 "
wheel 12 40 down
wait_for "│line 4 " || fail "the wheel did not scroll the viewer"
expect_no_screen "│line 3 "
wheel 12 40 down
wheel 12 40 up
wait_for "│line 4 " || fail "the wheel did not scroll back"
keys Escape
wait_for "[sub]" || fail "no file list after the viewer"
leave_file_list
click 3 13                      # "View selection", available now
wait_for "Selection ─" || fail "a click on View selection did not show the selection"
expect_screen "│  a.txt "
expect_no_screen "b.txt"
keys Escape
wait_gone "Selection ─" || fail "Esc did not close the selection"
click 15 70                     # outside the pull-down
wait_until -- row_lacks 2 "Select files" || fail "a click outside did not close the pull-down"
keys M-x
[ "$(wait_exit)" = 0 ] || fail "exit status"
[ "$(mouse_sgr_mode)" = 0 ] || fail "the terminal was left reporting the mouse"

# The mouse left to the terminal: texmill asks for no reports, clicks do nothing.
tmx kill-server 2>/dev/null || true
journey_start "$W" TEXMILL_MOUSE=0
wait_for "Programs" || fail "no menu bar with TEXMILL_MOUSE=0"
[ "$(mouse_sgr_mode)" = 0 ] || fail "TEXMILL_MOUSE=0 still asked for mouse reports"
click 0 12
settle
row 2 | grep -qF "Select files" && fail "a click opened a pull-down with TEXMILL_MOUSE=0"
keys M-x
[ "$(wait_exit)" = 0 ] || fail "exit status with TEXMILL_MOUSE=0"

# A terminal description without SGR reports: ncurses reads the X10 form.
tmx kill-server 2>/dev/null || true
journey_start "$W" TERM=screen
wait_for "Programs" || fail "no menu bar under TERM=screen"
x10_click 0 12
wait_for "Select files" || fail "an X10 click did not open the pull-down"
keys M-x
[ "$(wait_exit)" = 0 ] || fail "exit status under TERM=screen"
echo "spine_mouse: passed"
