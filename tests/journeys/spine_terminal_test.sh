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

# The same words in the user's language: there is no message file yet, so
# they come from the command line's catalogue.
tmx kill-session -t j
journey_start "$J_HOME/work" TERM=dumb LANG=de_DE.UTF-8
status=$(wait_exit) || fail "texmill kept running on a dumb terminal (German)"
[ "$status" = 1 ] || fail "exit status $status (German)"
expect_screen 'texmill: die Terminalart "dumb" ist nicht zu gebrauchen: sie kann den Cursor'

tmx kill-session -t j
journey_start "$J_HOME/work" TERM= LANGUAGE=de
status=$(wait_exit) || fail "texmill kept running without TERM (German)"
expect_screen 'texmill: TERM ist nicht gesetzt: das Bildschirmprogramm braucht die Art'

# Too small a terminal, in German: the longest wording whose columns fit.
tmx kill-session -t j
journey_start "$J_HOME/work" LANG=de_DE.UTF-8
wait_for "Alt-X" || fail "no screen in German"
tmx resize-window -t j -x 60 -y 20
wait_for "TexMILL braucht ein Terminal von mindestens 80 x 25" || fail "no German notice at 60 x 20"
[ "$(row 0)" = "TexMILL braucht ein Terminal von mindestens 80 x 25" ] || fail "row 0 at 60 x 20: $(row 0)"
tmx resize-window -t j -x 74 -y 20
wait_for "bitte vergrößern" || fail "the whole German line does not fit 74 columns"
echo "spine_terminal: passed"
