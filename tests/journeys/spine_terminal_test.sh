#!/usr/bin/env bash
# A terminal type that cannot place the cursor cannot show the screen: the
# program says so and ends with exit code 1 instead of drawing garbage. An
# unset TERM is said as such, not as a type "".
source "$(dirname "$0")/lib.sh"

journey_start "$J_HOME/work" TERM=dumb
status=$(wait_exit) || fail "texmill kept running on a dumb terminal"
[ "$status" = 1 ] || fail "exit status $status"
expect_screen 'texmill: cannot use the terminal type "dumb": it cannot move the cursor'
expect_no_screen "Alt-X"

tmx kill-session -t j
journey_start "$J_HOME/work" TERM=
status=$(wait_exit) || fail "texmill kept running without TERM"
[ "$status" = 1 ] || fail "exit status $status without TERM"
expect_screen 'texmill: TERM is not set: the screen program needs the terminal'
expect_no_screen 'type ""'
echo "spine_terminal: passed"
