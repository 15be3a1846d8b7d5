#!/usr/bin/env bash
# Start-up shows the menu bar and the status line; Alt-X ends with exit
# code 0 and the goodbye window on the user's terminal.
source "$(dirname "$0")/lib.sh"

journey_start
wait_for "Programs" || fail "no menu bar"
expect_screen "Alt-X"          # the status line names the exit key
keys Escape                    # Esc on the bar never ends the program
settle
pane_dead && fail "Esc ended the program"
keys M-x
status=$(wait_exit) || fail "Alt-X did not end the program"
[ "$status" = 0 ] || fail "exit status $status"
expect_screen "Thanks for using TexMILL v${TEXMILL_VERSION:?}"
echo "spine_startup: passed"
