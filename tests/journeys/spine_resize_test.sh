#!/usr/bin/env bash
# A terminal smaller than 80 x 25 shows one whole line asking for more room,
# chosen again at every resize, and takes no key but Alt-X; back at 80 x 25
# the screen is as it was.
source "$(dirname "$0")/lib.sh"

journey_start
wait_for "Programs" || fail "no menu bar"
keys Right Enter                # the selection pull-down open
wait_for "Select files" || fail "pull-down not open"
before=$(screen | tail -n +2)   # all but the clock row

tmx resize-window -t j -x 60 -y 20
wait_for "TexMILL needs a terminal of at least 80 x 25" || fail "no whole line at 60 x 20"
[ "$(row 0)" = "TexMILL needs a terminal of at least 80 x 25" ] || fail "row 0 at 60 x 20: $(row 0)"
[ -z "$(screen | tail -n +2 | tr -d ' \n')" ] || fail "something else on the screen at 60 x 20"

# Keys typed at the notice act on nothing: not Down in the pull-down, not
# the letters of the exit item, not Enter.
keys Down Down Enter Escape F E Enter
settle
pane_dead && fail "a key typed at the notice ended the program"

tmx resize-window -t j -x 20 -y 10
wait_for "Needs 80 x 25" || fail "no whole line at 20 x 10"

tmx resize-window -t j -x 79 -y 25
wait_for "please enlarge it" || fail "the line was not chosen again at 79 x 25"

tmx resize-window -t j -x 80 -y 25
wait_for "Select files" || fail "screen not back at 80 x 25"
after=$(screen | tail -n +2)
[ "$before" = "$after" ] || { diff <(echo "$before") <(echo "$after") >&2; fail "screen differs after the resize"; }
# Alt-X still ends the program while the notice shows.
tmx resize-window -t j -x 60 -y 20
wait_for "TexMILL needs a terminal of at least 80 x 25" || fail "no notice the second time"
keys M-x
[ "$(wait_exit)" = 0 ] || fail "exit status"
echo "spine_resize: passed"
