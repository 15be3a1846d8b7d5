#!/usr/bin/env bash
# A terminal type that cannot place the cursor cannot show the screen: the
# program says so and ends with exit code 1 instead of drawing garbage.
source "$(dirname "$0")/lib.sh"

journey_start "$J_HOME/work" TERM=dumb
status=$(wait_exit) || fail "texmill kept running on a dumb terminal"
[ "$status" = 1 ] || fail "exit status $status"
expect_screen 'TexMILL cannot use the terminal type "dumb"'
expect_no_screen "Alt-X"
echo "spine_terminal: passed"
