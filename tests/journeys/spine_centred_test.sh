#!/usr/bin/env bash
# In a terminal larger than 80 x 25 the screen stands in the middle, the
# margins blank in the terminal's own colours; a resize centres it again,
# clicks land where the screen is drawn, and while the too-small notice
# stands a click does nothing.
source "$(dirname "$0")/lib.sh"

J_COLS=120 J_ROWS=40 journey_start
wait_for "Programs" || fail "no menu bar"

# 120 x 40: the screen's top-left cell is row 7, column 20.
expect_centred() {  # rows cols
  local top=$(( ($1 - 25) / 2 )) left=$(( ($2 - 80) / 2 )) r
  local margin; margin=$(printf '%*s' "$left" '')
  [ "$(row "$top" | cut -c1-$((left + 5)))" = "${margin}About" ] || fail "the bar is not at row $top, column $left: $(row "$top")"
  for ((r = 0; r < top; r++)); do
    [ -z "$(row "$r" | tr -d ' ')" ] || fail "row $r above the screen is not blank"
  done
  for ((r = top; r < top + 25; r++)); do
    [ -z "$(row "$r" | cut -c1-"$left" | tr -d ' ')" ] || fail "the left margin of row $r is not blank"
  done
  [ -z "$(row $((top + 25)) | tr -d ' ')" ] || fail "the row below the screen is not blank"
  # No colour in the margins: the first row's escapes set none before the bar.
  screen_colours | sed -n 1p | grep -q $'\e\\[4[0-7]m' && fail "the top margin is coloured"
  return 0
}
# The pull-down of Files drawn with its left edge that many columns in.
pulldown_at() { row "$1" | grep -qE "^ {$2}(░){10}│ Select files"; }

expect_centred 40 120
expect_screen "$(printf '%20s' '') F1 Help"   # the status line, row 31

click 7 32                      # "Files", 12 columns into the screen
wait_for "Select files" || fail "a click on the centred title did not open its pull-down"
row 9 | grep -qE "^ {20}(░){10}│ Select files" || fail "the pull-down is not centred: $(row 9)"

tmx resize-window -t j -x 100 -y 30
wait_until -- pulldown_at 4 10 || fail "the pull-down did not move with the screen"
expect_centred 30 100

tmx resize-window -t j -x 70 -y 30
wait_for "TexMILL needs a terminal of at least 80 x 25" || fail "no notice at 70 x 30"
click 15 40                     # nothing under it: the pull-down must stay open
tmx resize-window -t j -x 120 -y 40
wait_until -- pulldown_at 9 20 || fail "a click during the notice reached the program"
expect_centred 40 120

click 20 100                    # outside the pull-down (and the screen): nothing
settle
row 9 | grep -qF "Select files" || fail "a click in the margin closed the pull-down"
click 20 90                     # outside the pull-down, on the screen: it closes
wait_until -- row_lacks 9 "Select files" || fail "a click outside did not close the pull-down"
keys M-x
[ "$(wait_exit)" = 0 ] || fail "exit status"
echo "spine_centred: passed"
